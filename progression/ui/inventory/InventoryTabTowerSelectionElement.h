/*
 * Declares a deck place that owns no deck data: it knows its slot number, shows a card by instance
 * id, and reports a wish to remove it.
 */
#pragma once

#include "data/ids/BuildingId.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <cstdint>

namespace varnok {

class OwnedTowerCard;

// One place of the deck strip: an empty frame, or the card of the deck slot it shows.
class InventoryTabTowerSelectionElement : public engine::Component {
public:
    // Carries the place itself, so one handler can serve the whole strip.
    engine::Event<InventoryTabTowerSelectionElement*> RemoveFromDeckTriggered;

    void Initialize(int slotId);
    void ClearElement();
    void SetTower(uint64_t towerInstanceId);

    bool IsFilled() const;
    const varnok::BuildingId& BuildingId() const;
    uint64_t ItemInstanceId() const;
    OwnedTowerCard* TowerCard() const { return _towerCard.Get(); }
    int Slot() const { return _slot; }

    static InventoryTabTowerSelectionElement* Build(engine::Object* parent);
    std::string TypeName() const override { return "InventoryTabTowerSelectionElement"; }

    engine::Ref<engine::Object> _frame;
    // Stays the same object while towers come and go; its active flag marks the place as filled.
    engine::Ref<OwnedTowerCard> _towerCard;

private:
    void OnRemoveFromDeckButtonClicked() { RemoveFromDeckTriggered.Raise(this); }

    int _slot = 0;
    engine::ScopedConnection _cardConnection;
};

} // namespace varnok

#pragma once

#include "data/ids/BuildingId.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <cstdint>
#include <vector>

namespace varnok {

class InventoryTabTowerSelectionElement;
class OwnedTowerCard;

// The deck strip: one place per deck slot, each showing the card saved in that slot. Every
// change goes through the deck rules.
class InventoryTabTowerSelectionAreaControllerElement : public engine::Component {
public:
    engine::Event<> ATowerRemovedFromDeck;

    void Initialize() { PopulateCardSelectionAreas(); }
    void OnTabOpened() { UpdateSelectedDeckView(); }
    void RefreshManager() { UpdateSelectedDeckView(); }
    bool TryAddCardToTheDeck(uint64_t itemInstanceId, const BuildingId& buildingId);
    // The deck's machine gun card, or null (the menu tutorial).
    OwnedTowerCard* GetMachinegunCard() const;

    const std::vector<engine::Ref<InventoryTabTowerSelectionElement>>& Places() const { return _towerSelectionElements; }
    std::string TypeName() const override { return "InventoryTabTowerSelectionAreaControllerElement"; }

    std::vector<engine::Ref<InventoryTabTowerSelectionElement>> _towerSelectionElements;

private:
    void PopulateCardSelectionAreas();
    void UpdateSelectedDeckView();
    void OnRemoveFromDeckTriggered(InventoryTabTowerSelectionElement* place);

    engine::ConnectionList _placeConnections;
};

} // namespace varnok

#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <vector>

namespace varnok {

class InventoryItemPool;
class InventorySortButton;
class LockedTowerCard;
class OwnedTowerCard;

// The reserve: the owned tower cards outside the deck in the chosen order, then one locked
// card for each tower kind the player owns in no tier.
class TowerCardsInventoryDisplayManager : public engine::Component {
public:
    engine::Event<OwnedTowerCard*> ATowerSelectedForDeck;

    void Initialize();
    void OnTabOpened() { PopulateTowerCards(); }
    void RefreshManager() { PopulateTowerCards(); }
    void RefreshInventorySortOption() { PopulateTowerCards(); }
    // Asked only while the reserve holds a card (the menu tutorial); null otherwise.
    OwnedTowerCard* GetFirstTowerInReserve() const;

    const std::vector<engine::Ref<OwnedTowerCard>>& OwnedTowerCards() const { return _ownedTowerCards; }
    const std::vector<engine::Ref<LockedTowerCard>>& LockedTowerCards() const { return _lockedTowerCards; }
    std::string TypeName() const override { return "TowerCardsInventoryDisplayManager"; }

    engine::Ref<engine::Object> _ownedTowerCardsContentParent;
    engine::Ref<engine::Object> _lockedTowerCardsContentParent;
    engine::Ref<InventorySortButton> _inventorySortButton;
    engine::Ref<InventoryItemPool> _inventoryItemPool;

private:
    void PopulateTowerCards();
    void OnAnOwnedTowerElementSelectedForDeck(OwnedTowerCard* card) { ATowerSelectedForDeck.Raise(card); }

    std::vector<engine::Ref<OwnedTowerCard>> _ownedTowerCards;
    std::vector<engine::Ref<LockedTowerCard>> _lockedTowerCards;
    engine::ConnectionList _cardConnections;
};

} // namespace varnok

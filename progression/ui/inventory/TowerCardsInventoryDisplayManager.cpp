/*
 * Rebuilds the reserve's two card lists from the player's inventory, taking cards from a pool and
 * handing the old ones back first. The sort button, the opening of the tab and a refresh all end
 * in PopulateTowerCards, which starts over each time instead of patching the lists. A card's
 * select click is passed on as ATowerSelectedForDeck, through connections that last for one
 * population.
 */
#include "progression/ui/inventory/TowerCardsInventoryDisplayManager.h"

#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "progression/ui/inventory/InventoryItemPool.h"
#include "progression/ui/inventory/InventorySortButton.h"
#include "progression/ui/inventory/ItemListHelper.h"
#include "progression/ui/inventory/LockedTowerCard.h"
#include "progression/ui/inventory/OwnedTowerCard.h"

#include <algorithm>
#include <stdexcept>

namespace varnok {

void TowerCardsInventoryDisplayManager::Initialize() {
    // Emptied without releasing the cards, so the first population after the pool's own Initialize
    // has nothing to hand back.
    _ownedTowerCards.clear();
    _lockedTowerCards.clear();
    if (InventoryItemPool* pool = _inventoryItemPool.Get()) pool->Initialize();
    if (InventorySortButton* sort = _inventorySortButton.Get()) sort->Initialize([this] { RefreshInventorySortOption(); });
    PopulateTowerCards();
}

OwnedTowerCard* TowerCardsInventoryDisplayManager::GetFirstTowerInReserve() const {
    return _ownedTowerCards.empty() ? nullptr : _ownedTowerCards.front().Get();
}

void TowerCardsInventoryDisplayManager::PopulateTowerCards() {
    InventoryItemPool* pool = _inventoryItemPool.Get();
    if (!pool) return;
    PlayerDataController& player = *PlayerDataController::Instance();
    const PlayerInventory& inventory = player.Inventory();
    const ItemConfiguration& items = GameConfiguration::Instance()->ItemConfiguration();

    for (auto& card : _lockedTowerCards) pool->ReleaseLockedTowerCard(card.Get());
    _lockedTowerCards.clear();
    const auto ownedTowers = inventory.GetOwnedTowerItems();
    for (const auto& spec : items.TowerItemSpecifications()) {
        // Only Normal specifications can yield a locked card, so the other tiers of a tower add
        // none of their own.
        if (spec->Tier != ItemTier::Normal || inventory.GetItemAmount(spec->Id) >= 1) continue;
        // Owning the tower in another tier counts too: with no Normal item but one of a higher
        // tier, RelatedTower matches and no locked card is made.
        const bool ownsKind = std::any_of(ownedTowers.begin(), ownedTowers.end(), [&](const IReadOnlyInventoryItem* item) {
            return items.GetSpecificationOfItem<TowerItemSpecification>(item->ItemId()).RelatedTower == spec->RelatedTower;
        });
        if (ownsKind) continue;
        LockedTowerCard* card = pool->GetLockedTowerCard();
        card->transform().SetParent(&_lockedTowerCardsContentParent->transform(), false);
        card->SetupCardView(spec->Id);
        _lockedTowerCards.emplace_back(card);
    }

    // Goes before the release because pooled cards are used again: a subscription left on one
    // would raise the event twice for a single click.
    _cardConnections.DisconnectAll();
    for (auto& card : _ownedTowerCards) pool->ReleaseOwnedTowerCard(card.Get());
    _ownedTowerCards.clear();
    ItemListHelper::ItemList sorted = ownedTowers;
    const InventorySortOption option = _inventorySortButton ? _inventorySortButton->CurrentOption() : InventorySortOption::ByLevel;
    switch (option) {
    case InventorySortOption::ByQuality: ItemListHelper::SortByRarity(sorted); break;
    case InventorySortOption::ByLevel: ItemListHelper::SortByLevel(sorted); break;
    default: throw std::out_of_range("The inventory sort option is out of range.");
    }
    for (const IReadOnlyInventoryItem* item : sorted) {
        // Deck cards are left out here, so the front of the list is the first card in the chosen
        // order that is outside the deck.
        if (player.IsTowerSelectedForDeck(item->InstanceId())) continue;
        OwnedTowerCard* card = pool->GetOwnedTowerCard();
        card->transform().SetParent(&_ownedTowerCardsContentParent->transform(), false);
        card->SetupCardView(item->InstanceId(), false);
        _cardConnections.Add(card->SelectForDeckButtonClicked.Subscribe([this](OwnedTowerCard* c) { OnAnOwnedTowerElementSelectedForDeck(c); }));
        _ownedTowerCards.emplace_back(card);
    }
}

} // namespace varnok

/*
 * Listens to the shop's grants and compares each granted tower item with what the player now owns,
 * to report towers that are new to the player. The comparison relies on the inventory already
 * holding the granted items when the event arrives.
 */
#include "services/mediation/DataTracker.h"

#include "core/gamesystem/GameSystemTemplate.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "progression/shop/ShopManager.h"
#include "services/analytics/AnalyticsEvents.h"

#include <stdexcept>

namespace varnok {

namespace {
const GameSystemTemplate<DataTracker> registration("DataTracker");
} // namespace

void DataTracker::OnInitialize() {
    ShopManager* shop = ShopManager::Instance();
    if (!shop) throw std::logic_error("There is no shop manager to watch: the data tracker must start after it.");
    _shopItemGranted = shop->ShopItemGranted.Subscribe([this](const std::vector<ItemAndCount>& items) { OnShopItemGranted(items); });
}

void DataTracker::OnShutdown() { _shopItemGranted.Disconnect(); }

void DataTracker::OnShopItemGranted(const std::vector<ItemAndCount>& grantedItems) {
    const ItemConfiguration& items = GameConfiguration::Current().ItemConfiguration();
    const std::vector<const IReadOnlyInventoryItem*> owned = PlayerDataController::Current().GetPlayerData().Inventory.GetOwnedTowerItems();
    for (const ItemAndCount& entry : grantedItems) {
        const TowerItemSpecification* granted = nullptr;
        // Granted items without a tower specification, such as other kinds of item, are skipped.
        if (!items.TryGetItemSpecification(entry.ItemId, granted)) continue;
        int copies = 0;
        for (const IReadOnlyInventoryItem* card : owned) {
            const TowerItemSpecification* tower = nullptr;
            // Cards are matched by tower rather than by item id, so different items of one tower
            // count together.
            if (items.TryGetItemSpecification(card->ItemId(), tower) && tower->RelatedTower == granted->RelatedTower) ++copies;
        }
        // Every owned copy of the tower came with this grant: it is new to the player.
        if (copies == entry.Count) AnalyticsEvents::Send(AnalyticsEvents::TowerUnlocked(granted->RelatedTower.ToString()));
    }
}

} // namespace varnok

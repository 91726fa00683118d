/*
 * Builds a ShopGrant in memory from the configuration and a snapshot of the player's chapter and
 * owned towers taken in the constructor. Plan copies fixed entries straight in and replaces drop
 * tables by draws that CanBeGiven accepts. Items added go through CountAsOwned, so later entries,
 * and later Plan calls on the same planner, see the new towers. The player data itself is not
 * changed.
 */
#include "progression/shop/ShopGrantPlanner.h"

#include "data/config/ConfigurationSet.h"
#include "data/playerdata/PlayerDataController.h"

#include <fmt/format.h>

#include <stdexcept>

namespace varnok {

ShopGrantPlanner::ShopGrantPlanner(const ConfigurationSet& configuration, const PlayerDataController& playerData,
                                   engine::RandomSource& random)
    : _configuration(configuration), _random(random), _chapter(playerData.GetMaxAchievedChapterNumber()) {
    const ItemConfiguration& items = *configuration.ItemConfiguration;
    for (const IReadOnlyInventoryItem* owned : playerData.GetPlayerData().Inventory.GetOwnedTowerItems()) {
        const TowerItemSpecification* tower = nullptr;
        if (items.TryGetItemSpecification(owned->ItemId(), tower)) _ownedTowers.insert(tower->RelatedTower.ToString());
    }
}

void ShopGrantPlanner::CountAsOwned(const ItemAndCount& item) {
    const TowerItemSpecification* tower = nullptr;
    if (_configuration.ItemConfiguration->TryGetItemSpecification(item.ItemId, tower)) _ownedTowers.insert(tower->RelatedTower.ToString());
}

bool ShopGrantPlanner::CanBeGiven(const ItemAndCount& item) const {
    const ItemConfiguration& items = *_configuration.ItemConfiguration;
    const TowerItemSpecification* tower = nullptr;
    // A tower unlocked at chapter 3 passes at chapter 3 and is refused at 2.
    if (items.TryGetItemSpecification(item.ItemId, tower)) return tower->UnlockAtChapterNumber <= _chapter;
    if (!items.IsTypeOf<TowerFragmentSpecification>(item.ItemId)) return true;
    const BuildingId& fragmentTower = _configuration.BuildingConfiguration->GetTowerOfFragment(item.ItemId);
    return _ownedTowers.contains(fragmentTower.ToString());
}

ItemAndCount ShopGrantPlanner::GetItemFromDropTable(const ItemDropTable& dropTable) {
    for (int draw = 0; draw < MaximumDraws; ++draw) {
        ItemAndCount drawn = dropTable.ItemChances.GetOne(_random);
        // A refused draw is thrown away and another made; the cap ends the loop for a table with
        // nothing to give.
        if (CanBeGiven(drawn)) return drawn;
    }
    throw std::runtime_error(
        fmt::format("{0} does not contains any item which player can acquire @chapter:{1}", dropTable.Id.ToString(), _chapter));
}

ShopGrant ShopGrantPlanner::Plan(const ItemId& shopItemId, int buyCount) {
    const ItemConfiguration& items = *_configuration.ItemConfiguration;
    const ShopItemSpecification& specification = items.GetShopItemSpecification(shopItemId);
    // Cloned because table draws below add to it, which must not alter the configuration.
    ShopGrant grant{shopItemId, {}, specification.ResourceContents.Clone()};
    const std::vector<ItemAndCount>* contents = &specification.ItemContents;
    _configuration.ShopConfiguration->TryGetItemContentOverride(shopItemId, buyCount, contents);
    // Falls back to the item's own contents should the lookup have set the pointer to null.
    if (!contents) contents = &specification.ItemContents;
    for (const ItemAndCount& entry : *contents) {
        const ItemDropTable* table = nullptr;
        if (!items.TryGetItemSpecification(entry.ItemId, table)) {
            grant.Items.push_back(entry);
            CountAsOwned(entry);
            continue;
        }
        if (table->ItemChances.HasEntry()) {
            grant.Items.push_back(GetItemFromDropTable(*table));
            // Done before the next entry, so a tower drawn here lets a later table give its
            // fragments.
            CountAsOwned(grant.Items.back());
        }
        // Item and resource chances are tested separately: one table can add both.
        if (table->ResourceChances.HasEntry()) grant.Resources.Add(table->ResourceChances.GetOne(_random));
    }
    // An item the configuration does not know stops the plan, not the grant half way.
    for (const ItemAndCount& item : grant.Items) items.GetSpecificationOfItem(item.ItemId);
    return grant;
}

} // namespace varnok

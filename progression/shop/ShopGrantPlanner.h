#pragma once

#include "data/ids/BuildingId.h"
#include "data/inventory/ItemAndCount.h"
#include "data/resource/ResourceContainer.h"
#include "engine/RandomSource.h"

#include <set>
#include <string>
#include <vector>

namespace varnok {

struct ConfigurationSet;
class ItemDropTable;
class PlayerDataController;

// What a shop item grants, one grant of it.
struct ShopGrant {
    ItemId ShopItem;
    std::vector<ItemAndCount> Items;
    ResourceContainer Resources;
};

// Works out what shop grants give before anything is paid or added: the contents (a content
// override for the buy count in place of the item's own), one draw from each drop table among
// them, and the checks that the draws are items the player can be given. A grant that cannot
// be given throws here, so a purchase is never left half done. Towers drawn for one grant count
// as owned for the grants planned after it, as they will be once all are added.
class ShopGrantPlanner {
public:
    ShopGrantPlanner(const ConfigurationSet& configuration, const PlayerDataController& playerData,
                     engine::RandomSource& random = engine::RandomSource::Shared());

    // One grant of the shop item at this buy count (the count before the purchase is recorded).
    ShopGrant Plan(const ItemId& shopItemId, int buyCount);
    // One draw from a drop table's item chances that the player can be given at the highest
    // chapter reached: no tower card of a later chapter, no fragment of a tower the player does
    // not own. After 100000 refused draws: "{0} does not contains any item which player can
    // acquire @chapter:{1}".
    ItemAndCount GetItemFromDropTable(const ItemDropTable& dropTable);

    static constexpr int MaximumDraws = 100000;

private:
    void CountAsOwned(const ItemAndCount& item);
    bool CanBeGiven(const ItemAndCount& item) const;

    const ConfigurationSet& _configuration;
    engine::RandomSource& _random;
    int _chapter = 0;
    std::set<std::string> _ownedTowers;
};

} // namespace varnok

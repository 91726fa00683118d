#pragma once

#include "core/gamesystem/GameSystemBase.h"
#include "data/ids/BuildingId.h"
#include "data/inventory/ItemAndCount.h"
#include "data/resource/Resource.h"
#include "data/resource/ResourceContainer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace varnok {

class PlayerDataController;
class TowerItemSpecification;

// Changes the level and tier of the player's tower cards: an upgrade raises a card's level by
// one for fragments and currency, a downgrade returns it to level 1 and refunds everything its
// level-ups cost, and a merge turns three copies of one tower card into one card of the same
// tower's next tier. Every change is saved at once, as one write.
class UpgradeManager : public GameSystemBase<UpgradeManager> {
public:
    using Refund = std::shared_ptr<ResourceContainer>;
    // The price of a card's next level: its tower's fragments and the currency.
    using Requirements = std::pair<std::optional<ItemAndCount>, Resource>;

    // A tower card below its tier's maximum level whose price the player holds.
    bool CanUpgrade(uint64_t itemInstanceId) const;
    // Pays and raises the level when CanUpgrade; otherwise nothing.
    void UpgradeUnsafe(uint64_t itemInstanceId);
    // The price of the card's current level; no fragments and an empty price for a card that
    // is not a tower.
    Requirements GetUpgradeRequirementsOf(uint64_t itemInstanceId) const;
    Requirements GetUpgradeRequirementsOf(const BuildingId& buildingId, int level) const;
    // Some card of the selected deck can be upgraded (the inventory tab's badge).
    bool AnyUpgradeAvailable() const;

    bool CanDowngrade(uint64_t itemInstanceId) const;
    // Everything the card's level-ups cost, and the level it would go back to (1); null
    // refunds and level 0 when it cannot be downgraded.
    bool TryGetDowngradeRefundsOf(uint64_t itemInstanceId, Refund& refundedCurrencies, std::optional<ItemAndCount>& refundedFragments,
                                  int& newTowerLevel) const;
    // Back to level 1 with the refunds added to the inventory; null refunds and nothing
    // changed when it cannot be downgraded.
    void Downgrade(uint64_t itemInstanceId, Refund& refundedCurrencies, std::optional<ItemAndCount>& refundedFragments);

    // A tower card with a next tier of which the player holds three copies or more.
    bool IsMergeable(uint64_t itemInstanceId) const;
    bool AnyMergeableItems() const;
    // The other owned cards of the same item, in inventory order. The view is valid until
    // the next call.
    std::span<const uint64_t> GetItemsMergeableWith(uint64_t itemInstanceId);
    // The card the merge would give: the next tier's card of the same tower, at this card's level.
    bool TryGetMergePreviewOfItem(uint64_t itemInstanceId, ItemId& itemId, int& level) const;
    // Three distinct mergeable cards of one item become one card of the next tier at the first
    // card's level; the others' level-ups are refunded; all three leave the deck. Checked
    // whole before anything changes: false, item 0, a new empty refund and an empty fragment
    // record otherwise.
    bool TryMergeItems(std::span<const uint64_t> itemInstanceIds, uint64_t& newItem, Refund& refundedCurrencies,
                       ItemAndCount& refundedFragments);

protected:
    void OnInitialize() override {}
    void OnShutdown() override {}

private:
    static PlayerDataController& PlayerData();
    static const TowerItemSpecification* TowerOf(const ItemId& itemId);
    static const ItemId& FragmentOf(const BuildingId& buildingId);
    // The summed price of the levels from 1 up to below `level`.
    static void AddLevelUpCosts(const BuildingId& buildingId, int level, ResourceContainer& currencies, ItemAndCount& fragments);
    void ApplyDowngrade(uint64_t itemInstanceId, ResourceContainer& refundedCurrencies, ItemAndCount& refundedFragments);

    std::vector<uint64_t> _mergeableBuffer;
};

} // namespace varnok

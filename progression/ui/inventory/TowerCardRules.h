#pragma once

#include "data/inventory/ItemAndCount.h"
#include "data/resource/Resource.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace varnok {

// The deck and card rules that the inventory screens ask for, in the forms of DeckManager and
// UpgradeManager: the deck members forward to DeckManager, the upgrade members to
// UpgradeManager.
class TowerCardRules {
public:
    using Requirements = std::pair<std::optional<ItemAndCount>, Resource>;

    static bool TryAddCardToDeck(uint64_t itemInstanceId) { return Get().tryAddCardToDeck(itemInstanceId); }
    static bool TryRemoveCardFromDeck(uint64_t itemInstanceId) { return Get().tryRemoveCardFromDeck(itemInstanceId); }
    static bool CanUpgrade(uint64_t itemInstanceId) { return Get().canUpgrade(itemInstanceId); }
    static Requirements GetUpgradeRequirementsOf(uint64_t itemInstanceId) { return Get().upgradeRequirementsOf(itemInstanceId); }

    struct Functions {
        std::function<bool(uint64_t)> tryAddCardToDeck;
        std::function<bool(uint64_t)> tryRemoveCardFromDeck;
        std::function<bool(uint64_t)> canUpgrade;
        std::function<Requirements(uint64_t)> upgradeRequirementsOf;
    };
    static Functions& Get();
    // Back to the defaults (tests).
    static void Reset();
};

} // namespace varnok

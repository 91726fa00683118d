/*
 * Sends the inventory's deck and upgrade questions to the two managers through one shared table of
 * replaceable functions. Each default looks its manager up at call time, so the table may be built
 * before the managers exist.
 */
#include "progression/ui/inventory/TowerCardRules.h"

#include "battle/deck/DeckManager.h"
#include "progression/upgrades/UpgradeManager.h"

namespace varnok {

namespace {

TowerCardRules::Functions Defaults() {
    TowerCardRules::Functions f;
    // A menu without the deck or upgrade system (a start-up that failed) changes no deck and
    // offers no upgrades.
    f.tryAddCardToDeck = [](uint64_t id) {
        DeckManager* deck = DeckManager::Instance();
        return deck && deck->TryAddCardToDeck(id);
    };
    f.tryRemoveCardFromDeck = [](uint64_t id) {
        DeckManager* deck = DeckManager::Instance();
        return deck && deck->TryRemoveCardFromDeck(id);
    };
    f.canUpgrade = [](uint64_t id) {
        const UpgradeManager* upgrades = UpgradeManager::Instance();
        return upgrades && upgrades->CanUpgrade(id);
    };
    f.upgradeRequirementsOf = [](uint64_t id) {
        const UpgradeManager* upgrades = UpgradeManager::Instance();
        // Without a manager the pair holds no item, so a caller has to test the optional before
        // reading it.
        return upgrades ? upgrades->GetUpgradeRequirementsOf(id) : TowerCardRules::Requirements{std::nullopt, Resource()};
    };
    return f;
}

} // namespace

TowerCardRules::Functions& TowerCardRules::Get() {
    // Built on the first call; an entry replaced through the returned reference stays in force
    // until Reset.
    static Functions functions = Defaults();
    return functions;
}

void TowerCardRules::Reset() { Get() = Defaults(); }

} // namespace varnok

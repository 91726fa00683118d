/*
 * Works out which towers the selected world lets the player build, with the tier and level of each
 * deck item. The deck is read first; for a daily challenge it is then narrowed to the chosen
 * towers and put in their order.
 */
#include "battle/building/BattleTowers.h"

#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"

#include <algorithm>

namespace varnok {

std::vector<RuntimeTowerData> TowersOfBattle() {
    PlayerDataController& playerData = *PlayerDataController::Instance();
    const GameConfiguration& configuration = GameConfiguration::Current();
    const std::string world = playerData.GetSelectedWorldToPlay().value_or(std::string());
    const bool daily = configuration.LevelConfiguration().GetWorldSpecification(world).LevelType == LevelType::DailyChallenge;
    const std::vector<BuildingId> dailyTowers = daily ? playerData.GetSelectedDailyChallengeTowers() : std::vector<BuildingId>();
    std::vector<RuntimeTowerData> towers;
    for (const DeckSlot& slot : playerData.GetSelectedDeck()) {
        const IReadOnlyInventoryItem& item = playerData.Inventory().GetItem(slot.ItemInstanceId);
        const auto& tower = configuration.ItemConfiguration().GetSpecificationOfItem<TowerItemSpecification>(item.ItemId());
        // Drops deck towers that were not chosen for the day; a chosen tower missing from the deck
        // finds no match in the loop below and falls out there.
        if (daily && std::find(dailyTowers.begin(), dailyTowers.end(), tower.RelatedTower) == dailyTowers.end()) continue;
        towers.push_back({tower.RelatedTower, tower.Tier, item.Level()});
    }
    if (daily) {
        // The daily offer follows the order the towers were chosen in.
        std::vector<RuntimeTowerData> ordered;
        // With chosen towers B, A, C and a deck of A, D, B, the list so far is A, B and the result
        // is B, A.
        for (const BuildingId& id : dailyTowers) {
            auto it = std::find_if(towers.begin(), towers.end(), [&](const RuntimeTowerData& t) { return t.BuildingId == id; });
            if (it != towers.end()) ordered.push_back(*it);
        }
        return ordered;
    }
    return towers;
}

std::vector<BuildingId> TowerKindsOfBattle() {
    std::vector<BuildingId> kinds;
    for (const RuntimeTowerData& tower : TowersOfBattle()) kinds.push_back(tower.BuildingId);
    return kinds;
}

} // namespace varnok

/*
 * Keeps the running totals of a battle by subscribing to gold, death and building events, while
 * gems arrive through a direct call.
 */
#include "battle/level/LevelStatsContainer.h"

#include "battle/building/BuildableObjectBehaviour.h"
#include "battle/building/BuildingManager.h"
#include "battle/coins/GoldBehaviour.h"
#include "battle/enemies/EnemyBaseBehaviour.h"

namespace varnok {

LevelStatsContainer::LevelStatsContainer(const ResourceContainer& earned) {
    int amount = 0;
    // A resource absent from the saved container leaves its total at zero.
    if (earned.TryGetAmount(ResourceType::Coin, amount)) CollectedGold = amount;
    if (earned.TryGetAmount(ResourceType::Gem, amount)) CollectedGem = amount;
}

void LevelStatsContainer::StartListening() {
    // Starting again first drops the old connections; the totals carry on and are not reset.
    StopListening();
    _listening = true;
    _goldCollected = GoldBehaviour::CollectedAt.Subscribe([this](glm::vec3, int value) { CollectedGold += value; });
    _enemyDied = EnemyBaseBehaviour::Died.Subscribe([this](EnemyBaseBehaviour*) { OnEnemyDied(); });
    if (BuildingManager* buildings = BuildingManager::Instance()) {
        _buildingPlaced = buildings->BuildingPlacementCompleted.Subscribe([this](BuildableObjectBehaviour* building) {
            if (building && building->PlaceableBuildingType == PlaceableBuildingType::Tower) ++BuiltTowers;
        });
    }
}

void LevelStatsContainer::OnEnemyDied() {
    ++KilledEnemies;
    _lastCountedDeathRaise = EnemyBaseBehaviour::Died.RaiseCount();
}

void LevelStatsContainer::StopListening() {
    const auto& died = EnemyBaseBehaviour::Died;
    // Compares raise numbers: if raise 7 is under way and the last counted one is 6, this tally's
    // handler has not run yet, so the kill is added here; if 7 is already noted, nothing is added.
    if (_listening && died.IsRaising() && _lastCountedDeathRaise != died.RaiseCount()) OnEnemyDied();
    _listening = false;
    _goldCollected.Disconnect();
    _enemyDied.Disconnect();
    _buildingPlaced.Disconnect();
}

ResourceContainer LevelStatsContainer::GetEarnedResourcesAsContainer() const {
    return ResourceContainer{Resource(ResourceType::Coin, CollectedGold), Resource(ResourceType::Gem, CollectedGem)};
}

} // namespace varnok

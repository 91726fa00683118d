#pragma once

#include "data/config/ConfigurationAsset.h"
#include "data/stats/StatSpecification.h"
#include "data/stats/StatUIDescription.h"
#include "data/stats/TowerStatSpecification.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace varnok {

// The stats of every tower, the ranges of the main stats and how the menus show them. Main
// stats gather their sub-stats; the table of those families is built by Initialize.
class StatConfiguration : public ConfigurationAsset {
public:
    StatConfiguration() : ConfigurationAsset("StatConfiguration") {}

    std::vector<std::shared_ptr<const TowerStatSpecification>> _towerStats;
    std::vector<StatSpecification> _statSpecifications;
    std::vector<StatUIDescription> _statUIDescriptions;

    // Builds the table from each main stat to its sub-stats. std::out_of_range when a tower
    // names a main stat that has no stat specification.
    void Initialize();

    const std::vector<Stat>& GetStatsOfTower(const BuildingId& towerId) const;
    const std::vector<TierStatBonus>& GetTierBonuses(const BuildingId& towerId) const;
    // The bonus stats of every tier entry of the tower up to and including `tier`, in order.
    std::vector<Stat> GetTierBonusesUpToTier(const BuildingId& towerId, ItemTier tier) const;
    bool TryGetStatModifiersOfTower(const BuildingId& towerId, const StatId& mainStatId, std::vector<StatId>& modifiers) const;
    // The tower's per-level stat with the id, or the default stat.
    Stat GetBonusStatIncreasePerLevel(const BuildingId& towerId, const StatId& statId) const;

    StatId GetMainStat(const StatId& statId) const;
    std::pair<float, float> GetMinMaxThresholdOfStat(const StatId& statId) const;
    std::pair<std::string, bool> GetStatDescriptionFormat(const StatId& statId, StatType type) const;
    const std::string& GetStatIcon(const StatId& statId) const;

    const TowerStatSpecification* FindTowerStats(const BuildingId& towerId) const;

private:
    const TowerStatSpecification& TowerStatsOf(const BuildingId& towerId) const;
    const StatUIDescription& UIDescriptionOf(const StatId& statId) const;

    std::unordered_map<StatId, std::unordered_set<StatId, StatId::ValueEqualityComparer, StatId::ValueEqualityComparer>,
                       StatId::ValueEqualityComparer, StatId::ValueEqualityComparer>
        _subStatMainStatMap;
};

} // namespace varnok

/*
 * Answers questions about tower stats, stat ranges and menu texts by scanning the configured
 * lists. Tower questions other than FindTowerStats throw for an unknown tower. Range, text and
 * icon questions first resolve a sub-stat to its main stat through the family table, so Initialize
 * must run once the lists are filled, and again after they change. Until then the table is empty
 * and GetMainStat throws for whatever id it is given.
 */
#include "data/stats/StatConfiguration.h"

#include "data/stats/StatArrayExtensions.h"

#include <stdexcept>

namespace varnok {

void StatConfiguration::Initialize() {
    _subStatMainStatMap.clear();
    _subStatMainStatMap.reserve(8);
    // Each specified stat becomes a key even when it has no sub-stats, because GetMainStat takes a
    // key as proof of a main stat and the loop below refuses to add keys.
    for (const StatSpecification& record : _statSpecifications) _subStatMainStatMap[record.StatId].clear();
    for (const auto& tower : _towerStats) {
        for (const AdditionalStatModifier& modifier : tower->AdditionalStatModifiers) {
            auto it = _subStatMainStatMap.find(modifier.MainStatId);
            if (it == _subStatMainStatMap.end()) {
                throw std::out_of_range("The main stat " + modifier.MainStatId.ToString() + " of " + tower->TowerId.ToString() +
                                        " has no entry in [_statSpecifications]");
            }
            // Families are merged across towers: if one tower lists A and B under a main stat and
            // another lists B and C, the family is A, B and C for both.
            it->second.insert(modifier.ModifiersExceptMainStat.begin(), modifier.ModifiersExceptMainStat.end());
        }
    }
}

const TowerStatSpecification* StatConfiguration::FindTowerStats(const BuildingId& towerId) const {
    for (const auto& tower : _towerStats) {
        if (tower->TowerId == towerId) return tower.get();
    }
    return nullptr;
}

const TowerStatSpecification& StatConfiguration::TowerStatsOf(const BuildingId& towerId) const {
    if (const TowerStatSpecification* tower = FindTowerStats(towerId)) return *tower;
    throw std::invalid_argument("No entry for BuildingId [" + towerId.ToString() + "] in [_towerStats]");
}

const std::vector<Stat>& StatConfiguration::GetStatsOfTower(const BuildingId& towerId) const {
    return TowerStatsOf(towerId).BaseStats;
}

const std::vector<TierStatBonus>& StatConfiguration::GetTierBonuses(const BuildingId& towerId) const {
    return TowerStatsOf(towerId).TierStatBonuses;
}

std::vector<Stat> StatConfiguration::GetTierBonusesUpToTier(const BuildingId& towerId, ItemTier tier) const {
    std::vector<Stat> stats;
    for (const TierStatBonus& bonus : TowerStatsOf(towerId).TierStatBonuses) {
        // The comparison relies on the order of the ItemTier values. Bonuses are appended without
        // summing, so a stat granted by two tiers appears twice and the caller has to add them up.
        if (bonus.Tier <= tier) stats.insert(stats.end(), bonus.Bonus.begin(), bonus.Bonus.end());
    }
    return stats;
}

bool StatConfiguration::TryGetStatModifiersOfTower(const BuildingId& towerId, const StatId& mainStatId,
                                                   std::vector<StatId>& modifiers) const {
    // A missing tower is an error, not a false answer.
    for (const AdditionalStatModifier& modifier : TowerStatsOf(towerId).AdditionalStatModifiers) {
        if (modifier.MainStatId == mainStatId) {
            modifiers = modifier.ModifiersExceptMainStat;
            return true;
        }
    }
    // Emptied so that a caller who reuses the vector does not keep the modifiers of an earlier
    // call.
    modifiers.clear();
    return false;
}

Stat StatConfiguration::GetBonusStatIncreasePerLevel(const BuildingId& towerId, const StatId& statId) const {
    return StatArrayExtensions::GetStatOrDefault(TowerStatsOf(towerId).BonusStatPerLevel, statId);
}

StatId StatConfiguration::GetMainStat(const StatId& statId) const {
    // A stat with its own specification is its own main stat, even if some tower also lists it as
    // a sub-stat.
    if (_subStatMainStatMap.contains(statId)) return statId;
    // Walks the specifications instead of the map, whose order is unspecified, so a sub-stat found
    // in two families resolves to the main stat specified first.
    for (const StatSpecification& record : _statSpecifications) {
        auto it = _subStatMainStatMap.find(record.StatId);
        if (it != _subStatMainStatMap.end() && it->second.contains(statId)) return record.StatId;
    }
    throw std::invalid_argument("Could not find main stat of " + statId.ToString());
}

std::pair<float, float> StatConfiguration::GetMinMaxThresholdOfStat(const StatId& statId) const {
    // A sub-stat has no range of its own here; it takes that of its main stat.
    const StatId main = GetMainStat(statId);
    for (const StatSpecification& record : _statSpecifications) {
        if (record.StatId == main) return {record.MinValue, record.MaxValue};
    }
    throw std::invalid_argument("No entry for StatId [" + statId.ToString() + "] in [_statSpecifications]");
}

const StatUIDescription& StatConfiguration::UIDescriptionOf(const StatId& statId) const {
    const StatId main = GetMainStat(statId);
    for (const StatUIDescription& description : _statUIDescriptions) {
        if (description.StatId == main) return description;
    }
    throw std::invalid_argument("No entry for StatId [" + statId.ToString() + "] in [_statUIDescriptions]");
}

std::pair<std::string, bool> StatConfiguration::GetStatDescriptionFormat(const StatId& statId, StatType type) const {
    if (type != StatType::Base && type != StatType::Bonus) throw std::out_of_range("type");
    const StatUIDescription& description = UIDescriptionOf(statId);
    if (type == StatType::Base) return {description.BaseDescriptionFormat, description.ShowBaseAsFloatValue};
    // The flag says whether to show the number as a float; the configured choice applies to base
    // values alone.
    return {description.BonusDescriptionFormat, true};
}

const std::string& StatConfiguration::GetStatIcon(const StatId& statId) const { return UIDescriptionOf(statId).Icon; }

} // namespace varnok

#pragma once

#include "data/stats/RuntimeTowerData.h"
#include "core/gamesystem/GameSystemBase.h"
#include "data/ids/ItemId.h"
#include "data/ids/PerkId.h"
#include "data/stats/AggregatedStat.h"
#include "engine/Event.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace varnok {

class StatConfiguration;
class PerkConfiguration;

// The battle's bonus percentages (perks and boost cards) and the stat calculation of towers.
// A battle-scene system, so every battle starts without bonuses.
class BattleStatsController : public GameSystemBase<BattleStatsController> {
public:
    using TowerDataSource = std::function<RuntimeTowerData(const BuildingId&)>;

    // A stat's bonus total changed: (stat, new total).
    engine::Event<StatId, float> StatChanged;

    // The bonus total of a stat, 0 without one.
    float GetBonusStatValue(const StatId& statId) const;
    // Nothing for the invalid stat; otherwise adds to the total and raises StatChanged.
    void AddBonusStatValue(const StatId& statId, float value);
    // std::out_of_range for a stat without a total.
    void RemoveBonusStatValue(const StatId& statId, float value);

    // A placed tower's stat with this battle's bonuses.
    AggregatedStat CalculateStatOfTower(const BuildingId& buildingId, const StatId& statId) const;
    AggregatedStat CalculateStatOfTower(const RuntimeTowerData& tower, const StatId& statId) const;
    // An owned tower card's stat at a level, without battle bonuses: what the menus show.
    static float CalculateBaseStatOf(const ItemId& towerItemId, int level, const StatId& statId);

    // The stat calculation on its own: base values, the per-level value of the main stat once
    // for it and once more for each sub-stat, the tier bonuses up to the tower's tier and, when
    // given, the battle bonuses; then limited to the stat's range.
    static AggregatedStat Aggregate(const StatConfiguration& stats, const RuntimeTowerData& tower, const StatId& statId,
                                    const std::function<float(const StatId&)>& battleBonus);

    // Adds the stat of each unlocked perk to its total, without StatChanged. A perk the
    // configuration does not hold is logged and skipped; the perks after it still count.
    void AddPerkBonuses(const std::vector<PerkId>& unlockedPerks, const PerkConfiguration& perks);

    // Where a placed tower's tier and level come from: the building manager, once it runs.
    static void SetTowerDataSource(TowerDataSource source) { _towerDataSource = std::move(source); }

protected:
    void OnInitialize() override;
    void OnShutdown() override {}

private:
    std::unordered_map<StatId, float, StatId::ValueEqualityComparer, StatId::ValueEqualityComparer> _stats{
        8, StatId::ValueComparer, StatId::ValueComparer};

    static inline TowerDataSource _towerDataSource;
};

} // namespace varnok

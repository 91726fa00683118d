/*
 * Works out tower stats in battle from configuration, tower level and tier, and a table of bonus
 * totals per stat. Initialisation seeds the table from the unlocked perks, and battle code then
 * adds and removes amounts through it. Both ways of asking for a stat end in Aggregate, which
 * computes afresh on each call, so a changed bonus shows at the next query. Player data must be
 * present before OnInitialize runs.
 */
#include "data/stats/BattleStatsController.h"

#include "core/logger/TvkLogger.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "data/stats/StatArrayExtensions.h"
#include "engine/Object.h"
#include "engine/Templates.h"

#include <stdexcept>

namespace varnok {

namespace {
// Constructing this object during static initialisation registers the template.
engine::TemplateRegistration registration("BattleStatsController", [](engine::Object* parent) {
    engine::Object* object = engine::Object::Create("BattleStatsController", parent);
    object->AddComponent<BattleStatsController>();
    return object;
});
} // namespace

void BattleStatsController::OnInitialize() {
    PlayerDataController* playerData = PlayerDataController::Instance();
    if (!playerData || !playerData->HasPlayerData()) throw std::logic_error("There is no player data to take the unlocked perks from.");
    AddPerkBonuses(playerData->GetUnlockedPerks(), GameConfiguration::Current().PerkConfiguration());
}

void BattleStatsController::AddPerkBonuses(const std::vector<PerkId>& unlockedPerks, const PerkConfiguration& perks) {
    for (const PerkId& perkId : unlockedPerks) {
        const PerkSpecification* perk = perks.FindPerk(perkId);
        if (!perk) {
            TvkLogger::LogError("No entry for PerkId [" + perkId.ToString() + "] in [_perks]; the perk gives no bonus.");
            continue;
        }
        // A first bonus starts from 0, and perks on the same stat add up. StatChanged is not
        // raised here, unlike in AddBonusStatValue.
        _stats[perk->StatId] += perk->StatValue;
    }
}

float BattleStatsController::GetBonusStatValue(const StatId& statId) const {
    auto it = _stats.find(statId);
    return it == _stats.end() ? 0.0f : it->second;
}

void BattleStatsController::AddBonusStatValue(const StatId& statId, float value) {
    if (statId.IsInvalid()) return;
    float& total = _stats[statId];
    total += value;
    // Receivers get the new total, not the difference.
    StatChanged.Raise(statId, total);
}

void BattleStatsController::RemoveBonusStatValue(const StatId& statId, float value) {
    // A stat that never had a bonus throws instead of going negative. An entry stays after its
    // total returns to 0, so a further removal does not throw and takes it below 0.
    auto it = _stats.find(statId);
    if (it == _stats.end()) throw std::out_of_range("The given key '" + statId.ToString() + "' was not present in the dictionary.");
    it->second -= value;
    StatChanged.Raise(statId, it->second);
}

AggregatedStat BattleStatsController::Aggregate(const StatConfiguration& stats, const RuntimeTowerData& tower, const StatId& statId,
                                                const std::function<float(const StatId&)>& battleBonus) {
    // The main stat comes first, so it counts even for a tower without modifiers.
    std::vector<StatId> ids{statId};
    std::vector<StatId> modifiers;
    if (stats.TryGetStatModifiersOfTower(tower.BuildingId, statId, modifiers)) ids.insert(ids.end(), modifiers.begin(), modifiers.end());

    const std::vector<Stat>& baseStats = stats.GetStatsOfTower(tower.BuildingId);
    const Stat perLevel = stats.GetBonusStatIncreasePerLevel(tower.BuildingId, statId);
    const std::vector<Stat> tierBonuses = stats.GetTierBonusesUpToTier(tower.BuildingId, tower.Tier);

    AggregatedStat aggregate(statId);
    // Everything lands in one aggregate whatever the id. With two modifiers the loop runs three
    // times, so a per-level value of 2 at level 5 adds 3 x 10 = 30 in all.
    for (const StatId& id : ids) {
        aggregate.Add(StatArrayExtensions::GetStatOrDefault(baseStats, id), 1.0f);
        // The main stat's per-level value, for every id of the list.
        aggregate.Add(perLevel, static_cast<float>(tower.Level));
        aggregate.Add(StatArrayExtensions::GetStatOrDefault(tierBonuses, id), 1.0f);
        // Battle bonuses count as percentages, and each id brings its own total.
        if (battleBonus) aggregate.Add(Stat(id, StatType::Bonus, battleBonus(id)), 1.0f);
    }
    aggregate.Calculate(stats);
    return aggregate;
}

AggregatedStat BattleStatsController::CalculateStatOfTower(const RuntimeTowerData& tower, const StatId& statId) const {
    return Aggregate(GameConfiguration::Current().StatConfiguration(), tower, statId,
                     [this](const StatId& id) { return GetBonusStatValue(id); });
}

AggregatedStat BattleStatsController::CalculateStatOfTower(const BuildingId& buildingId, const StatId& statId) const {
    // The tower's data comes from this source, so the overload cannot answer while none is set.
    if (!_towerDataSource) throw std::invalid_argument(buildingId.ToString() + " is not selected for this level!");
    return CalculateStatOfTower(_towerDataSource(buildingId), statId);
}

float BattleStatsController::CalculateBaseStatOf(const ItemId& towerItemId, int level, const StatId& statId) {
    const GameConfiguration& configuration = GameConfiguration::Current();
    const auto& item = configuration.ItemConfiguration().GetSpecificationOfItem<TowerItemSpecification>(towerItemId);
    // The null bonus function leaves perks and battle bonuses out, so the result depends only on
    // configuration, the item's tower and tier, and the given level.
    return Aggregate(configuration.StatConfiguration(), {item.RelatedTower, item.Tier, level}, statId, nullptr).FinalValue();
}

} // namespace varnok

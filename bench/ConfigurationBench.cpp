// The configuration is read and checked once at launch, before the first screen; the stat
// calculation runs for every tower whenever a battle bonus changes.
#include "data/config/ConfigurationLoader.h"
#include "data/config/ConfigurationValidator.h"
#include "data/config/GameConfiguration.h"
#include "data/stats/BattleStatsController.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Times loading the configuration, checking it and working out one tower stat from it as three
// separate costs. The load run repeats the whole load on every pass, with a new loader each time.
// The other two load once before their loop, so their figures cover only the check or the
// calculation.
const std::filesystem::path Folder = std::filesystem::path(VARNOK_SOURCE_ASSETS_DIR) / "Configurations";

void BM_LoadConfiguration(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(varnok::ConfigurationLoader(Folder).LoadAll());
}
BENCHMARK(BM_LoadConfiguration)->Unit(benchmark::kMillisecond);

void BM_CheckConfiguration(benchmark::State& state) {
    auto set = varnok::ConfigurationLoader(Folder).LoadAll();
    for (auto _ : state) benchmark::DoNotOptimize(varnok::ConfigurationValidator::Check(*set));
}
BENCHMARK(BM_CheckConfiguration)->Unit(benchmark::kMillisecond);

void BM_TowerStat(benchmark::State& state) {
    auto set = varnok::ConfigurationLoader(Folder).LoadAll();
    varnok::GameConfiguration::Prepare(*set);
    const varnok::RuntimeTowerData tower{varnok::BuildingId::MachineGunTower, varnok::ItemTier::Better, 12};
    // Answers 10 for every stat with no lookup behind it, so the loop times the aggregation and
    // not a source of bonuses.
    auto bonus = [](const varnok::StatId&) { return 10.0f; };
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            varnok::BattleStatsController::Aggregate(*set->StatConfiguration, tower, varnok::StatId::TowerAttackDamage, bonus).FinalValue());
    }
}
BENCHMARK(BM_TowerStat);

} // namespace
BENCHMARK_MAIN();

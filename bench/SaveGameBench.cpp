// The whole save is written after every change the player makes, so writing and reading it
// must stay cheap as the collection grows.
#include "data/playerdata/PlayerData.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Builds save text by hand in the game's JSON layout, then times turning it into a record and
// back. Only the inventory grows with the argument; the level progress, currencies and waypoints
// stay the same size, so they weigh most in the smallest case.
std::string SaveWithItems(int items) {
    std::string text = R"({"levelProgresses":[{"levelName":"Tutorial","maxReachedWave":5},{"levelName":"Forest","maxReachedWave":31}],)"
                       R"("worldToPlay":"Forest","inventory":{"_currencies":{"Coin":12000,"Gem":340,"Energy":25},"_items":[)";
    for (int i = 0; i < items; ++i) {
        if (i) text += ",";
        text += R"({"itemId":{"value":"MachineGunTowerT1"},"instanceId":)" + std::to_string(i) + R"(,"level":3,"amount":1})";
    }
    // One past the last id handed out: two items take ids 0 and 1, and this becomes 2.
    text += R"(],"_currentInstanceId":)" + std::to_string(items) + R"(},"unfinishedLevelData":{"pathToBaseWaypoints":[)";
    for (int i = 0; i < 60; ++i) {
        if (i) text += ",";
        text += R"({"x":1.5,"y":0,"z":-2.25},{"x":0,"y":0,"z":1},0)";
    }
    text += "]}}";
    return text;
}

void BM_WriteSave(benchmark::State& state) {
    // Parsed once before the loop, so only the writing is timed.
    auto record = varnok::PlayerData::FromJsonText(SaveWithItems(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(record->ToJsonText());
}
BENCHMARK(BM_WriteSave)->Arg(10)->Arg(100)->Arg(1000);

void BM_ReadSave(benchmark::State& state) {
    const std::string text = SaveWithItems(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(varnok::PlayerData::FromJsonText(text));
}
BENCHMARK(BM_ReadSave)->Arg(10)->Arg(100)->Arg(1000);

} // namespace

BENCHMARK_MAIN();

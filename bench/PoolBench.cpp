// A battle takes and gives back hundreds of pooled objects a second (projectiles, coins,
// effects) among thousands of others. A thousand takes and a thousand give-backs a frame,
// from pools of 2,000 resting copies, in a scene of 5,000 other objects; and the same number
// of plain activations and deactivations of drawn models.
#include "core/gamesystem/GameSystemManager.h"
#include "core/pool/ITvkPoolable.h"
#include "core/pool/TvkPoolController.h"
#include "core/pool/TvkPoolForTemplates.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/render/ModelLibrary.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

class BenchShot : public engine::Component, public varnok::ITvkPoolable {
public:
    void DoOnInitialSpawnIntoPool() override {}
    void DoOnDisposeToPool() override {}
};

const engine::TemplateRegistration shot("PoolBenchShot", [](engine::Object* parent) {
    engine::Object* o = engine::ModelLibrary::Instantiate("MachineGunAmmo", parent);
    o->AddComponent<BenchShot>();
    return o;
});

void Crowd() {
    for (int i = 0; i < 5000; ++i) engine::Object::Create("Other");
}

void BM_PoolTakeAndGiveBack1000(benchmark::State& state) {
    engine::World::Reset();
    varnok::TvkPoolForTemplates::ClearPools();
    Crowd();
    engine::Object* host = engine::Object::Create("host");
    auto* controller = host->AddComponent<varnok::TvkPoolController>();
    controller->_templatePoolOrders.Set("shot", varnok::PoolElementData{"PoolBenchShot", 2000});
    varnok::GameSystemManager::InitializeSystem(*controller);
    std::vector<BenchShot*> taken;
    taken.reserve(1000);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) taken.push_back(controller->TakeFromPoolByKey<BenchShot>("shot", nullptr, true));
        for (BenchShot* s : taken) varnok::TvkPoolForTemplates::DisposeToPool(s, "shot");
        taken.clear();
    }
    state.SetItemsProcessed(state.iterations() * 2000);
    controller->Shutdown();
    engine::World::Reset();
}
BENCHMARK(BM_PoolTakeAndGiveBack1000)->Unit(benchmark::kMicrosecond);

void BM_Activate1000Models(benchmark::State& state) {
    engine::World::Reset();
    Crowd();
    std::vector<engine::Object*> models;
    for (int i = 0; i < 2000; ++i) models.push_back(engine::ModelLibrary::Instantiate("MachineGunAmmo"));
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) models[static_cast<size_t>(i)]->SetActive(false);
        for (int i = 0; i < 1000; ++i) models[static_cast<size_t>(i)]->SetActive(true);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
    engine::World::Reset();
}
BENCHMARK(BM_Activate1000Models)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

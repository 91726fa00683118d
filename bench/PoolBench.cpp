// A battle takes and gives back hundreds of pooled objects a second (projectiles, coins,
// effects) among thousands of others. A thousand takes and a thousand give-backs a frame,
// from pools of 2,000 resting copies, in a scene of 5,000 other objects; and the same number
// of plain activations and deactivations of drawn models. And a world of ten thousand objects
// in which a few are destroyed and made each frame.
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

// Enemy shots, spell objects and meteors come and go among everything else: each frame four
// families of a root and its child are destroyed (of any age, spread over the world) and four
// made, in a world of 5,000 such families, one in ten of which moves every frame; then the
// frame's start and update pass and its destroy pass run.
class Ticking : public engine::Component {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};
class Plain : public engine::Component {};

engine::Object* Family(size_t i) {
    engine::Object* root = engine::Object::Create("family");
    root->AddComponent<Plain>();
    engine::Object* part = engine::Object::Create("part", root);
    if (i % 10 == 0) part->AddComponent<Ticking>();
    else part->AddComponent<Plain>();
    return root;
}

void BM_DestroyAndMakeFewAmong10000(benchmark::State& state) {
    engine::World::Reset();
    constexpr size_t kFamilies = 5000, kPerFrame = 4;
    std::vector<engine::Object*> families;
    for (size_t i = 0; i < kFamilies; ++i) families.push_back(Family(i));
    engine::World& world = engine::World::Get();
    world.RunStartAndUpdate();
    size_t next = 0;
    for (auto _ : state) {
        for (size_t k = 0; k < kPerFrame; ++k) {
            // A stride prime to the count walks every family in turn, old and new alike.
            next = (next + 1237) % kFamilies;
            engine::Object::Destroy(families[next]);
            families[next] = Family(next);
        }
        world.RunStartAndUpdate();
        world.FlushDestroyQueue();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kPerFrame * 2));
    engine::World::Reset();
}
BENCHMARK(BM_DestroyAndMakeFewAmong10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

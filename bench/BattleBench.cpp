// The battle's simulation at full load with the real battle classes, headless with a fixed
// frame time: 500 enemies of every kind walking the path from their pools, 600 towers of the
// nine kinds taking, keeping and firing at the nearest enemy as the building manager drives
// them (physics step, then the frame), and 1,200 pooled projectiles kept in flight on top of
// the towers' own. The enemies stay spread along the whole path as a wave coming through a
// line of towers is: so many towers kill an enemy within a few units of its walk, so a killed
// one comes back from its pool at a random place on the path (at its start, all would crowd
// there and the towers further on would see none). At 2x and 4x the field is that stretch two
// or four times over, side by side, each with its own path, enemies, towers and projectiles,
// so that a tower finds as many enemies in its queries as at 1x. Reports milliseconds of
// simulation per frame and what happened in it (shots, deaths, projectiles in flight), and
// the allocations of the frames: those of frames in which a pool grew to a new peak (it made
// an object) apart from those of every other frame, which should make none.
#include "app/GameStartup.h"
#include "battle/ammo/AmmoPool.h"
#include "battle/building/BuildableObjectBehaviour.h"
#include "battle/coins/GoldBehaviour.h"
#include "battle/combat/CombatLinks.h"
#include "battle/effects/ParticlePoolController.h"
#include "battle/enemies/EnemyBaseBehaviour.h"
#include "battle/enemies/EnemyDollyCartBehaviour.h"
#include "battle/enemies/EnemyTemplates.h"
#include "battle/towers/CatapultTower.h"
#include "battle/towers/DoubleRocketTower.h"
#include "battle/towers/FlameThrower.h"
#include "battle/towers/GrenadeLauncher.h"
#include "battle/towers/IceTower.h"
#include "battle/towers/LaserTower.h"
#include "battle/towers/MachineGunTower.h"
#include "battle/towers/MortarTower.h"
#include "battle/towers/TeslaTower.h"
#include "battle/towers/TowerRig.h"
#include "core/gamesystem/GameSystemManager.h"
#include "core/pool/TvkPoolController.h"
#include "core/pool/TvkPoolForTemplates.h"
#include "data/config/GameConfiguration.h"
#include "data/stats/BattleStatsController.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/ModelLibrary.h"
#include "engine/spline/SplinePath.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <malloc.h>
#include <map>
#include <set>
#include <unistd.h>
#include <new>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace varnok;

// Every allocation of the process is counted, so that the frames can show they make none.
// With BATTLE_BENCH_TRACE set, the call stack of every allocation in the measured frames is
// kept too and printed at the end, grouped by stack, apart for frames in which a pool grew.
namespace {
std::atomic<long long> g_allocations{0};
// Heap bytes held at the moment (as the allocator rounds them), for the bytes a unit takes.
std::atomic<long long> g_liveBytes{0};

constexpr int kTraceDepth = 16;
constexpr std::size_t kTraceCapacity = 1 << 16;
struct TracedAllocation {
    void* frames[kTraceDepth];
    int depth;
    int frame;
    std::size_t size;
};
TracedAllocation* g_traced = nullptr; // room made before the measured frames
std::size_t g_tracedCount = 0;
bool g_tracing = false;
int g_traceFrame = 0;
} // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_tracing && g_tracedCount < kTraceCapacity) {
        g_tracing = false; // backtrace may allocate itself
        TracedAllocation& t = g_traced[g_tracedCount++];
        t.depth = backtrace(t.frames, kTraceDepth);
        t.frame = g_traceFrame;
        t.size = size;
        g_tracing = true;
    }
    if (void* p = std::malloc(size ? size : 1)) {
        g_liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept {
    if (p) g_liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// One stretch of the field, which each load repeats: its path, enemies, towers and projectiles.
constexpr float kFieldWidth = 40.0f;
constexpr float kStretchLength = 50.0f;
constexpr int kEnemiesPerStretch = 500;
constexpr int kTowersPerStretch = 600;
constexpr int kKeptPerStretch = 1200;
// Between two stretches: wider than any tower's query or blast reaches.
constexpr float kStretchGap = 20.0f;
constexpr int kWarmupFrames = 240;

// Every kind is allowed at tier Normal, level 1; the wave is going on; there is no base near.
class BenchLinks : public CombatLinks {
public:
    engine::Object* level = nullptr;
    int CurrentWaveIndex() const override { return 10; }
    bool WaveGoingOn() const override { return true; }
    std::string LevelName() const override { return "Forest"; }
    engine::Object* LevelObject() const override { return level; }
    RuntimeTowerData GetRuntimeTowerDataOf(const BuildingId& id) const override { return RuntimeTowerData{id, ItemTier::Normal, 1}; }
};

// The building manager's part: it drives every placed tower from its own hooks.
class TowerDriver : public engine::Component {
public:
    std::vector<TowerBehaviour*> towers;
    void FixedUpdate() override {
        for (TowerBehaviour* t : towers) t->OnFixedUpdate();
    }
    void Update() override {
        for (TowerBehaviour* t : towers) t->OnUpdate();
    }
};

template <class T> TowerBehaviour* AddKind(engine::Object* o) { return o->AddComponent<T>(); }

struct Kind {
    const char* id;
    std::function<TowerBehaviour*(engine::Object*)> add;
};
const Kind kKinds[] = {
    {"MachineGunTower", AddKind<MachineGunTower>}, {"RocketTower", AddKind<DoubleRocketTower>},
    {"MortarTower", AddKind<MortarTower>},         {"CatapultTower", AddKind<CatapultTower>},
    {"GrenadeLauncherTower", AddKind<GrenadeLauncher>}, {"FlameThrower", AddKind<FlameThrower>},
    {"LaserTower", AddKind<LaserTower>},           {"IceTower", AddKind<IceTower>},
    {"TeslaTower", AddKind<TeslaTower>},
};

// What the benchmark keeps of one stretch; every stretch draws the same random numbers, so
// each one repeats the first.
struct Stretch {
    engine::SplinePath* path = nullptr;
    std::vector<engine::Ref<EnemyBaseBehaviour>> enemies;
    std::vector<glm::vec3> towerPositions;
    std::vector<Ammo*> kept; // the projectiles the benchmark keeps in flight
    std::mt19937 rng{7};
};

struct Battle {
    std::unique_ptr<BenchLinks> links = std::make_unique<BenchLinks>();
    std::vector<Stretch> stretches;
    std::vector<std::string> enemyKeys;
    int deaths = 0;
    engine::ScopedConnection died;
    TowerDriver* driver = nullptr;
};

engine::SplinePath* BuildPath(float length, float centreX) {
    engine::Object* o = engine::Object::Create("PathToBase");
    auto* path = o->AddComponent<engine::SplinePath>();
    std::vector<engine::SplineWaypoint> points;
    for (float z = 0.0f; z <= length + 0.01f; z += 10.0f) {
        const float x = centreX + ((static_cast<int>(z / 10.0f) % 2 == 0) ? -15.0f : 15.0f);
        points.push_back({{x, 0.0f, z}, {0.0f, 0.0f, 3.0f}, 0.0f});
    }
    path->SetWaypoints(std::move(points));
    return path;
}

template <class T> T* StartSystem(const std::string& name, engine::Object* host) {
    T* system = engine::Templates::Instantiate(name, host)->GetComponent<T>();
    GameSystemManager::InitializeSystem(*system);
    return system;
}

// How far along its path an enemy is placed at most: short of the path's end, where the base
// would be in range.
float Walk(const Stretch& s) { return s.path->PathLength() - 6.0f; }

// An enemy from its pool, walking the stretch's path from `distance`.
void Release(Battle& b, Stretch& s, std::size_t slot, float distance) {
    const std::string& key = b.enemyKeys[slot % b.enemyKeys.size()];
    auto* enemy = TvkPoolForTemplates::TakeFromPoolByPoolKey<EnemyBaseBehaviour>(key, nullptr, false);
    if (!enemy) return;
    enemy->gameObject()->SetActive(true);
    enemy->Spawn(s.path);
    enemy->OnSpawnCompleted();
    if (auto* cart = enemy->_dollyCart.Get()) cart->SetCartPosition(distance);
    s.enemies[slot].Reset(enemy);
}

// A tower of the kind placed at `at`, as the building manager places one.
TowerBehaviour* BuildTower(const Kind& kind, const glm::vec3& at) {
    engine::World::Get().BeginBuild();
    engine::Object* o = engine::Object::Create(kind.id);
    engine::Object* body = engine::Object::Create("MainBody", o);
    engine::Object* model = engine::ModelLibrary::Instantiate(kind.id, body);
    TowerBehaviour* tower = kind.add(o);
    tower->BuildingId = BuildingId(kind.id);
    auto* buildable = o->AddComponent<BuildableObjectBehaviour>();
    buildable->MainBody.Reset(body);
    tower->_buildableObjectBehaviour.Reset(buildable);
    TowerRig::Dress(*tower, *model->GetComponent<engine::ModelInstance>());
    engine::World::Get().EndBuild();
    o->transform().SetPosition(at);
    tower->Initialize();
    tower->DoOnNewlyPlaced();
    return tower;
}

void BuildBattle(Battle& b, int load) {
    engine::World::Reset();
    engine::Time::Reset();
    engine::Application::Get().ResetForTests();
    GameStartup::ResetForTests();
    GameSystemManager::ResetForTests();
    GameConfiguration::ResetForTests();
    TvkPoolForTemplates::ClearPools();
    engine::Preferences::SetStore(std::make_shared<engine::MemoryPreferenceStore>());
    engine::Debug::SetQuiet(true);
    engine::LayerMask::LoadSettings();
    engine::Physics::ResetForTests();
    engine::Time::SetFixedFrameTime(1.0f / 60.0f);

    engine::Object* host = engine::Object::Create("Systems");
    b.links->level = engine::Object::Create("Level");
    CombatLinks::Install(b.links.get());
    StartSystem<GameConfiguration>("GameConfiguration", host);
    StartSystem<BattleStatsController>("BattleStatsController", host);
    StartSystem<TvkPoolController>("TvkPoolController", host);
    StartSystem<AmmoPool>("AmmoPool", host);
    StartSystem<ParticlePoolController>("ParticlePoolController", host);

    for (const EnemyTemplates::Kind& kind : EnemyTemplates::Load().kinds) b.enemyKeys.push_back(kind.EnemyId.ToString());
    b.stretches.resize(static_cast<std::size_t>(load));
    auto* driver = b.driver = engine::Object::Create("BuildingManager")->AddComponent<TowerDriver>();
    for (std::size_t k = 0; k < b.stretches.size(); ++k) {
        Stretch& s = b.stretches[k];
        const float centreX = static_cast<float>(k) * (kFieldWidth + kStretchGap);
        s.path = BuildPath(kStretchLength, centreX);
        s.enemies.resize(kEnemiesPerStretch);
        // Spread along the path as a running wave would be.
        const float walk = Walk(s);
        for (int i = 0; i < kEnemiesPerStretch; ++i)
            Release(b, s, static_cast<std::size_t>(i), walk * static_cast<float>(i) / static_cast<float>(kEnemiesPerStretch));

        std::uniform_real_distribution<float> x(centreX - kFieldWidth / 2, centreX + kFieldWidth / 2), z(0.0f, kStretchLength);
        for (int i = 0; i < kTowersPerStretch; ++i) {
            const glm::vec3 at(std::round(x(s.rng)), 0.0f, std::round(z(s.rng)));
            driver->towers.push_back(BuildTower(kKinds[static_cast<std::size_t>(i) % std::size(kKinds)], at));
            s.towerPositions.push_back(at);
        }
        s.kept.assign(kKeptPerStretch, nullptr);
    }
    b.died = EnemyBaseBehaviour::Died.Subscribe([&b](EnemyBaseBehaviour*) { ++b.deaths; });
    engine::Application::Get().RunFrame(1.0f / 60.0f);
}

// Outside the timing: dead enemies and those at the path's end come back somewhere on it, and
// every kept projectile that has landed is fired again from a tower of its stretch at a live
// enemy there.
void Replenish(Battle& b) {
    AmmoPool* pool = AmmoPool::Instance();
    for (Stretch& s : b.stretches) {
        std::uniform_real_distribution<float> along(0.0f, Walk(s));
        for (std::size_t i = 0; i < s.enemies.size(); ++i) {
            EnemyBaseBehaviour* e = s.enemies[i].Get();
            if (e && e->IsAlive() && e->IsBaseInRange) e->ApplyDamage(FLT_MAX, glm::vec3(0.0f));
            if (!e || (!e->IsAlive() && !e->gameObject()->ActiveSelf())) Release(b, s, i, along(s.rng));
        }
        std::uniform_int_distribution<std::size_t> tower(0, s.towerPositions.size() - 1), enemy(0, s.enemies.size() - 1);
        for (Ammo*& ammo : s.kept) {
            if (ammo && !ammo->InPool()) continue;
            EnemyBaseBehaviour* target = s.enemies[enemy(s.rng)].Get();
            if (!target || !target->IsAlive()) continue;
            ammo = pool->Get(AmmoType::RocketAmmo);
            ammo->transform().SetPosition(s.towerPositions[tower(s.rng)] + glm::vec3(0.0f, 0.6f, 0.0f));
            ammo->gameObject()->SetActive(true);
            ammo->Fire(target, 5.0f, 0.0f);
        }
    }
}

// The projectiles the pools have made, and those taken from them that are neither flying nor
// back (lost to the pools for good); the machine gun's bullets fly as rockets too. The pools
// count what they have made and what waits in them, so what is out is known without touching
// a projectile; only the lost need a walk over every one, made once at the end.
struct AmmoCount {
    int made = 0;
    int lost = 0;
    int out = 0; // flying or lost: out of the pool
};
AmmoCount CountAmmoInPools(AmmoType type) {
    AmmoCount count;
    count.made = AmmoPool::CountMade(type);
    count.out = count.made - AmmoPool::CountInPool(type);
    return count;
}
AmmoCount CountAmmo(AmmoType type) {
    AmmoCount count;
    AmmoPool* pool = AmmoPool::Instance();
    if (!pool) return count;
    for (engine::Transform* child : pool->transform().Children()) {
        Ammo* ammo = child->gameObject()->GetComponent<Ammo>();
        if (!ammo || ammo->Type != type) continue;
        ++count.made;
        if (!ammo->InPool()) ++count.out;
        if (!ammo->InPool() && !ammo->InFlight()) ++count.lost;
    }
    return count;
}

// How many objects the world has made so far: a frame that makes one grows a pool.
std::uint64_t ObjectsMade() {
    const engine::World& world = engine::World::Get();
    return world.ObjectCount() + world.ObjectsDestroyed();
}

// What one more unit of each kind takes, made once the measured frames are over: the heap bytes
// and the objects of an enemy, a tower, a projectile and a coin. Each pool is emptied first, so
// that what is taken is made afresh, and gets everything back afterwards. The bytes include a
// share of the battle's own lists that grow with the units (the physics grid's, the update
// lists'), as they come with every unit made.
struct UnitCost {
    double bytes = 0.0;
    double objects = 0.0;
};
template <class Make> UnitCost Measure(int count, Make make) {
    const long long bytes = g_liveBytes.load(std::memory_order_relaxed);
    const std::uint64_t objects = ObjectsMade();
    for (int i = 0; i < count; ++i) make(i);
    return {static_cast<double>(g_liveBytes.load(std::memory_order_relaxed) - bytes) / count,
            static_cast<double>(ObjectsMade() - objects) / count};
}

void MeasureUnits(Battle& b, benchmark::State& state) {
    Stretch& s = b.stretches.front();
    // Enemies, four of every kind, walking the first stretch's path.
    std::vector<std::pair<EnemyBaseBehaviour*, const std::string*>> enemies;
    for (const std::string& key : b.enemyKeys) {
        while (TvkPoolForTemplates::CountOf(key) > 0)
            enemies.push_back({TvkPoolForTemplates::TakeFromPoolByPoolKey<EnemyBaseBehaviour>(key, nullptr, false), &key});
    }
    const UnitCost enemy = Measure(4 * static_cast<int>(b.enemyKeys.size()), [&](int i) {
        const std::string& key = b.enemyKeys[static_cast<std::size_t>(i) % b.enemyKeys.size()];
        auto* e = TvkPoolForTemplates::TakeFromPoolByPoolKey<EnemyBaseBehaviour>(key, nullptr, false);
        e->gameObject()->SetActive(true);
        e->Spawn(s.path);
        e->OnSpawnCompleted();
        enemies.push_back({e, &key});
    });
    // The towers, ten of every kind.
    std::vector<engine::Object*> towers;
    const UnitCost tower = Measure(10 * static_cast<int>(std::size(kKinds)), [&](int i) {
        towers.push_back(BuildTower(kKinds[static_cast<std::size_t>(i) % std::size(kKinds)],
                                    glm::vec3(-1000.0f - static_cast<float>(i) * 3.0f, 0.0f, -1000.0f))->gameObject());
    });
    // Rockets and coins beyond what their pools hold.
    AmmoPool* pool = AmmoPool::Instance();
    std::vector<Ammo*> rockets;
    while (AmmoPool::CountInPool(AmmoType::RocketAmmo) > 0) rockets.push_back(pool->Get(AmmoType::RocketAmmo));
    const UnitCost projectile = Measure(128, [&](int) { rockets.push_back(pool->Get(AmmoType::RocketAmmo)); });
    std::vector<GoldBehaviour*> coins;
    while (TvkPoolForTemplates::GetCountOfUnitsInPoolOf<GoldBehaviour>() > 0)
        coins.push_back(TvkPoolForTemplates::TakeFromPoolOfType<GoldBehaviour>(nullptr, false));
    const UnitCost coin = Measure(128, [&](int) { coins.push_back(TvkPoolForTemplates::TakeFromPoolOfType<GoldBehaviour>(nullptr, false)); });
    for (const auto& [name, cost] : {std::pair{"enemy", enemy}, {"tower", tower}, {"projectile", projectile}, {"coin", coin}}) {
        state.counters[std::string("bytes_per_") + name] = cost.bytes;
        state.counters[std::string("objects_per_") + name] = cost.objects;
    }
    for (Ammo* a : rockets) pool->Return(a);
    for (GoldBehaviour* c : coins) TvkPoolForTemplates::DisposeToPool(c);
    for (auto& [e, key] : enemies) TvkPoolForTemplates::DisposeToPool(e, *key);
    for (engine::Object* o : towers) engine::Object::Destroy(o);
}

// The traced allocations grouped by call stack, the most frequent first: those of frames in
// which no pool grew (each one a fault to mend), then those of frames that grew a pool. The
// stacks are given as offsets into the binary; `addr2line -Cfpe build/BattleBench` names them.
void PrintTrace(const std::set<int>& growthFrames) {
    using Stack = std::vector<void*>;
    for (const bool growth : {false, true}) {
        std::map<Stack, std::pair<int, std::size_t>> groups; // count, bytes
        for (std::size_t i = 0; i < g_tracedCount; ++i) {
            const TracedAllocation& t = g_traced[i];
            if ((growthFrames.count(t.frame) > 0) != growth) continue;
            auto& group = groups[Stack(t.frames + 1, t.frames + t.depth)];
            ++group.first;
            group.second += t.size;
        }
        std::vector<std::pair<const Stack*, std::pair<int, std::size_t>>> sorted;
        for (const auto& [stack, group] : groups) sorted.push_back({&stack, group});
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second.first > b.second.first; });
        std::fprintf(stderr, "=== allocations in frames in which %s pool grew: %zu stacks\n", growth ? "a" : "no",
                     sorted.size());
        for (const auto& [stack, group] : sorted) {
            std::fprintf(stderr, "--- %d allocations, %zu bytes\n", group.first, group.second);
            backtrace_symbols_fd(stack->data(), static_cast<int>(stack->size()), STDERR_FILENO);
        }
    }
}

// One measured frame, apart so that a profiler can collect these frames alone
// (`valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*TimedFrame*'`).
[[gnu::noinline]] void TimedFrame() { engine::Application::Get().RunFrame(1.0f / 60.0f); }

void BM_Battle(benchmark::State& state) {
    const int load = static_cast<int>(state.range(0));
    const bool trace = std::getenv("BATTLE_BENCH_TRACE") != nullptr;
    Battle b;
    BuildBattle(b, load);
    // The pools of coins, projectiles and tesla arcs grow until they hold what a few seconds of
    // this fight keep out at once (a coin hops for up to 1.65 s, a shot flies for up to 1.5 s);
    // that growth is counted apart, and the frames measured after it are the battle's own.
    long long warmupAllocations = 0;
    for (int i = 0; i < kWarmupFrames; ++i) {
        Replenish(b);
        const long long before = g_allocations.load(std::memory_order_relaxed);
        engine::Application::Get().RunFrame(1.0f / 60.0f);
        warmupAllocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    const AmmoCount warmRockets = CountAmmoInPools(AmmoType::RocketAmmo), warmBullets = CountAmmoInPools(AmmoType::MachineGunAmmo);
    if (trace) {
        void* probe[kTraceDepth];
        backtrace(probe, kTraceDepth); // loads what backtrace needs before the frames
        if (!g_traced) g_traced = static_cast<TracedAllocation*>(std::malloc(sizeof(TracedAllocation) * kTraceCapacity));
        g_tracedCount = 0;
    }
    std::set<int> growthFrames;
    b.deaths = 0;
    int frames = 0;
    double inFlight = 0.0;
    // A pool still growing (a new peak of shots in flight, of coins hopping) makes objects in
    // that frame; its allocations are counted apart, and every other frame must make none.
    long long steadyAllocations = 0, growthAllocations = 0, objectsMade = 0;
    // The most shots out at once after a frame: a pool makes a new one only when all it has
    // are out, so what it has made stays within the peak (and the few a frame's turnover
    // between two looks hides).
    int peakRockets = 0, peakBullets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Replenish(b);
        for (const Stretch& s : b.stretches) {
            for (Ammo* a : s.kept) inFlight += (a && !a->InPool()) ? 1.0 : 0.0;
        }
        const std::uint64_t madeBefore = ObjectsMade();
        g_traceFrame = frames;
        g_tracing = trace;
        const long long before = g_allocations.load(std::memory_order_relaxed);
        state.ResumeTiming();
        TimedFrame();
        state.PauseTiming();
        const long long made = g_allocations.load(std::memory_order_relaxed) - before;
        g_tracing = false;
        const std::uint64_t objects = ObjectsMade() - madeBefore;
        peakRockets = std::max(peakRockets, CountAmmoInPools(AmmoType::RocketAmmo).out);
        peakBullets = std::max(peakBullets, CountAmmoInPools(AmmoType::MachineGunAmmo).out);
        if (objects > 0) {
            growthFrames.insert(frames);
            growthAllocations += made;
            objectsMade += static_cast<long long>(objects);
        } else {
            steadyAllocations += made;
        }
        state.ResumeTiming();
        ++frames;
    }
    const int steadyFrames = frames - static_cast<int>(growthFrames.size());
    state.counters["enemies"] = static_cast<double>(kEnemiesPerStretch) * load;
    state.counters["towers"] = static_cast<double>(kTowersPerStretch) * load;
    state.counters["kept_in_flight"] = frames ? inFlight / frames : 0.0;
    state.counters["deaths_per_frame"] = frames ? static_cast<double>(b.deaths) / frames : 0.0;
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(steadyAllocations + growthAllocations) / frames : 0.0;
    state.counters["steady_allocations_per_frame"] = steadyFrames ? static_cast<double>(steadyAllocations) / steadyFrames : 0.0;
    state.counters["growth_frames"] = static_cast<double>(growthFrames.size());
    state.counters["growth_objects"] = static_cast<double>(objectsMade);
    state.counters["growth_allocations"] = static_cast<double>(growthAllocations);
    state.counters["warmup_allocations_per_frame"] = static_cast<double>(warmupAllocations) / kWarmupFrames;
    // A pool that only warms holds as many rockets after the warm-up as at the end.
    const AmmoCount rockets = CountAmmo(AmmoType::RocketAmmo), bullets = CountAmmo(AmmoType::MachineGunAmmo);
    state.counters["rockets_after_warmup"] = warmRockets.made;
    state.counters["rockets_at_end"] = rockets.made;
    state.counters["bullets_after_warmup"] = warmBullets.made;
    state.counters["bullets_at_end"] = bullets.made;
    state.counters["rockets_peak_out"] = peakRockets;
    state.counters["bullets_peak_out"] = peakBullets;
    // What the machine guns could keep out at most: every shot flying its whole 1.5 s.
    double bulletsBound = 0.0;
    for (const TowerBehaviour* t : b.driver->towers) {
        if (t->BuildingId == BuildingId::MachineGunTower) bulletsBound += std::ceil(t->AttackSpeed * Ammo::BoomTime) + 1.0;
    }
    state.counters["bullets_bound"] = bulletsBound;
    state.counters["projectiles_lost"] = rockets.lost + bullets.lost;
    // How far along its path the average live enemy is, as a share of the path: about a half
    // while the enemies are spread evenly, less when they crowd near the start.
    double walked = 0.0;
    int walking = 0;
    for (const Stretch& s : b.stretches) {
        for (const auto& ref : s.enemies) {
            EnemyBaseBehaviour* e = ref.Get();
            EnemyDollyCartBehaviour* cart = e && e->IsAlive() ? e->_dollyCart.Get() : nullptr;
            if (!cart) continue;
            walked += cart->Position / s.path->PathLength();
            ++walking;
        }
    }
    state.counters["walked_share"] = walking ? walked / walking : 0.0;
    MeasureUnits(b, state);
    if (trace) PrintTrace(growthFrames);
    CombatLinks::Install(nullptr);
    b.died.Disconnect();
    engine::World::Reset();
    TvkPoolForTemplates::ClearPools();
}

} // namespace

BENCHMARK(BM_Battle)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(300);

BENCHMARK_MAIN();

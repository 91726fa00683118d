// A full battle's load on the engine alone, in the order a battle frame has it: 600 towers
// each query a box around them and then turn their turret at what they found; 500 enemies
// walk a spline with their animated parts; 1,200 projectiles each move and then test for
// contact. At 2x and 4x the field is the 1x field laid out again beside itself (the same
// towers, the same stretch of path, the same share of the enemies and projectiles in each
// copy), so every query meets the same crowd at every load and the cost per frame should
// grow no faster than the load.
#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ModelLibrary.h"
#include "engine/spline/SplinePath.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

using namespace engine;

namespace {

constexpr int kEnemyLayer = 9;
constexpr int kTowerLayer = 10;
constexpr int kAmmoLayer = 11;
constexpr int kEnemyMask = 1 << kEnemyLayer;
constexpr float kFieldWidth = 40.0f;
// One load's stretch of the field; the path swings from side to side twice in it, so the
// stretches join without a seam.
constexpr float kTileLength = 50.0f;
constexpr float kSwing = kTileLength / 4.0f;
// Towers keep this far from the ends of their stretch: no tower's range reaches into the
// next one, so a tower at the field's ends meets the same crowd as one in the middle.
constexpr float kTowerMargin = 3.0f;
constexpr int kTowersPerLoad = 600, kEnemiesPerLoad = 500, kProjectilesPerLoad = 1200;

// A tower's aim: the box query of its range, then the turret turns to the first enemy.
class ProbeTower : public Component {
public:
    Transform* turret = nullptr;
    int found = 0;
    void Update() override {
        static std::array<Collider*, 64> buffer;
        const glm::vec3 p = transform().Position();
        const int n = Physics::OverlapBoxNonAlloc(p, {2.5f, 1.0f, 2.5f}, buffer, glm::quat(1, 0, 0, 0), kEnemyMask);
        found += n;
        if (n > 0 && turret) {
            glm::vec3 d = buffer[0]->transform().Position() - turret->Position();
            d.y = 0.0f;
            if (glm::dot(d, d) > 1e-6f) turret->SetRotation(LookRotation(d));
        }
    }
};

// An enemy on its path: distance grows with its speed; the path gives position and heading.
class ProbeWalker : public Component {
public:
    const SplinePath* path = nullptr;
    float distance = 0.0f;
    float speed = 1.5f;
    void Update() override {
        distance += speed * Time::DeltaTime();
        const float length = path->PathLength();
        if (distance > length) distance -= length;
        transform().SetPositionAndRotation(path->EvaluatePositionAtUnit(distance, PositionUnits::Distance),
                                           path->EvaluateOrientationAtUnit(distance, PositionUnits::Distance));
    }
};

// A projectile: one step along its heading, then a small sphere test against the enemies;
// a hit or the end of its flight sends it off again from a tower.
class ProbeAmmo : public Component {
public:
    const std::vector<glm::vec3>* launchers = nullptr;
    std::mt19937* rng = nullptr;
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    int hits = 0;
    void Relaunch() {
        std::uniform_int_distribution<size_t> pick(0, launchers->size() - 1);
        std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
        const float a = angle(*rng);
        transform().SetPosition((*launchers)[pick(*rng)] + glm::vec3(0, 0.3f, 0));
        velocity = glm::vec3(std::sin(a), 0.0f, std::cos(a)) * 8.0f;
        transform().SetRotation(LookRotation(velocity));
        age = 0.0f;
    }
    void Update() override {
        static std::array<Collider*, 32> buffer;
        const float dt = Time::DeltaTime();
        age += dt;
        transform().SetPosition(transform().Position() + velocity * dt);
        const int n = Physics::OverlapSphereNonAlloc(transform().Position(), 0.15f, buffer, kEnemyMask);
        hits += n;
        if (n > 0 || age > 1.5f) Relaunch();
    }
};

struct Field {
    std::vector<ProbeTower*> towers;
    std::vector<ProbeAmmo*> ammo;
    std::vector<glm::vec3> towerPositions;
    std::mt19937 rng{11};
};

// A zig-zag path along the field, from one side to the other at every swing.
SplinePath* BuildPath(int load) {
    Object* o = Object::Create("Path");
    auto* path = o->AddComponent<SplinePath>();
    std::vector<SplineWaypoint> points;
    for (int k = 0; k <= 4 * load; ++k) {
        const float x = k % 2 == 0 ? -15.0f : 15.0f;
        points.push_back({{x, 0.0f, kSwing * static_cast<float>(k)}, {0.0f, 0.0f, 3.0f}, 0.0f});
    }
    path->SetWaypoints(std::move(points));
    return path;
}

void BuildField(Field& f, int load) {
    World::Reset();
    Time::Reset();
    Application::Get().ResetForTests();
    Physics::ResetForTests();
    Time::SetFixedFrameTime(1.0f / 60.0f);
    // One stretch's towers, laid out again in every stretch.
    std::uniform_real_distribution<float> x(-kFieldWidth / 2, kFieldWidth / 2), z(kTowerMargin, kTileLength - kTowerMargin);
    std::vector<glm::vec3> stretch;
    for (int i = 0; i < kTowersPerLoad; ++i) stretch.emplace_back(std::round(x(f.rng)), 0.0f, std::round(z(f.rng)));

    SplinePath* path = BuildPath(load);
    const int enemies = kEnemiesPerLoad * load;
    for (int i = 0; i < enemies; ++i) {
        Object* e = ModelLibrary::Instantiate(i % 2 ? "Wolf" : "Snake");
        e->SetLayer(kEnemyLayer);
        e->AddComponent<SphereCollider>()->SetRadius(0.35f);
        auto* w = e->AddComponent<ProbeWalker>();
        w->path = path;
        w->distance = path->PathLength() * static_cast<float>(i) / static_cast<float>(enemies);
    }
    for (int i = 0; i < kTowersPerLoad * load; ++i) {
        Object* t = ModelLibrary::Instantiate("MachineGunTower");
        t->SetLayer(kTowerLayer);
        const glm::vec3 at = stretch[static_cast<size_t>(i % kTowersPerLoad)] +
                             glm::vec3(0.0f, 0.0f, kTileLength * static_cast<float>(i / kTowersPerLoad));
        t->transform().SetPosition(at);
        t->AddComponent<BoxCollider>()->SetSize({0.9f, 1.0f, 0.9f});
        auto* probe = t->AddComponent<ProbeTower>();
        if (Object* head = t->FindChild("TurretHead")) probe->turret = &head->transform();
        f.towers.push_back(probe);
        f.towerPositions.push_back(at);
    }
    for (int i = 0; i < kProjectilesPerLoad * load; ++i) {
        Object* a = ModelLibrary::Instantiate("MachineGunAmmo");
        a->SetLayer(kAmmoLayer);
        a->AddComponent<SphereCollider>()->SetRadius(0.1f);
        auto* ammo = a->AddComponent<ProbeAmmo>();
        ammo->launchers = &f.towerPositions;
        ammo->rng = &f.rng;
        ammo->Relaunch();
        ammo->age = static_cast<float>(i % 90) / 60.0f; // their flights spread over time
        f.ammo.push_back(ammo);
    }
    // Past the spawn animations and the first builds.
    for (int i = 0; i < 30; ++i) Application::Get().RunFrame(1.0f / 60.0f);
}

// The timed frames alone, apart from the building: profile them with
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*TimedFrames*' \
//       CaseStudyBench --benchmark_filter=CaseStudyProfile/1
// (add --cache-sim=yes for what they read from memory). The profile runs kProfileFrames frames
// exactly, once, so the counts divide into figures per frame.
[[gnu::noinline]] void TimedFrames(benchmark::State& state) {
    for (auto _ : state) Application::Get().RunFrame(1.0f / 60.0f);
}

void BM_CaseStudyFrame(benchmark::State& state) {
    const int load = static_cast<int>(state.range(0));
    Field f;
    BuildField(f, load);
    TimedFrames(state);
    long found = 0, hits = 0;
    for (auto* t : f.towers) found += t->found;
    for (auto* a : f.ammo) hits += a->hits;
    state.counters["towers"] = static_cast<double>(f.towers.size());
    state.counters["projectiles"] = static_cast<double>(f.ammo.size());
    state.counters["objects"] = static_cast<double>(World::Get().ObjectCount());
    state.counters["enemies_per_query"] = static_cast<double>(found) / static_cast<double>(f.towers.size() * (state.iterations() + 30));
    state.counters["ammo_hits"] = static_cast<double>(hits);
    // The frame's time for each load's worth of towers, enemies and projectiles (in seconds):
    // the same at every load when the cost grows no faster than the load.
    state.counters["per_load"] =
        benchmark::Counter(static_cast<double>(load), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    World::Reset();
    Physics::ResetForTests();
}

} // namespace

// The load: 1 = 600 towers, 500 enemies, 1,200 projectiles.
BENCHMARK(BM_CaseStudyFrame)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(2.0);
constexpr int kProfileFrames = 20;
BENCHMARK(BM_CaseStudyFrame)->Name("CaseStudyProfile")->Arg(1)->Arg(4)->Iterations(kProfileFrames)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

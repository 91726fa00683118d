// 2,000 sphere overlaps (tower ranges) against 500 colliders (enemies, path, towers), into a
// fixed 64-collider buffer; with the grid, and with one huge column for comparison.
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

using namespace engine;

namespace {

// Times sphere queries over a random field of colliders that stand still, all move before each
// batch, or move one at a time between queries. The world and the physics settings are global, so
// each run starts by rebuilding both here and ends by resetting the world. The fixed seed gives
// the same colliders and query centres at every cell size, which keeps the timings comparable; an
// added or removed random draw shifts everything drawn after it.
std::vector<glm::vec3> BuildColliders(float cellSize) {
    World::Reset();
    Physics::ResetForTests();
    Physics::SetGridCellSize(cellSize);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-5.0f, 5.0f), z(-9.0f, 9.0f), size(0.3f, 0.8f);
    for (int i = 0; i < 500; ++i) {
        Object* o = Object::Create("c");
        // Every fifth collider goes on layer 8 and the rest on 9, so the mask 1 << 9 used by the
        // queries can match 400 of the 500.
        o->SetLayer(i % 5 == 0 ? 8 : 9);
        o->transform().SetPosition({x(rng), 0.3f, z(rng)});
        switch (i % 3) {
        case 0: o->AddComponent<BoxCollider>()->SetSize(glm::vec3(size(rng))); break;
        case 1: o->AddComponent<SphereCollider>()->SetRadius(size(rng) * 0.5f); break;
        default: o->AddComponent<CapsuleCollider>()->SetRadius(size(rng) * 0.3f);
        }
    }
    std::vector<glm::vec3> centres;
    for (int i = 0; i < 2000; ++i) centres.push_back({x(rng), 0.0f, z(rng)});
    return centres;
}

void RunQueries(benchmark::State& state, float cellSize) {
    const auto centres = BuildColliders(cellSize);
    const float radius = static_cast<float>(state.range(0)) / 10.0f;
    // At radius 4.0 a circle covers about 50 of the field's 180 square units, or some 112 of the
    // 400 on layer 9, more than these 64 places hold.
    std::array<Collider*, 64> buffer{};
    const int enemies = 1 << 9;
    long found = 0;
    for (auto _ : state) {
        for (const auto& c : centres) found += Physics::OverlapSphereNonAlloc(c, radius, buffer, enemies);
        benchmark::DoNotOptimize(found);
    }
    state.counters["queries"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2000.0, benchmark::Counter::kIsRate);
    state.counters["hits_per_query"] = static_cast<double>(found) / (static_cast<double>(state.iterations()) * 2000.0);
    World::Reset();
}

void BM_2000SphereOverlaps_Grid(benchmark::State& state) { RunQueries(state, static_cast<float>(state.range(1)) / 10.0f); }
// A cell of 1000 units dwarfs the 10 by 18 field, so position rules out next to nothing.
void BM_2000SphereOverlaps_OneColumn(benchmark::State& state) { RunQueries(state, 1000.0f); }

// The same with every collider moved before each batch, so the grid is rebuilt each time.
void BM_2000SphereOverlaps_GridAfterMoving(benchmark::State& state) {
    const auto centres = BuildColliders(1.0f);
    std::vector<Object*> objects;
    for (Collider* c : [] {
             // Room for more than the 500 colliders, so this box around the whole field collects
             // them all.
             std::array<Collider*, 600> all{};
             int n = Physics::OverlapBoxNonAlloc({0, 0, 0}, {100, 100, 100}, all);
             return std::vector<Collider*>(all.begin(), all.begin() + n);
         }())
        objects.push_back(c->gameObject());
    std::array<Collider*, 64> buffer{};
    float t = 0.0f;
    long found = 0;
    for (auto _ : state) {
        t += 0.01f;
        // About a hundred steps one way and then a hundred back, so the field strays by roughly
        // one unit at most and stays under the query centres.
        for (Object* o : objects) o->transform().Translate({0, 0, t > 1.0f ? -0.01f : 0.01f});
        for (const auto& c : centres) found += Physics::OverlapSphereNonAlloc(c, 2.5f, buffer);
        benchmark::DoNotOptimize(found);
        if (t > 2.0f) t = 0.0f;
    }
    World::Reset();
}

// As in a battle frame: each query follows a move (a tower aims between projectile steps), so
// every query finds one collider changed since the last.
void BM_2000SphereOverlaps_InterleavedWithMoves(benchmark::State& state) {
    const auto centres = BuildColliders(1.0f);
    std::vector<Object*> objects;
    {
        std::array<Collider*, 600> all{};
        const int n = Physics::OverlapBoxNonAlloc({0, 0, 0}, {100, 100, 100}, all);
        for (int i = 0; i < n; ++i) objects.push_back(all[static_cast<size_t>(i)]->gameObject());
    }
    std::array<Collider*, 64> buffer{};
    long found = 0;
    size_t next = 0;
    float sign = 1.0f;
    for (auto _ : state) {
        for (const auto& c : centres) {
            objects[next]->transform().Translate({0, 0, 0.01f * sign});
            next = (next + 1) % objects.size();
            // With 500 objects, a batch of 2,000 queries makes four rounds: forward, back,
            // forward, back. Each batch therefore ends with the colliders where they began, apart
            // from rounding, and the next starts forward again.
            if (next == 0) sign = -sign;
            found += Physics::OverlapSphereNonAlloc(c, 2.5f, buffer, 1 << 9);
        }
        benchmark::DoNotOptimize(found);
    }
    World::Reset();
}

} // namespace

// Query radius and column size, both in tenths.
BENCHMARK(BM_2000SphereOverlaps_Grid)->ArgsProduct({{15, 25, 40}, {5, 10, 20}})->Unit(benchmark::kMicrosecond);
// Takes the radius alone, as the cell size is fixed; 25 gives 2.5, the radius the two moving runs
// use.
BENCHMARK(BM_2000SphereOverlaps_OneColumn)->Arg(25)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_2000SphereOverlaps_GridAfterMoving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_2000SphereOverlaps_InterleavedWithMoves)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

// Frame time of a busy battle: 500 animated enemies, 60 towers and 300 particles over a
// tiled field, drawn at 540x960. The OpenGL run needs a display (xvfb-run works); the
// gather-only run measures the work before the GPU without one.
#include "engine/Application.h"
#include "engine/GlRenderer.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Window.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SkyGradient.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

const std::vector<std::string> kEnemies = {"Bloom", "Blossom", "Bomb", "Bud", "DragonFire", "DragonInferno", "HermitKing",
                                           "PoisonBomb", "PracticeDummy", "Shell", "Snake", "SnakeNaga", "Snakelet",
                                           "SnowBomb", "Spike", "SunBlossom", "SunFloraPixie", "SunflowerFairy",
                                           "TargetDummy", "TrainingDummy", "Werewolf", "Wolf", "WolfPup"};
const std::vector<std::string> kTowers = {"MachineGunTower", "RocketTower", "MortarTower", "CatapultTower", "GrenadeLauncherTower",
                                          "FlameThrower", "LaserTower", "IceTower", "TeslaTower"};

struct Counts {
    int enemies = 0, towers = 0, particles = 0, parts = 0;
};

Counts BuildBattle() {
    World::Reset();
    Time::Reset();
    Application::Get().ResetForTests();
    Time::SetFixedFrameTime(1.0f / 60.0f);
    Screen::Set(540, 960);
    Counts n;
    Object::Create("Sky")->AddComponent<SkyGradient>();
    Object::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({48.6f, 57.5f, 0});
    for (int x = -5; x <= 5; ++x) {
        for (int z = -10; z <= 10; ++z) ModelLibrary::Instantiate("GroundTile")->transform().SetPosition({x, 0, z});
    }
    for (int i = 0; i < 60; ++i) {
        Object* t = ModelLibrary::Instantiate(kTowers[static_cast<size_t>(i) % kTowers.size()]);
        t->transform().SetPosition({-5.0f + static_cast<float>(i % 6) * 2.0f, 0, -9.0f + static_cast<float>(i / 6) * 2.0f});
        ++n.towers;
    }
    for (int i = 0; i < 500; ++i) {
        Object* e = ModelLibrary::Instantiate(kEnemies[static_cast<size_t>(i) % kEnemies.size()]);
        e->transform().SetPosition({-5.0f + static_cast<float>(i % 20) * 0.52f, 0, -9.5f + static_cast<float>(i / 20) * 0.8f});
        e->transform().SetLocalScale(glm::vec3(0.6f));
        ++n.enemies;
    }
    for (int i = 0; i < 10; ++i) {
        Object* fx = Object::Create("fx");
        fx->transform().SetPosition({-4.5f + static_cast<float>(i), 0.5f, 0});
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->settings().looping = true;
        ps->settings().startLifetime = {1.0f, 1.0f};
        ps->settings().rateOverTime = 30.0f;
        ps->settings().maxParticles = 30;
        ps->settings().colorOverLifetime = {{0.0f, Color::White()}, {1.0f, Color(1, 0.4f, 0.1f, 0)}};
    }
    Object* cam = Object::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* c = cam->AddComponent<Camera>();
    c->SetOrthographic(true);
    c->SetOrthographicSize(10.5f);
    cam->transform().SetEulerAngles({50, 0, 0});
    cam->transform().SetPosition(-cam->transform().Forward() * 30.0f);
    // Past the spawn clips and a full second of particles.
    for (int i = 0; i < 90; ++i) Application::Get().RunFrame(1.0f / 60.0f);
    for (ParticleSystem* ps : ParticleSystem::ActiveSystems()) n.particles += ps->ParticleCount();
    RenderFrame frame;
    SceneRenderer::BuildFrame(*c, frame);
    n.parts = static_cast<int>(frame.InstanceCount());
    return n;
}

void Report(benchmark::State& state, const Counts& n, size_t batches) {
    state.counters["enemies"] = n.enemies;
    state.counters["towers"] = n.towers;
    state.counters["particles"] = n.particles;
    state.counters["mesh_instances"] = n.parts;
    state.counters["draw_batches"] = static_cast<double>(batches);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BattleFrameOpenGL(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    Screen::Set(540, 960);
    auto window = std::make_unique<Window>(540, 960, "Bench");
    auto renderer = std::make_unique<GlRenderer>();
    Renderer::SetCurrent(renderer.get());
    const Counts n = BuildBattle();
    Screen::Set(window->DrawableWidth(), window->DrawableHeight());
    for (auto _ : state) {
        Application::Get().RunFrame(1.0f / 60.0f); // update, animate, draw, finish
    }
    RenderFrame frame;
    SceneRenderer::BuildFrame(*Camera::Main(), frame);
    Report(state, n, frame.batches.size());
    World::Reset();
    Renderer::SetCurrent(nullptr);
}

void BM_BattleFrameWithoutGpu(benchmark::State& state) {
    NullRenderer renderer;
    renderer.SetCollectFrames(true);
    Renderer::SetCurrent(&renderer);
    const Counts n = BuildBattle();
    for (auto _ : state) Application::Get().RunFrame(1.0f / 60.0f);
    Report(state, n, renderer.LastBatchCount());
    World::Reset();
    Renderer::SetCurrent(nullptr);
}

} // namespace

BENCHMARK(BM_BattleFrameOpenGL)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_BattleFrameWithoutGpu)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();

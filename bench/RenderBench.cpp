// Frame time of a busy battle: 500 animated enemies, 60 towers and 300 particles over a
// tiled field, drawn at 540x960. The OpenGL run needs a display (xvfb-run works); the
// gather-only run measures the work before the GPU without one.
#include "BattleLoad.h"
#include "engine/Application.h"
#include "engine/GlRenderer.h"
#include "engine/Image.h"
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

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Counts {
    int enemies = 0, towers = 0, particles = 0, parts = 0;
    // What the driver shades per frame: every copy of a mesh runs all its vertices and sets up
    // all its triangles (the back faces are thrown out after the vertex work).
    double vertices = 0, triangles = 0;
};

Counts BuildBattle() {
    World::Reset();
    Time::Reset();
    Application::Get().ResetForTests();
    Time::SetFixedFrameTime(1.0f / 60.0f);
    Screen::Set(540, 960);
    Counts n;
    const benchload::Load load = benchload::BuildBattleLoad();
    n.towers = load.towers;
    n.enemies = static_cast<int>(load.enemies.size());
    Camera* c = load.camera;
    // Past the spawn clips and a full second of particles.
    for (int i = 0; i < 90; ++i) Application::Get().RunFrame(1.0f / 60.0f);
    for (ParticleSystem* ps : ParticleSystem::ActiveSystems()) n.particles += ps->ParticleCount();
    RenderFrame frame;
    SceneRenderer::BuildFrame(*c, frame);
    n.parts = static_cast<int>(frame.InstanceCount());
    for (const MeshBatch& b : frame.batches) {
        n.vertices += static_cast<double>(b.mesh->Positions().size() * b.instances.size());
        n.triangles += static_cast<double>(b.mesh->TriangleCount() * b.instances.size());
    }
    return n;
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Report(benchmark::State& state, const Counts& n, size_t batches) {
    state.counters["enemies"] = n.enemies;
    state.counters["towers"] = n.towers;
    state.counters["particles"] = n.particles;
    state.counters["mesh_instances"] = n.parts;
    state.counters["vertices"] = n.vertices;
    state.counters["triangles"] = n.triangles;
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
    // VARNOK_BENCH_SHOT=file.png keeps a picture of the busy frame, to look at what is measured.
    // It is the same frame at every run (the frame after the warm-up), so two builds' pictures
    // can be compared pixel by pixel.
    if (const char* shot = std::getenv("VARNOK_BENCH_SHOT"); shot && *shot) {
        Application::Get().RunFrame(1.0f / 60.0f);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (renderer->ReadPixels(rgba, w, h)) Image::WritePng(shot, rgba, w, h);
    }
    // The driver shades on worker threads too: their time, with the main thread's, is what the
    // frame costs a machine that is busy with other work.
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        Application::Get().RunFrame(1.0f / 60.0f); // update, animate, draw, finish
    }
    state.counters["all_threads_cpu_ms"] =
        (ProcessCpuSeconds() - cpuBefore) * 1000.0 / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    RenderFrame frame;
    SceneRenderer::BuildFrame(*Camera::Main(), frame);
    Report(state, n, frame.batches.size());
    Application::Get().RunFrame(1.0f / 60.0f);
    // As the renderer counted them while drawing (the frame before this one's start).
    Application::Get().RunFrame(1.0f / 60.0f);
    state.counters["draw_calls"] = renderer->LastDrawCalls();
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

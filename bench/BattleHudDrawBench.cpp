// A full battle drawn with its HUD at 540x960: the battle benchmark's load (500 animated
// enemies, 60 towers, particles over a tiled field) under the battle screen's own campaign
// panel (coin and gem counters, wave bar, pause, speed and skill buttons), a health bar over
// every enemy moved each frame as the enemies move theirs, floating damage texts and a
// particle burst into the coin counter.
// Reports the frame time and the draw calls of a frame: the world's instanced batches and the
// UI's draw commands. The OpenGL run needs a display (xvfb-run works).
#include "BattleLoad.h"
#include "app/GameStartup.h"
#include "battle/ui/CampaignLevelPanel.h"
#include "battle/ui/EnemyHealthBar.h"
#include "battle/ui/FloatingUiObjectsController.h"
#include "core/gamesystem/GameSystemConfiguration.h"
#include "core/gamesystem/GameSystemManager.h"
#include "data/config/GameConfiguration.h"
#include "engine/Application.h"
#include "engine/GlRenderer.h"
#include "engine/Image.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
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
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/ResourceIndicatorElementBase.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// What an enemy does with its bar: walks, and moves its bar over itself every late frame.
class BarCarrier : public Component {
public:
    varnok::EnemyHealthBar* bar = nullptr;
    float phase = 0.0f;
    void Update() override {
        phase += Time::DeltaTime();
        glm::vec3 p = transform().Position();
        p.z += std::sin(phase) * Time::DeltaTime() * 0.5f;
        transform().SetPosition(p);
    }
    void LateUpdate() override {
        if (bar) bar->UpdatePosition(transform().Position() + glm::vec3(0.0f, 1.1f, 0.0f));
    }
};

// Takes hits now and then, as enemies under fire do.
class HitTaker : public Component {
public:
    varnok::EnemyHealthBar* bar = nullptr;
    float health = 1.0f;
    float next = 0.0f;
    // Fixed per enemy, so every run (and every build) shows the same bars at the same frame.
    float interval = 0.4f;
    void Update() override {
        next -= Time::DeltaTime();
        if (next > 0.0f || !bar) return;
        next = interval;
        health = health <= 0.15f ? 1.0f : health - 0.1f;
        bar->UpdateHealth(health);
    }
};

int gEnemies = 0;

void BuildBattleWithHud() {
    World::Reset();
    Time::Reset();
    Application::Get().ResetForTests();
    Time::SetFixedFrameTime(1.0f / 60.0f);
    Preferences::SetStore(std::make_shared<MemoryPreferenceStore>());
    varnok::GameSystemManager::ResetForTests();
    varnok::GameStartup::ResetForTests();
    varnok::GameConfiguration::ResetForTests();
    World::Get().Scenes().LoadScene("MainMenu");
    varnok::GameSystemManager::SetConfigurationOverride(
        varnok::GameSystemConfiguration::FromLists({"GameConfiguration", "PlayerDataController"}, {}, {}));
    varnok::GameStartup::OnInitialize();

    const benchload::Load load = benchload::BuildBattleLoad();

    // The HUD: its canvas, the bars' layer lowest, and over it the battle screen itself, the
    // campaign panel as a wave shows it: counters, wave bar, pause, speed, home and skill buttons.
    Object* hud = ui::Widgets::CreateCanvas("BattleHud", nullptr, 0)->gameObject();
    ui::RectTransform* barLayer = ui::Widgets::CreateRect(hud, "EnemyHealthBars");
    barLayer->Stretch();
    varnok::EnemyHealthBar::Build(barLayer->gameObject());
    Object* panel = varnok::CampaignLevelPanel::Build(hud);
    panel->SetActive(true);
    if (Object* cards = panel->FindChild("CardSelectionStageView")) cards->SetActive(false);
    if (Object* battle = panel->FindChild("BattleStageView")) battle->SetActive(true);

    gEnemies = 0;
    for (Object* e : load.enemies) {
        varnok::EnemyHealthBar* healthBar = varnok::EnemyHealthBar::Get();
        e->AddComponent<BarCarrier>()->bar = healthBar;
        auto* hits = e->AddComponent<HitTaker>();
        hits->bar = healthBar;
        hits->interval = 0.4f + static_cast<float>(gEnemies % 7) * 0.1f;
        ++gEnemies;
    }
    for (int i = 0; i < 90; ++i) Application::Get().RunFrame(1.0f / 60.0f);
}

// Keeps the floating texts and a burst going, as a battle does.
void FloatingLoad(int frame) {
    varnok::FloatingUiObjectsController* floating = varnok::FloatingUiObjectsController::Instance();
    if (!floating) return;
    if (frame % 12 == 0) floating->FloatingTextSpawnController().SpawnFriendlyTookDamageText({270.0f, 420.0f, 0.0f}, 12.0f);
    if (frame % 90 == 0) {
        varnok::CoinIndicatorElement* coins = nullptr;
        for (auto* c : FindObjectsOfType<varnok::CoinIndicatorElement>(false)) coins = c;
        if (coins) coins->SpawnParticle(10);
    }
}

int UiDrawCommands(ImDrawData* data) {
    if (!data) return 0;
    int commands = 0;
    for (int i = 0; i < data->CmdListsCount; ++i) commands += data->CmdLists[i]->CmdBuffer.Size;
    return commands;
}

void BM_BattleWithHudOpenGL(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    Screen::Set(540, 960);
    auto window = std::make_unique<Window>(540, 960, "Bench");
    auto renderer = std::make_unique<GlRenderer>();
    Renderer::SetCurrent(renderer.get());
    ui::UISystem::Get().Install();
    ui::UISystem::Get().AttachRenderer(*window);
    BuildBattleWithHud();
    Screen::Set(window->DrawableWidth(), window->DrawableHeight());
    int frame = 0;
    // VARNOK_BENCH_SHOT=file.png keeps a picture of a frame with texts rising and a burst flying
    // (the same frame at every run), so two builds' pictures can be compared pixel by pixel.
    if (const char* shot = std::getenv("VARNOK_BENCH_SHOT"); shot && *shot) {
        for (; frame < 30; ++frame) {
            FloatingLoad(frame);
            Application::Get().RunFrame(1.0f / 60.0f);
        }
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (renderer->ReadPixels(rgba, w, h)) Image::WritePng(shot, rgba, w, h);
    }
    // The driver shades and fills on worker threads as well: with the main thread's time, what a
    // frame costs a machine busy with other work (the wall time under load follows it).
    const std::clock_t cpuBefore = std::clock();
    for (auto _ : state) {
        FloatingLoad(frame++);
        Application::Get().RunFrame(1.0f / 60.0f); // update, animate, draw the world and the HUD
        window->Swap();
    }
    const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["all_threads_cpu_ms"] = static_cast<double>(std::clock() - cpuBefore) * 1000.0 / CLOCKS_PER_SEC / iterations;
    RenderFrame world;
    SceneRenderer::BuildFrame(*Camera::Main(), world);
    // Every copy sets up all of its mesh's triangles; the driver throws out the back faces.
    double triangles = 0;
    for (const MeshBatch& b : world.batches) triangles += static_cast<double>(b.mesh->TriangleCount() * b.instances.size());
    state.counters["world_triangles"] = triangles;
    const int uiCommands = UiDrawCommands(ImGui::GetDrawData());
    state.counters["enemies"] = gEnemies;
    state.counters["health_bars"] = gEnemies;
    state.counters["world_batches"] = static_cast<double>(world.batches.size());
    state.counters["ui_draw_commands"] = uiCommands;
    state.counters["ui_triangles"] = ImGui::GetDrawData() ? ImGui::GetDrawData()->TotalIdxCount / 3 : 0;
    state.counters["draw_calls"] = static_cast<double>(world.batches.size()) + uiCommands;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    ui::UISystem::Get().DetachRenderer();
    World::Reset();
    Renderer::SetCurrent(nullptr);
}

} // namespace

BENCHMARK(BM_BattleWithHudOpenGL)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_MAIN();

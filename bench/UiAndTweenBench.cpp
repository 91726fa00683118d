// How the per-frame costs of tweens and the UI grow with what is on screen.
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_TweenTick(benchmark::State& state) {
    engine::World::Reset();
    std::vector<float> values(static_cast<size_t>(state.range(0)), 0.0f);
    for (auto& v : values) {
        engine::Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f)
            ->SetLoops(engine::Tween::InfiniteLoops, engine::LoopType::Yoyo);
    }
    for (auto _ : state) engine::Tweens::Manager().Tick(0.016f, 0.016f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::World::Reset();
}
BENCHMARK(BM_TweenTick)->Arg(100)->Arg(1000)->Arg(10000);

// A screen of rows, each a rounded panel with a label, like a long shop list.
void BuildRows(int rows) {
    engine::Screen::Set(540, 960);
    auto* canvas = engine::ui::Widgets::CreateCanvas("Canvas");
    for (int i = 0; i < rows; ++i) {
        auto* row = engine::ui::Widgets::CreatePanel(canvas->gameObject(), "Row", {0.2f, 0.3f, 0.5f, 1.0f}, 16, true);
        row->rectTransform()->Place({0.0f, 0.0f}, {10.0f, 10.0f + 4.0f * static_cast<float>(i % 200)}, {520, 60});
        engine::ui::Widgets::CreateLabel(row->gameObject(), "Label", "Tower card <b>Lv. 3</b>", 24, {1, 1, 1, 1});
    }
}

void BM_UIBuildFrame(benchmark::State& state) {
    engine::World::Reset();
    BuildRows(static_cast<int>(state.range(0)));
    engine::ui::UISystem::Get().BuildFrame(); // the fonts are built once, before timing
    for (auto _ : state) benchmark::DoNotOptimize(engine::ui::UISystem::Get().BuildFrame());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::World::Reset();
}
BENCHMARK(BM_UIBuildFrame)->Arg(20)->Arg(200);

void BM_UIHitTest(benchmark::State& state) {
    engine::World::Reset();
    BuildRows(static_cast<int>(state.range(0)));
    std::vector<engine::ui::RaycastResult> hits;
    for (auto _ : state) {
        engine::ui::EventSystem::RaycastAll({270.0f, 300.0f}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    engine::World::Reset();
}
BENCHMARK(BM_UIHitTest)->Arg(20)->Arg(200);

} // namespace

BENCHMARK_MAIN();

// How the per-frame costs of tweens and the UI grow with what is on screen.
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"

#include <benchmark/benchmark.h>

#include <cmath>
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

// A battle's HUD without the GPU: a panel of counters and buttons laid out by groups, and a
// health bar (a back, a tracer and the health) over each enemy, every bar moved each frame as
// the enemies move theirs; what the UI costs the main thread to lay out and draw it.
std::vector<engine::ui::RectTransform*> BuildHud(int barCount) {
    engine::Screen::Set(540, 960);
    auto* canvas = engine::ui::Widgets::CreateCanvas("Hud");
    engine::ui::RectTransform* layer = engine::ui::Widgets::CreateRect(canvas->gameObject(), "Bars");
    layer->Stretch();
    std::vector<engine::ui::RectTransform*> bars;
    for (int i = 0; i < barCount; ++i) {
        auto* back = engine::ui::Widgets::CreatePanel(layer->gameObject(), "Bar", {0.05f, 0.05f, 0.08f, 0.85f}, 0.0f);
        back->rectTransform()->Place({0.0f, 0.0f}, {0.0f, 0.0f}, {54.0f, 9.0f});
        back->rectTransform()->SetPivot({0.5f, 0.5f});
        for (const glm::vec4& colour : {glm::vec4(1.0f, 0.86f, 0.55f, 1.0f), glm::vec4(0.92f, 0.22f, 0.2f, 1.0f)}) {
            auto* strip = engine::ui::Widgets::CreatePanel(back->gameObject(), "Strip", colour, 0.0f);
            strip->rectTransform()->Stretch(1.5f, 1.5f, 1.5f, 1.5f);
            strip->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
            strip->SetFillAmount(0.7f);
        }
        bars.push_back(back->rectTransform());
    }
    // The panel over them: a row of counters and a column of buttons.
    auto* row = engine::ui::Widgets::CreateRect(canvas->gameObject(), "Counters");
    row->Stretch(10, 880, 10, 10);
    row->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>()->spacing = 10;
    auto* column = engine::ui::Widgets::CreateRect(canvas->gameObject(), "Buttons");
    column->Place({1.0f, 0.0f}, {-10.0f, 10.0f}, {90.0f, 300.0f});
    column->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>()->spacing = 8;
    column->gameObject()->AddComponent<engine::ui::ContentSizeFitter>();
    for (int i = 0; i < 3; ++i) {
        auto* counter = engine::ui::Widgets::CreatePanel(row->gameObject(), "Counter", {0.1f, 0.1f, 0.2f, 0.8f}, 20, true);
        engine::ui::Widgets::CreateLabel(counter->gameObject(), "Value", "1250", 28, {1, 1, 1, 1});
        engine::ui::Widgets::CreatePanel(column->gameObject(), "Button", {0.2f, 0.5f, 0.9f, 1.0f}, 16, true);
    }
    engine::ui::UISystem::Get().BuildFrame(); // the fonts are built once, before timing
    return bars;
}

void BM_UIHudWithMovingBars(benchmark::State& state) {
    engine::World::Reset();
    const std::vector<engine::ui::RectTransform*> bars = BuildHud(static_cast<int>(state.range(0)));
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        for (size_t i = 0; i < bars.size(); ++i) {
            const float k = static_cast<float>(i);
            bars[i]->SetAnchoredPosition({20.0f + std::fmod(k * 37.0f, 500.0f) + std::sin(t + k) * 3.0f,
                                          100.0f + std::fmod(k * 53.0f, 760.0f)});
        }
        engine::ui::UISystem::Get().UpdateLayout(); // the input phase's layout
        benchmark::DoNotOptimize(engine::ui::UISystem::Get().BuildFrame());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::World::Reset();
}
BENCHMARK(BM_UIHudWithMovingBars)->Arg(100)->Arg(500);

// The same HUD with its bars still while a picture is made and another goes every frame, as
// card rows, popups and their fades are built and taken down: what the rest of the screen pays.
void BM_UIHudWithPicturesComingAndGoing(benchmark::State& state) {
    engine::World::Reset();
    BuildHud(static_cast<int>(state.range(0)));
    engine::Object* layer =
        engine::ui::Widgets::CreateRect(engine::ui::Canvas::ActiveCanvases().front()->gameObject(), "Cards")->gameObject();
    engine::ui::Image* last = nullptr;
    const uint64_t framesBefore = engine::ui::RectTransform::FramesWorkedOut();
    for (auto _ : state) {
        if (last) engine::Object::Destroy(last->gameObject());
        last = engine::ui::Widgets::CreatePanel(layer, "Card", {0.13f, 0.16f, 0.24f, 1.0f}, 20, true);
        engine::World::Get().FlushDestroyQueue();
        engine::ui::UISystem::Get().UpdateLayout();
        benchmark::DoNotOptimize(engine::ui::UISystem::Get().BuildFrame());
    }
    state.counters["frames_worked_out"] = benchmark::Counter(
        static_cast<double>(engine::ui::RectTransform::FramesWorkedOut() - framesBefore) / static_cast<double>(state.iterations()));
    engine::World::Reset();
}
BENCHMARK(BM_UIHudWithPicturesComingAndGoing)->Arg(500);

} // namespace

BENCHMARK_MAIN();

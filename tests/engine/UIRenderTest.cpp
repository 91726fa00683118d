/*
 * Renders one settings-style page through the real GL renderer and compares a few pixels with the
 * theme. The window is opened first, the UI system is attached to it, and the widgets are built
 * and drawn by ordinary application frames before the pixels are read back. Only the panel and the
 * background are checked by number; the other widgets are there for the saved picture.
 */
#include "engine/Application.h"
#include "engine/GlRenderer.h"
#include "engine/Image.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Window.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/Widgets.h"

#include "support/DrawingWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace engine;
using engine::ui::Canvas;
using engine::ui::RectTransform;
using engine::ui::Slider;
using engine::ui::Text;
using engine::ui::Toggle;
using engine::ui::UISystem;
using engine::ui::UITheme;
using engine::ui::Widgets;
using engine::ui::Button;
using UIImage = engine::ui::Image;

namespace {

struct Pixel {
    int r, g, b;
};

// Rows are counted from the top, four bytes to a pixel, and alpha is dropped. Nothing checks the
// range, so x must be below w and yFromTop below the height.
Pixel At(const std::vector<uint8_t>& rgba, int w, int x, int yFromTop) {
    size_t i = (static_cast<size_t>(yFromTop) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

// Draws a sheet of widgets into a real window and keeps the picture for a look.
TEST(UIRenderTest, WidgetsDrawIntoTheWindow) {
    World::Reset();
    Time::Reset();
    Input::Reset();
    std::string whyNot;
    auto drawing = testsupport::DrawingWindow::Open("ui test", whyNot);
    // A machine that can't open a window skips the test with the reason instead of failing it.
    if (!drawing) GTEST_SKIP() << whyNot;
    // The window and renderer belong to drawing, which must outlive their use here.
    Window* window = &drawing->Window();
    GlRenderer& renderer = drawing->Renderer();
    ASSERT_TRUE(UISystem::Get().AttachRenderer(*window));
    UISystem::Get().Install();

    const UITheme& theme = UITheme::Current();
    Canvas* canvas = Widgets::CreateCanvas("Canvas");
    UIImage* panel = Widgets::CreatePanel(canvas->gameObject(), "Panel", theme.panel, theme.panelRadius, true);
    panel->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {460, 760});
    Text* title = Widgets::CreateLabel(panel->gameObject(), "Title", "Settings <color=#FFC832>★</color>", theme.titleSize,
                                       theme.text, true);
    title->rectTransform()->Place({0.5f, 1.0f}, {0, -30}, {400, 60});
    Text* body = Widgets::CreateLabel(panel->gameObject(), "Body",
                                      "Waves grow <b>stronger</b> every day. Place towers where the path bends.", 26,
                                      theme.mutedText);
    body->rectTransform()->Place({0.5f, 1.0f}, {0, -110}, {400, 100});
    Toggle* music = Widgets::CreateToggle(panel->gameObject(), "Music", "Music", true);
    music->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {0, -250}, {360, 64});
    Slider* slider = Widgets::CreateSlider(panel->gameObject(), "Volume", 0, 1, 0.6f);
    slider->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {0, -340}, {360, 56});
    UIImage* ring = Widgets::CreatePanel(panel->gameObject(), "Cooldown", theme.accent, 0);
    ring->rectTransform()->Place({0.5f, 1.0f}, {-100, -440}, {100, 100});
    ring->SetFillMethod(UIImage::FillMethod::Radial360);
    ring->SetFillAmount(0.7f);
    UIImage* bar = Widgets::CreatePanel(panel->gameObject(), "Health", {0.3f, 0.85f, 0.4f, 1}, 12);
    bar->rectTransform()->Place({0.5f, 1.0f}, {80, -470}, {180, 36});
    bar->SetFillMethod(UIImage::FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    Button* ok = Widgets::CreateButton(panel->gameObject(), "Ok", "Play");
    ok->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0.0f}, {0, 40}, {300, 96});
    // Hung from the canvas, not the panel, and created later, so it draws over the panel's
    // top-right corner. The corner check below uses the top-left one.
    Widgets::CreateIconButton(canvas->gameObject(), "Close", "\xE2\x9C\x96")->gameObject()->GetComponent<RectTransform>()->Place(
        {1, 1}, {-20, -20}, {88, 88});

    for (int i = 0; i < 2; ++i) {
        window->PollEvents();
        Application::Get().RunFrame(0.016f);
    }
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer.ReadPixels(rgba, w, h));
    std::string out = std::string(VARNOK_BINARY_DIR) + "/ui_widgets.png";
    // This is the engine's bitmap class, not the widget aliased as UIImage. A failed write is
    // reported, but the pixel checks still run.
    EXPECT_TRUE(engine::Image::WritePng(out, rgba, w, h));
    // The panel's colour in its middle, the clear colour outside it.
    Pixel inside = At(rgba, w, w / 2, h / 2 + 60);
    // The tolerance of 12 in 255 absorbs the truncating cast and small rendering differences.
    EXPECT_NEAR(inside.r, static_cast<int>(theme.panel.r * 255), 12);
    EXPECT_NEAR(inside.b, static_cast<int>(theme.panel.b * 255), 12);
    Pixel corner = At(rgba, w, 5, h - 5);
    EXPECT_GT(corner.b, 150);
    // The panel's rounded corner leaves its very corner pixel to the background (or its shadow).
    Pixel panelCorner = At(rgba, w, (w - 460) / 2 + 1, (h - 760) / 2 + 1);
    EXPECT_NE(panelCorner.r, inside.r);

    // The UI system lets go of the renderer while the window still exists; drawing is destroyed
    // only when the test returns.
    UISystem::Get().DetachRenderer();
    World::Reset();
    Input::Reset();
}

} // namespace

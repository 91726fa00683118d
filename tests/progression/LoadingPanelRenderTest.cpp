#include "LoadingPanelsFixture.h"

#include "engine/GlRenderer.h"
#include "engine/Image.h"
#include "engine/Screen.h"
#include "engine/Window.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "support/DrawingWindow.h"

using loadingtest::LoadingPanelsTest;

namespace {

struct Rgb {
    int r, g, b;
};

// The loading panel drawn in a real window: the bar shows how many services have reported.
class LoadingPanelRenderTest : public LoadingPanelsTest {
protected:
    void SetUp() override {
        LoadingPanelsTest::SetUp();
        std::string whyNot;
        drawing = testsupport::DrawingWindow::Open("loading panel test", whyNot);
        if (!drawing) GTEST_SKIP() << whyNot;
        window = &drawing->Window();
        engine::ui::UISystem::Get().Install();
        ASSERT_TRUE(engine::ui::UISystem::Get().AttachRenderer(*window));
    }
    void TearDown() override {
        engine::ui::UISystem::Get().DetachRenderer();
        window = nullptr;
        drawing.reset();
        LoadingPanelsTest::TearDown();
    }
    // Runs a frame and keeps what it showed.
    void Shot(const std::string& file) {
        Frame();
        int w = 0, h = 0;
        ASSERT_TRUE(drawing->Renderer().ReadPixels(pixels, w, h));
        ASSERT_EQ(w, 540);
        window->Swap();
        engine::Image::WritePng(std::string(VARNOK_BINARY_DIR) + "/" + file, pixels, w, h);
    }
    Rgb At(int x, int yFromTop) const {
        size_t i = (static_cast<size_t>(yFromTop) * 540 + static_cast<size_t>(x)) * 4;
        return Rgb{pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    static bool Gold(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 120; }

    std::unique_ptr<testsupport::DrawingWindow> drawing;
    engine::Window* window = nullptr;
    std::vector<uint8_t> pixels;
};

TEST_F(LoadingPanelRenderTest, TheBarFillsAsFarAsTheServicesHaveReported) {
    ASSERT_EQ(engine::Screen::Width(), 540);
    BootWithScreens();
    Frames(20);
    Shot("loading_panel_waiting.png");
    const engine::ui::UIRect bar = loadingPanel->_progressIndicator->_fillBarSlider->gameObject()
                                       ->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    ASSERT_GT(bar.Width(), 300.0f);
    const int row = 960 - static_cast<int>(bar.Center().y);
    auto along = [&](float share) { return static_cast<int>(bar.min.x + bar.Width() * share); };
    // Before the start the bar is empty.
    EXPECT_FALSE(Gold(At(along(0.05f), row)));

    Frames(75);
    Shot("loading_panel_progress.png");
    // Five of six (the advertisements are still starting): the bar is gold but for its last
    // sixth, which is the dark track.
    EXPECT_TRUE(Gold(At(along(0.05f), row)));
    EXPECT_TRUE(Gold(At(along(0.78f), row)));
    EXPECT_FALSE(Gold(At(along(0.9f), row)));
    EXPECT_FALSE(Gold(At(along(0.97f), row)));
    // The tip is written in light letters on the card.
    const engine::ui::UIRect tip = loadingPanel->_tipTextArea->rectTransform()->ScreenRect();
    int light = 0;
    for (int y = 960 - static_cast<int>(tip.max.y); y < 960 - static_cast<int>(tip.min.y); ++y) {
        for (int x = static_cast<int>(tip.min.x); x < static_cast<int>(tip.max.x); ++x) {
            Rgb c = At(x, y);
            if (c.r > 200 && c.g > 200 && c.b > 200) ++light;
        }
    }
    EXPECT_GT(light, 200);
}

} // namespace

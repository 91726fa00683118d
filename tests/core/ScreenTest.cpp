/*
 * Plays a demo panel and its popup from a file of scripted touches and checks what is open at
 * chosen frames. Play builds the user interface, runs 160 frames of fixed length and calls back
 * after each one; CheckStory uses the callback to compare the open panel, popup and blocker with
 * what is expected by then. One test runs this without a window. The other draws it, reads back
 * two frames and checks colours at chosen pixels.
 */
#include "DemoFrames.h"

#include "core/gamesystem/GameSystemManager.h"
#include "core/ui/TvkUIController.h"
#include "engine/Application.h"
#include "engine/GlRenderer.h"
#include "engine/Image.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Window.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UISystem.h"
#include "support/DrawingWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace varnok;

namespace {

// Plays the demo screen from its touch script, frame by frame, and checks what a player would
// see at the moments that matter. With a window it also keeps a picture of the open popup.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Time::Reset();
        engine::Input::Reset();
        // The scripted touches, the points checked below and the pixel positions all count on this
        // size.
        engine::Screen::Set(540, 960);
        UITweenAnimations::ResetScreenSize();
    }
    void TearDown() override {
        engine::Time::SetFixedFrameTime(0.0f);
        engine::Input::Reset();
        engine::World::Reset();
        UITweenAnimations::ResetScreenSize();
    }

    void Play(const std::function<void(int frame)>& afterFrame) {
        // A fixed step makes the frame numbers mean the same on a slow machine as on a fast one:
        // frame 60 is one second in, and the 160 frames last about 2.7 seconds.
        engine::Time::SetFixedFrameTime(1.0f / 60.0f);
        engine::ui::UISystem::Get().Install();
        engine::Input::AddSource(engine::ScriptedInput::Load(std::string(VARNOK_FIXTURES_DIR) + "/input/demo_screen.txt"));
        engine::Object* root = engine::Object::Create("GameSystemManagerGO");
        controller = TvkUIController::BuildSkeleton(root);
        TvkUIController::AddFrames(*controller, demo::Frames());
        GameSystemManager::InitializeSystem(*controller);
        ASSERT_EQ(TvkUIController::Instance(), controller);
        controller->OpenPanelWithName("DemoPanel");
        for (int frame = 1; frame <= 160; ++frame) {
            engine::Application::Get().RunFrame(0.0f);
            afterFrame(frame);
        }
    }
    // The script's touches must land on the buttons they mean.
    void CheckScriptPointsHitTheirButtons() {
        // Passing true includes inactive objects, which the popup needs, as it is still closed
        // when this runs.
        auto* panel = controller->gameObject()->GetComponentInChildren<demo::DemoPanel>(true);
        auto* popup = controller->gameObject()->GetComponentInChildren<demo::DemoPopup>(true);
        auto hit = [](engine::ui::Button* b, glm::vec2 topLeftPixels) {
            auto* rt = b->gameObject()->GetComponent<engine::ui::RectTransform>();
            // Touch points count y from the top and the rectangles count it from the bottom, so
            // 622 becomes 960 - 622 = 338.
            return rt->ScreenRect().Contains({topLeftPixels.x, 960.0f - topLeftPixels.y});
        };
        EXPECT_TRUE(hit(panel->openButton, {270, 622}));
        EXPECT_TRUE(hit(popup->collectButton, {270, 626}));
        // This point lies below the popup, 100 pixels above the lower edge, so a touch there is
        // not a touch on the popup.
        EXPECT_FALSE(popup->gameObject()->GetComponent<engine::ui::RectTransform>()->ScreenRect().Contains({270, 860}));
    }
    // What is on show after each frame that the test looks at.
    void CheckStory(int frame) {
        const std::string popup = controller->CurrentPopupKey();
        const bool blocker = controller->popupBackgroundBlocker->gameObject()->ActiveSelf();
        switch (frame) {
        case 25:
            EXPECT_EQ(controller->CurrentPanel()->ContextKey(), "DemoPanel");
            EXPECT_EQ(popup, "");
            CheckScriptPointsHitTheirButtons();
            break;
        case 32: // pressed, not yet released
            EXPECT_EQ(popup, "");
            break;
        // The frames looked at leave time after a touch for the popup's change to finish.
        case 55:
            EXPECT_EQ(popup, "DemoPopup");
            EXPECT_TRUE(blocker);
            break;
        case 85:
            EXPECT_EQ(popup, "");
            EXPECT_FALSE(blocker);
            // A closed popup stays in the object tree and is merely switched off.
            EXPECT_FALSE(controller->gameObject()->GetComponentInChildren<demo::DemoPopup>(true)->gameObject()->ActiveSelf());
            break;
        case 115:
            EXPECT_EQ(popup, "DemoPopup");
            break;
        case 155:
            EXPECT_EQ(popup, "");
            EXPECT_EQ(controller->CurrentPanel()->ContextKey(), "DemoPanel");
            break;
        default:
            break;
        }
    }

    // Set by Play and null before that. The fixture does not delete it.
    TvkUIController* controller = nullptr;
};

TEST_F(ScreenTest, APanelAndItsPopupPlayedHeadlessFromScriptedTouches) {
    Play([this](int frame) { CheckStory(frame); });
}

struct Rgb {
    int r, g, b;
};

TEST_F(ScreenTest, ThePopupOverItsBlockerDrawnInAWindow) {
    std::string whyNot;
    auto drawing = testsupport::DrawingWindow::Open("screen test", whyNot);
    if (!drawing) GTEST_SKIP() << whyNot;
    engine::Window* window = &drawing->Window();
    engine::GlRenderer& renderer = drawing->Renderer();
    // The pixel arithmetic below assumes rows of 540 pixels, which a window with scaled pixels
    // would break.
    ASSERT_EQ(window->DrawableWidth(), 540);
    ASSERT_TRUE(engine::ui::UISystem::Get().AttachRenderer(*window));

    std::map<int, std::vector<uint8_t>> shots;
    Play([&](int frame) {
        CheckStory(frame);
        if (frame == 25 || frame == 55) {
            int w = 0, h = 0;
            // Read before the swap, because the content of the back buffer is undefined
            // afterwards.
            ASSERT_TRUE(renderer.ReadPixels(shots[frame], w, h));
        }
        window->Swap();
    });
    auto at = [&](int frame, int x, int yFromTop) {
        const auto& p = shots[frame];
        // Rows start at the top, with four bytes to a pixel. For x 20 and y 20 the index is (20 *
        // 540 + 20) * 4 = 43280.
        size_t i = (static_cast<size_t>(yFromTop) * 540 + static_cast<size_t>(x)) * 4;
        return Rgb{p[i], p[i + 1], p[i + 2]};
    };
    const std::string out = std::string(VARNOK_BINARY_DIR) + "/screen_demo_popup.png";
    // Written before the colour checks, so the picture is there to look at when one of them fails.
    ASSERT_TRUE(engine::Image::WritePng(out, shots[55], 540, 960));
    engine::Image::WritePng(std::string(VARNOK_BINARY_DIR) + "/screen_demo_panel.png", shots[25], 540, 960);

    // The background beside the card is dimmed by the blocker once the popup is open.
    Rgb before = at(25, 20, 20);
    Rgb after = at(55, 20, 20);
    EXPECT_GT(before.b, 150);
    // At least 40 percent darker: a blue of 200 before must fall below 120.
    EXPECT_LT(after.b, before.b * 6 / 10);
    // The popup's cream panel lies over it, undimmed; its corner is rounded away.
    Rgb cream = at(55, 100, 480);
    EXPECT_GT(cream.r, 230);
    EXPECT_GT(cream.g, 220);
    Rgb corner = at(55, 61, 261);
    EXPECT_LT(corner.r, 200);
    // Text: the popup's dark title letters stand out from the cream around them.
    int dark = 0;
    // Scans 240 pixels of a single row through the title; more than 20 of them must be darker than
    // the cream.
    for (int x = 150; x < 390; ++x) {
        Rgb c = at(55, x, 328);
        if (c.r < 190) ++dark;
    }
    EXPECT_GT(dark, 20);

    // Detached while the window still exists, since `drawing` is destroyed when the test ends.
    engine::ui::UISystem::Get().DetachRenderer();
}

} // namespace

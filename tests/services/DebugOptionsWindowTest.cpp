#include "ServiceTestSupport.h"

#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "services/debug/DebugOptionsWindow.h"
#include "services/inappreview/TvkInAppReviewController.h"

using namespace varnok;
using servicetest::ServiceTest;

namespace {

class DebugOptionsWindowTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        engine::Input::Reset();
        engine::Screen::Set(540, 960);
        engine::ui::UISystem::Get().Install();
        engine::Input::Install();
    }
    void TearDown() override {
        engine::Input::Reset();
        ServiceTest::TearDown();
    }
    // One frame of the game with its UI pass, where the developer windows are drawn.
    void Step() {
        Frame();
        engine::ui::UISystem::Get().BuildFrame();
    }
    // A touch on a drawn button, as a player's finger: there, down, up.
    void Tap(const DebugOptionsWindow& window, const std::string& button) {
        auto it = window.DrawnButtons().find(button);
        ASSERT_NE(it, window.DrawnButtons().end()) << button << " is not drawn";
        const glm::vec2 at{(it->second.minX + it->second.maxX) * 0.5f, 960.0f - (it->second.minY + it->second.maxY) * 0.5f};
        for (auto phase : {engine::PointerPhase::Move, engine::PointerPhase::Down, engine::PointerPhase::Up}) {
            engine::Input::Queue({0, phase, at});
            Step();
        }
        Step();
    }
};

TEST_F(DebugOptionsWindowTest, OnlyTheOptionThatDestroysDataWaitsForItsConfirmation) {
    std::vector<std::string> ran;
    auto option = [&](const char* name, bool confirm) {
        return DebugOptions::Option{"Test", name, [&ran, name] { ran.push_back(name); }, confirm};
    };
    DebugOptionsWindow window({option("Plain", false), option("Wipe", true)});
    EXPECT_TRUE(window.Press("Plain"));
    EXPECT_EQ(ran, std::vector<std::string>{"Plain"});
    EXPECT_FALSE(window.Press("Nothing"));

    EXPECT_TRUE(window.Press("Wipe"));
    EXPECT_EQ(window.PendingConfirmation(), std::optional<std::string>("Wipe"));
    window.Cancel();
    EXPECT_FALSE(window.PendingConfirmation());
    window.Confirm(); // nothing is waiting any more
    EXPECT_EQ(ran.size(), 1u);

    window.Press("Wipe");
    window.Confirm();
    window.Confirm();
    EXPECT_EQ(ran, (std::vector<std::string>{"Plain", "Wipe"}));
}

TEST_F(DebugOptionsWindowTest, TheDrawnPanelRunsOptionsAndAsksBeforeTheReset) {
    auto* reviewController = Place<TvkInAppReviewController>("TvkInAppReviewController");
    reviewController->Initialize();
    reviewController->RequestInAppReview();
    Frames(5);
    engine::Preferences::Store().SetString("PlayerData", "{}");

    DebugOptionsWindow window;
    window.Install(false);
    Step();
    // Every option of the game has its button, in its category.
    for (const auto& o : DebugOptions::Options()) EXPECT_TRUE(window.DrawnButtons().count(o.name)) << o.name;

    Tap(window, "ShowInAppReview");
    Frames(5);
    // Forced from the panel: the store's sheet shows, whatever the automatic count says.
    EXPECT_TRUE(TvkLogged("Starting in app review sequence"));
    EXPECT_EQ(review->SheetsShown(), 1);

    // The reset asks first; cancelling keeps everything.
    Tap(window, "ResetPreferencesAndQuit");
    EXPECT_EQ(window.PendingConfirmation(), std::optional<std::string>("ResetPreferencesAndQuit"));
    EXPECT_FALSE(engine::Application::Get().QuitRequested());
    ASSERT_TRUE(window.DrawnButtons().count("Delete and quit"));
    Tap(window, "Cancel");
    EXPECT_FALSE(window.PendingConfirmation());
    EXPECT_TRUE(engine::Preferences::Store().HasKey("PlayerData"));
    EXPECT_FALSE(engine::Application::Get().QuitRequested());

    Tap(window, "ResetPreferencesAndQuit");
    Tap(window, "Delete and quit");
    EXPECT_FALSE(engine::Preferences::Store().HasKey("PlayerData"));
    EXPECT_FALSE(engine::Preferences::Store().HasKey("tvkInAppReviewControllerShowCountKey"));
    EXPECT_TRUE(engine::Application::Get().QuitRequested());
    window.Uninstall();
}

TEST_F(DebugOptionsWindowTest, WithoutInstallationNothingIsDrawn) {
    DebugOptionsWindow window;
    Step();
    EXPECT_TRUE(window.DrawnButtons().empty());
    window.Install();
    Step();
    Step(); // a new window measures itself, unseen, in its first frame
    // Folded to its title bar at first: no option can be pressed by accident.
    EXPECT_TRUE(window.IsInstalled());
    EXPECT_TRUE(window.DrawnButtons().empty());
    window.Uninstall();
    EXPECT_FALSE(window.IsInstalled());
}

} // namespace

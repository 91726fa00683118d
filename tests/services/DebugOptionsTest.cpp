/*
 * Looks up rows of the developer panel by name in DebugOptions::Options() and runs their actions
 * directly, without the window that draws them. The tests place only the controllers a row needs
 * and then check what the action left behind: preferences, the quit request, logged lines or the
 * open popup.
 */
#include "ServiceTestSupport.h"

#include "core/playerdata/TvkPlayerDataManager.h"
#include "core/ui/TvkPopupBase.h"
#include "core/ui/TvkUIController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "services/analytics/TvkAnalyticsController.h"
#include "services/attribution/TvkAttributionController.h"
#include "services/debug/DebugOptions.h"
#include "services/inappreview/TvkInAppReviewController.h"
#include "services/remoteconfig/TvkRemoteConfigController.h"

using namespace varnok;
using servicetest::ServiceTest;

namespace {

class DebugOptionsTest : public ServiceTest {};

TEST_F(DebugOptionsTest, ResetDeletesEveryKeyAndQuitsSoTheNextLaunchIsAFirstLaunch) {
    auto* review = Place<TvkInAppReviewController>("TvkInAppReviewController");
    review->Initialize();
    review->StartInAppReview();
    auto* attribution = Place<TvkAttributionController>("TvkAttributionController");
    attribution->Initialize();
    engine::Preferences::Store().SetString("PlayerData", "{}");
    ASSERT_EQ(review->TimesShown(), 1);

    const auto options = DebugOptions::Options();
    auto reset = std::find_if(options.begin(), options.end(), [](const auto& o) { return o.name == "ResetPreferencesAndQuit"; });
    ASSERT_NE(reset, options.end());
    EXPECT_EQ(reset->category, "GameCycle");
    EXPECT_TRUE(reset->asksForConfirmation);
    // asksForConfirmation is only data on the row: calling the action runs it at once, so whatever
    // shows the row has to ask first.
    reset->action();

    EXPECT_TRUE(engine::Application::Get().QuitRequested());
    EXPECT_TRUE(std::any_of(engineLog.begin(), engineLog.end(), [](const auto& line) {
        return line.first == engine::Debug::Level::Warning &&
               line.second == "The developer panel's reset deleted every preference, the saved game and the settings included; the game quits.";
    }));
    for (const char* key : {"PlayerData", "tvkInAppReviewControllerShowCountKey", "tvk_first_time_open_date_key"}) {
        EXPECT_FALSE(engine::Preferences::Store().HasKey(key)) << key;
    }
    // The same controller object goes from 1 to 0 without a new start, so no count kept in memory
    // outlives the deletion.
    EXPECT_EQ(review->TimesShown(), 0);
}

TEST_F(DebugOptionsTest, SampleRemoteValueIsLoggedAndOnlyResetAsksFirst) {
    DebugOptions::GetSampleRemoteConfigValue();
    // No remote config controller has been placed yet, and the sample still logs a value, the
    // fallback 1.
    EXPECT_TRUE(TvkLogged("Sample Remote Value Is: 1"));
    Place<TvkAnalyticsController>("TvkAnalyticsController")->Initialize();
    auto* remote = Place<TvkRemoteConfigController>("TvkRemoteConfigController");
    // The server's 1.5 differs from the fallback 1, so the second line can only come from the
    // fetched values.
    remoteConfig->SetServerValues(std::map<std::string, std::string>{{"all_enemies_health_multiplier", "1.5"}});
    remote->Initialize();
    Frames(10);
    DebugOptions::GetSampleRemoteConfigValue();
    EXPECT_TRUE(TvkLogged("Sample Remote Value Is: 1.5"));
    // Comparing the flag with the name checks both directions: the reset must ask, and a row of
    // any other name must not.
    for (const auto& o : DebugOptions::Options()) EXPECT_EQ(o.asksForConfirmation, o.name == "ResetPreferencesAndQuit") << o.name;
}

} // namespace

namespace {

// A popup without content; the test needs only its context key, to compare with the controller's
// current popup.
class RateUsStandIn : public varnok::TvkPopupBase {
public:
    std::string ContextKey() const override { return "RateUsPopup"; }
};

TEST_F(DebugOptionsTest, TheGameRowOpensTheRateUsPopupThroughTheUIController) {
    DebugOptions::ShowInAppReviewPopup(); // no UI controller yet: nothing happens
    engine::Object* holder = engine::Object::Create("UI");
    TvkUIController* ui = TvkUIController::BuildSkeleton(holder);
    engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(ui->_popupManager.Get(), "RateUsPopup");
    rt->gameObject()->AddComponent<RateUsStandIn>();
    GameSystemManager::InitializeSystem(*ui);
    const auto options = DebugOptions::Options();
    auto row = std::find_if(options.begin(), options.end(), [](const auto& o) { return o.name == "ShowInAppReviewPopup"; });
    ASSERT_NE(row, options.end());
    EXPECT_EQ(row->category, "Game");
    row->action();
    EXPECT_EQ(ui->CurrentPopupKey(), "RateUsPopup");
}

} // namespace

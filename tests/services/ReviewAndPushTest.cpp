#include "ServiceTestSupport.h"

#include "services/inappreview/TvkAndroidInAppReviewAdapter.h"
#include "services/inappreview/TvkInAppReviewController.h"
#include "services/notification/TvkNotificationController.h"

using namespace varnok;
using servicetest::ServiceTest;

namespace {

class ReviewTest : public ServiceTest {
protected:
    TvkInAppReviewController* NewRun() {
        // A restart: a fresh controller over the same preference store.
        if (auto* old = TvkInAppReviewController::Instance()) engine::Object::DestroyImmediate(old->gameObject());
        auto* c = Place<TvkInAppReviewController>("TvkInAppReviewController");
        c->Initialize();
        return c;
    }
    // Returns false when no review sheet is open, so a caller that asserts on it also checks that
    // the sheet was there.
    bool ChooseOnSheet(int button) {
        const auto* sheet = platform::OverlayDialogs::FindByTitle(platform::StandInReviewService::DialogTitle);
        return sheet && platform::OverlayDialogs::Choose(sheet->id, button);
    }
};

TEST_F(ReviewTest, ShowCountSurvivesARestartAndStopsTheAutomaticAsk) {
    auto* review = NewRun();
    EXPECT_EQ(review->TimesShown(), 0);
    EXPECT_TRUE(review->CheckIfCanBeAutoAskedToReview());
    review->RequestInAppReview();
    Frames(3);
    EXPECT_EQ(review->Adapter()->Status(), InAppReviewAdapterStatus::InAppReviewReady);
    int completed = 0;
    review->StartInAppReview([&] { ++completed; });
    // The count goes up as soon as the launch starts, before the sheet is answered.
    EXPECT_EQ(review->TimesShown(), 1);
    Frames(2);
    ASSERT_TRUE(ChooseOnSheet(0));
    Frame();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(TvkLogged("In app review dialog displayed"));

    review = NewRun();
    EXPECT_EQ(review->TimesShown(), 1);
    EXPECT_FALSE(review->CheckIfCanBeAutoAskedToReview());
    // The fallback of -1 tells a missing key from a stored count.
    EXPECT_EQ(engine::Preferences::Store().GetInt("tvkInAppReviewControllerShowCountKey", -1), 1);
}

TEST_F(ReviewTest, BeforeTheStartUpReachesReviewNothingIsRequestedOrCounted) {
    // The controller is placed without Initialize, so each call below meets it in the state
    // NotInitialized.
    auto* review = Place<TvkInAppReviewController>("TvkInAppReviewController");
    review->RequestInAppReview();
    review->StartInAppReview();
    review->ForceStartInAppReview();
    EXPECT_EQ(review->TimesShown(), 0);
    EXPECT_EQ(TvkLogCount("In app review cannot be requested. Current status should be Initialized rather than NotInitialized"), 2);
    EXPECT_EQ(this->review->SheetsShown(), 0);
}

TEST_F(ReviewTest, LaunchingWithoutAReviewObjectIsGuardedAndStillCounted) {
    struct Case {
        const char* name;
        bool request;
        platform::ReviewErrorCode requestError;
        int framesBeforeLaunch;
    };
    // With 0 frames before the launch, the request of the second case is still open when the
    // launch comes. The 5 frames of the third let the request fail first.
    const Case cases[] = {
        {"never requested", false, platform::ReviewErrorCode::NoError, 0},
        {"request not finished", true, platform::ReviewErrorCode::NoError, 0},
        {"request failed", true, platform::ReviewErrorCode::ServiceUnavailable, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        review->script.requestError = c.requestError;
        auto* controller = NewRun();
        if (c.request) controller->RequestInAppReview();
        Frames(c.framesBeforeLaunch);
        bool ran = false;
        controller->StartInAppReview([&] { ran = true; });
        Frames(5);
        // Each case expects 1, so the stored count has to start from zero after TearDown and
        // SetUp. The launch is counted although no sheet opens and the completion callback does
        // not run.
        EXPECT_EQ(controller->TimesShown(), 1);
        EXPECT_EQ(review->SheetsShown(), 0);
        EXPECT_FALSE(ran);
        EXPECT_TRUE(TvkLogged("Error in displaying in app review dialog"));
    }
    // This looks at the last case, the one whose request fails.
    EXPECT_TRUE(TvkLogged("An error occured during the in app review request."));
}

TEST_F(ReviewTest, AReviewObjectServesOneLaunchAndForcedLaunchesAreNotCounted) {
    auto* controller = NewRun();
    controller->RequestInAppReview();
    Frames(3);
    controller->ForceStartInAppReview();
    Frame();
    ASSERT_TRUE(ChooseOnSheet(1));
    Frame();
    EXPECT_EQ(controller->TimesShown(), 0);
    EXPECT_EQ(review->SheetsShown(), 1);
    // The object was used up; the status stays ready until the next request.
    EXPECT_EQ(controller->Adapter()->Status(), InAppReviewAdapterStatus::InAppReviewReady);
    // No new request was made, so this launch has no review object: the sheet count stays at 1,
    // while the show count goes from 0 to 1 because this launch is not a forced one.
    controller->StartInAppReview();
    Frames(2);
    EXPECT_EQ(review->SheetsShown(), 1);
    EXPECT_EQ(controller->TimesShown(), 1);
}

class PushTest : public ServiceTest {};

TEST_F(PushTest, ThePromptOpensOnEveryLaunchUntilThePermissionIsGranted) {
    servicetest::TempFolder folder("push");
    // The folder is set once, outside the loop, so the permission stored by one launch is still
    // there for the next.
    platform::DataFolder::Set(folder.Path());
    struct Launch {
        int button; // -1: the prompt must not open
    };
    // Button 1 leaves the permission ungranted, so the second launch asks again. Button 0 grants
    // it, and the third launch must find no prompt.
    const Launch launches[] = {{1}, {0}, {-1}};
    for (const auto& launch : launches) {
        FreshServices();
        // Dialogs left from the launch before are removed, so a prompt found below was opened by
        // this launch.
        platform::OverlayDialogs::Clear();
        auto* controller = Place<TvkNotificationController>("TvkNotificationController");
        controller->_pushServiceProductId = "app-42";
        std::vector<std::string> reports;
        controller->Initialized.Subscribe([&](const std::string& n) { reports.push_back(n); });
        controller->Initialize();
        EXPECT_EQ(reports, std::vector<std::string>{"TvkNotificationController"}); // at once, prompt or not
        EXPECT_EQ(push->ApplicationId(), "app-42");
        const auto* prompt = platform::OverlayDialogs::FindByTitle(platform::StandInPushNotificationService::PromptTitle);
        if (launch.button < 0) {
            EXPECT_EQ(prompt, nullptr);
            EXPECT_TRUE(push->HasPermission());
        } else {
            ASSERT_NE(prompt, nullptr);
            platform::OverlayDialogs::Choose(prompt->id, launch.button);
        }
        // The controller goes while reports is still alive, since its subscription refers to that
        // local. It also makes room for the new controller of the next launch.
        engine::Object::DestroyImmediate(controller->gameObject());
    }
}

} // namespace

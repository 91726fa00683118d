/*
 * Drives the dialog overlay frame by frame and checks that what is drawn follows the queue in
 * OverlayDialogs. A dialog is queued with its buttons and a callback, the view picks it up on the
 * next frame, and a press hands the button index back to that callback. The queue is static state,
 * so the fixture empties it before and after each test. The notification prompt takes the same
 * path, and its answer must still be known to a new service object.
 */
#include "platform/DataFolder.h"
#include "platform/DrawnOverlayDialogs.h"
#include "platform/OverlayDialogs.h"
#include "platform/PushNotificationService.h"
#include "engine/ui/Text.h"
#include "support/GameTestFixture.h"

#include <filesystem>
#include <unistd.h>

namespace {

using platform::DrawnOverlayDialogs;
using platform::OverlayDialogs;

class DrawnOverlayDialogsTest : public testsupport::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        OverlayDialogs::Clear();
        view = DrawnOverlayDialogs::Install();
    }
    void TearDown() override {
        OverlayDialogs::Clear();
        GameTestFixture::TearDown();
    }
    std::string ShownText(const char* child) const {
        engine::Object* o = view->gameObject()->FindChild(child);
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->Value() : std::string("<none>");
    }
    DrawnOverlayDialogs* view = nullptr;
};

TEST_F(DrawnOverlayDialogsTest, TheOldestDialogIsShownAndATapAnswersItsService) {
    std::vector<int> answers;
    uint64_t first = OverlayDialogs::Show("First", "one", {"Yes", "No"}, [&](int b) { answers.push_back(10 + b); });
    uint64_t second = OverlayDialogs::Show("Second", "two", {"OK"}, [&](int b) { answers.push_back(20 + b); });
    EXPECT_EQ(view->ShownId(), 0u); // drawn from the next frame on
    Frames();
    EXPECT_EQ(view->ShownId(), first);
    EXPECT_EQ(ShownText("Title"), "First");
    EXPECT_EQ(ShownText("Message"), "one");

    // The first dialog has buttons 0 and 1, so index 2 is refused and the dialog stays. Index 1
    // then records 10 + 1 = 11.
    EXPECT_FALSE(view->Press(2));
    EXPECT_TRUE(view->Press(1));
    EXPECT_EQ(answers, (std::vector<int>{11}));
    Frames();
    EXPECT_EQ(view->ShownId(), second);
    EXPECT_EQ(ShownText("Title"), "Second");

    // Answered elsewhere: the card goes at once.
    EXPECT_TRUE(OverlayDialogs::Choose(second, 0));
    Frames();
    EXPECT_EQ(view->ShownId(), 0u);
    // With no dialog on screen even index 0 is refused, so the answers stay 11 and 20.
    EXPECT_FALSE(view->Press(0));
    EXPECT_EQ(answers, (std::vector<int>{11, 20}));
}

TEST_F(DrawnOverlayDialogsTest, AllowingTheNotificationPromptKeepsThePermission) {
    auto folder = std::filesystem::temp_directory_path() / ("varnok-dialogs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    platform::DataFolder::Set(folder);
    {
        auto push = std::make_shared<platform::StandInPushNotificationService>();
        push->Initialize("app-id");
        push->RequestPermissionAsync();
        Frames();
        ASSERT_NE(view->ShownId(), 0u);
        EXPECT_EQ(ShownText("Title"), platform::StandInPushNotificationService::PromptTitle);
        EXPECT_TRUE(view->Press(0)); // "Allow"
        Frames();
        EXPECT_TRUE(push->HasPermission());
        EXPECT_EQ(view->ShownId(), 0u);
    }
    // The test has dropped its reference to the first service; this new one must know the
    // permission without prompting again.
    auto nextLaunch = std::make_shared<platform::StandInPushNotificationService>();
    nextLaunch->Initialize("app-id");
    EXPECT_TRUE(nextLaunch->HasPermission());
    platform::DataFolder::Set({});
    std::filesystem::remove_all(folder);
}

} // namespace

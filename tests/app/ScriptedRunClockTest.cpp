// A run at a fixed frame time keeps the time it plays: the game's clock starts at the launch and
// moves on with the frames only, so a touch file meets its energy points, its waits between
// advertisements and a battle's time after the same frames on a busy machine as on a quiet one.
#include "GameRun.h"
#include "progression/ShopFixture.h"

#include "data/playerdata/PlayerData.h"
#include "progression/dailychallenge/DailyChallengeController.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/RandomSource.h"
#include "engine/Preferences.h"
#include "engine/SqlitePreferenceStore.h"
#include "engine/Time.h"
#include "engine/Window.h"
#include "services/ads/TvkAdInterstitialController.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

double RealUnixSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// One frame of the given length, as the application begins it.
void PlayFrames(int count) {
    for (int i = 0; i < count; ++i) engine::Time::BeginFrame(0.0f);
}

class ScriptedRunClockTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::Clock::FollowRealTime();
        engine::Time::SetFixedFrameTime(0.0f);
        engine::Time::Reset();
        engine::Preferences::SetStore(nullptr);
        if (!dir.empty()) fs::remove_all(dir);
    }
    std::string dir;
};

// The game's new save, made as a player's first launch makes it, with the player's energy below its
// maximum and its last point at `lastPoint`.
void SaveWithEnergy(const std::string& dir, int energy, int64_t lastPoint) {
    engine::SqlitePreferenceStore store(fs::path(dir) / "preferences.sqlite3");
    auto save = varnok::PlayerData::FromJsonText(store.GetString("PlayerData", ""));
    varnok::ResourceContainer& wallet = save->Inventory.Currencies();
    wallet.SubtractUnsafe(varnok::Resource(varnok::ResourceType::Energy, wallet[varnok::ResourceType::Energy] - energy));
    save->LastEnergyRegenTimestamp = lastPoint;
    store.SetString("PlayerData", save->ToJsonText());
}

// The energy tick reads the game's clock once a second. The run is held up for 8 s of real time
// after its launch (its touch file comes through a pipe only then, as a slow disk or a busy machine
// would hold it), then plays 2 s: a point due 2 s after the played time must not come however long
// the run took, and one due inside it comes once, stamped in played time.
TEST_F(ScriptedRunClockTest, AnEnergyPointComesWithThePlayedTimeNotWithTheRealOne) {
    constexpr int kIntervalSeconds = 6 * 60; // EnergyConfiguration: one point every 6 minutes
    constexpr int kPlayedSeconds = 2;        // 40 frames of 0.05 s
    constexpr int kHeldUpSeconds = 8;
    struct Case {
        const char* name;
        int dueAfterPlayed; // seconds from the run's end (as played) to the point being due
        int expectedPoints;
    };
    const Case cases[] = {
        {"due just after the played time", 2, 0},
        {"due inside the played time", -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir = gamerun::TempDataDir("played-energy");
        ASSERT_EQ(gamerun::RunGame("--headless --frames 5 --fixed-dt 0.02 --data-dir " + dir, false).exitCode, 0);
        const double launched = RealUnixSeconds();
        // Whole seconds, as the save keeps them: on the late side for a point that must not come.
        const int64_t due = static_cast<int64_t>(c.dueAfterPlayed > 0 ? std::ceil(launched) : std::floor(launched)) + kPlayedSeconds +
                            c.dueAfterPlayed;
        const int64_t lastPoint = due - kIntervalSeconds;
        SaveWithEnergy(dir, 10, lastPoint);
        const std::string pipe = dir + "/touches";
        // The pipe is made before the game starts (only the writer waits aside), so the game
        // always finds it and waits on it.
        const std::string holdUp = "mkfifo " + pipe + " && { (sleep " + std::to_string(kHeldUpSeconds) + "; timeout 60 sh -c \"echo '# no touches' > " +
                                   pipe + "\") >/dev/null 2>&1 & } && ";
        const gamerun::Result run =
            gamerun::RunGame("--headless --frames 40 --fixed-dt 0.05 --input " + pipe + " --data-dir " + dir, false, "", holdUp);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_GE(RealUnixSeconds() - launched, kHeldUpSeconds) << "the run was not held up";

        engine::SqlitePreferenceStore store(fs::path(dir) / "preferences.sqlite3");
        auto save = varnok::PlayerData::FromJsonText(store.GetString("PlayerData", ""));
        EXPECT_EQ(save->Inventory.Currencies()[varnok::ResourceType::Energy], 10 + c.expectedPoints);
        if (c.expectedPoints == 0) {
            EXPECT_EQ(save->LastEnergyRegenTimestamp, lastPoint);
        } else {
            // Stamped when the point came in played time, not seconds later on the real clock.
            EXPECT_GE(save->LastEnergyRegenTimestamp, due - 1);
            EXPECT_LE(save->LastEnergyRegenTimestamp, launched + kPlayedSeconds + 2.5);
        }
        fs::remove_all(dir);
    }
}

// The level end shows an interstitial only when more than 30 s have passed since the last one
// closed; with the clock on the frames those are played seconds, and a real second spent between
// two frames does not count.
TEST_F(ScriptedRunClockTest, TheWaitBetweenInterstitialsIsCountedInPlayedSeconds) {
    engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    engine::Time::Reset();
    engine::Time::SetFixedFrameTime(0.25f);
    engine::Clock::FollowFrames(std::chrono::system_clock::now());
    varnok::TvkAdInterstitialController interstitials;
    interstitials.SetInterstitialWatchTime();

    PlayFrames(116); // 29 s
    std::this_thread::sleep_for(1100ms);
    EXPECT_NEAR(interstitials.SecondsPassedUntilLatestInterstitialWatch(), 29.0, 1e-3);
    PlayFrames(4); // 30 s: not more than 30 yet
    EXPECT_FALSE(interstitials.SecondsPassedUntilLatestInterstitialWatch() > 30.0);
    PlayFrames(1);
    EXPECT_TRUE(interstitials.SecondsPassedUntilLatestInterstitialWatch() > 30.0);

    // Normal play goes by the real clock again.
    engine::Clock::FollowRealTime();
    EXPECT_LT(interstitials.SecondsPassedUntilLatestInterstitialWatch(), 5.0);
}

// A battle's time (the level completion's "Time") stops while the window is in the background; a
// scripted run's window does not take the desktop's focus, so its battles count the same frames.
TEST_F(ScriptedRunClockTest, AScriptedRunsWindowLeavesTheDesktopsFocusOut) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    engine::Application::Get().ResetForTests();
    engine::Window window(64, 64, "focus");
    // What the display itself says about the new window's focus goes by first.
    window.FollowDesktopFocus(false);
    for (int i = 0; i < 10; ++i) {
        window.PollEvents();
        std::this_thread::sleep_for(20ms);
    }
    auto sendFocus = [&](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.windowID = SDL_GetWindowID(window.Handle());
        SDL_PushEvent(&e);
        window.PollEvents();
    };
    sendFocus(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(engine::Application::Get().HasFocus());

    window.FollowDesktopFocus(true);
    sendFocus(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(engine::Application::Get().HasFocus());
    sendFocus(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(engine::Application::Get().HasFocus());
}

// The shop's one-second check starts a new day when the game's clock has passed a UTC midnight. On
// the played clock that is the frame at which the played time passes it, so the day's new deals
// are drawn after the same frames (and from the same draws before them) however long those
// frames took on the machine.
class PlayedShopDayTest : public progressiontest::ShopTest {
protected:
    void TearDown() override {
        engine::Clock::FollowRealTime();
        ShopTest::TearDown();
    }
    // A launch 1.5 s before the midnight after `Midnight` (frames of 0.02 s), run for `frames`
    // frames with `pause` of real time between two of them; the deals when the day turned, and
    // the frame it turned at.
    std::pair<std::vector<varnok::DailyShopItemData>, int> PlayOverMidnight(int frames, std::chrono::milliseconds pause) {
        // A new player each time.
        prefs = std::make_shared<testsupport::RecordingStore>();
        engine::Preferences::SetStore(prefs);
        engine::Time::Reset();
        engine::Time::SetFixedFrameTime(0.02f);
        engine::RandomSource::SetSharedSeed(20260101);
        engine::Clock::SetOverride(std::nullopt);
        engine::Clock::FollowFrames(std::chrono::system_clock::time_point(std::chrono::seconds(Midnight + Day)) - 1500ms);
        StartShop();
        EXPECT_EQ(PlayerData().GetDailyStocks().Timestamp, Midnight);
        int turnedAt = -1;
        for (int frame = 1; frame <= frames && turnedAt < 0; ++frame) {
            if (frame == frames / 2) std::this_thread::sleep_for(pause);
            Frame();
            if (PlayerData().GetDailyStocks().Timestamp == Midnight + Day) turnedAt = frame;
        }
        return {PlayerData().GetDailyStocks().DailyShopStocks, turnedAt};
    }
};

TEST_F(PlayedShopDayTest, TheShopsDayTurnsAtThePlayedMidnightWithTheSameDeals) {
    const auto [quick, quickFrame] = PlayOverMidnight(200, 0ms);
    const auto [slow, slowFrame] = PlayOverMidnight(200, 1600ms);
    // The check runs once a played second: at 1.0 s the clock shows 23:59:59.5, at 2.0 s 00:00:00.5.
    EXPECT_EQ(quickFrame, 100);
    EXPECT_EQ(slowFrame, 100);
    ASSERT_EQ(quick.size(), 6u);
    EXPECT_EQ(quick, slow);
}

// The daily challenge's chance of the day comes back at the played UTC midnight: a scripted run
// that plays over midnight meets it after the same frames however long they took.
class PlayedDailyChallengeDayTest : public progressiontest::ProgressionTest {
protected:
    void TearDown() override {
        engine::Clock::FollowRealTime();
        engine::Time::SetFixedFrameTime(0.0f);
        engine::Time::Reset();
        ProgressionTest::TearDown();
    }
};

TEST_F(PlayedDailyChallengeDayTest, TheDaysChanceComesBackAtThePlayedMidnight) {
    engine::Time::Reset();
    engine::Time::SetFixedFrameTime(0.02f);
    engine::Clock::SetOverride(std::nullopt);
    engine::Clock::FollowFrames(std::chrono::system_clock::time_point(std::chrono::seconds(Midnight + Day)) - 1500ms);
    Launch({}, {"DailyChallengeController"});
    varnok::DailyChallengeController* daily = varnok::DailyChallengeController::Instance();
    ASSERT_NE(daily, nullptr);
    ASSERT_TRUE(daily->HasDailyChallengeChances());
    daily->StartDailyChallenge();
    EXPECT_FALSE(daily->HasDailyChallengeChances());
    int backAt = -1;
    for (int frame = 1; frame <= 200 && backAt < 0; ++frame) {
        if (frame == 40) std::this_thread::sleep_for(1600ms);
        PlayFrames(1);
        if (daily->HasDailyChallengeChances()) backAt = frame;
    }
    // 1.5 s of frames of 0.02 s; the pause of real time on the way moved nothing.
    EXPECT_NEAR(backAt, 75, 1);
    EXPECT_EQ(Saved()->DailyChallengeData, (varnok::DailyChallengePlayData{Midnight + Day, 0}));
}

} // namespace

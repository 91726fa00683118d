#pragma once

// The game launched under a virtual display and played by a touch file from the fixtures at 60
// frames a second, with a data folder of its own and the last frame kept as a picture.

#include "GameRun.h"

#include "battle/tutorial/TutorialController.h"
#include "engine/SqlitePreferenceStore.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gamerun {

class TouchedRunTest : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        dir = TempDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        png = dir + "-frame.png";
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        std::filesystem::remove(png);
    }
    // Plays the touch file for `frames` frames and reads the last one; empty when the run failed.
    Picture Play(const std::string& touches, int frames) { return Play(touches, frames, dir, png); }
    static Picture Play(const std::string& touches, int frames, const std::string& dataDir, const std::string& shot) {
        const Result r = RunGame("--frames " + std::to_string(frames) + " --fixed-dt 0.0166667 --input " + std::string(VARNOK_FIXTURES_DIR) +
                                     "/input/" + touches + " --screenshot " + shot + " --data-dir " + dataDir,
                                 true);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        Picture picture = LoadPicture(shot);
        EXPECT_EQ(picture.width, 540);
        return picture;
    }
    static std::unique_ptr<engine::SqlitePreferenceStore> Store(const std::string& dataDir) {
        return std::make_unique<engine::SqlitePreferenceStore>(std::filesystem::path(dataDir) / "preferences.sqlite3");
    }
    std::unique_ptr<engine::SqlitePreferenceStore> Store() const { return Store(dir); }
    // The game's own new save in the test's data folder, with every lesson the game marks once it
    // is done marked (the skill lesson and the tower unlock never are), or with every lesson
    // marked when `markEveryLesson` is set.
    void NewSaveWithEveryLessonDone(bool markEveryLesson = false) const {
        ASSERT_EQ(RunGame("--headless --frames 5 --fixed-dt 0.02 --data-dir " + dir, false).exitCode, 0);
        using varnok::TutorialController;
        auto store = Store();
        for (int i = 0; i < TutorialController::TutorialCount; ++i) {
            const auto lesson = static_cast<TutorialController::Tutorial>(i);
            const bool neverMarked = lesson == TutorialController::Tutorial::UseSkillTutorial || lesson == TutorialController::Tutorial::UnlockTowerTutorial;
            if (neverMarked && !markEveryLesson) continue;
            store->SetInt(TutorialController::BuildTutorialKeyFor(lesson), 1);
        }
    }
    // A new save whose Forest battle was left after its second cleared wave, its record first
    // changed by `edit` when one is given; returns that record.
    static Json SaveLeftForestBattle(const std::string& dataDir, const std::function<void(Json&)>& edit = {}) {
        EXPECT_EQ(RunGame("--headless --frames 5 --fixed-dt 0.02 --data-dir " + dataDir, false).exitCode, 0);
        Json forest;
        std::ifstream(std::filesystem::path(VARNOK_FIXTURES_DIR) / "input" / "forest_after_wave_two.json") >> forest;
        if (edit) edit(forest);
        auto store = Store(dataDir);
        Json save = Json::parse(store->GetString("PlayerData", "{}"));
        save["worldToPlay"] = "Forest";
        save["unfinishedLevelData"] = forest;
        store->SetString("PlayerData", save.dump());
        return forest;
    }

    // The save of this data folder holds the daily challenge kept after its nineteenth spawned
    // wave, fought with the machine gun and the catapult, today's chance used when it was
    // entered; returns the save as written.
    Json HoldDailyChallengeAtItsLastWave() const {
        auto store = Store();
        Json save = Json::parse(store->GetString("PlayerData", "{}"));
        std::ifstream(std::filesystem::path(VARNOK_FIXTURES_DIR) / "input" / "daily_challenge_last_wave.json") >> save["unfinishedLevelData"];
        save["worldToPlay"] = "DailyChallenge";
        save["dailyChallengeData"] = {{"utc00", std::time(nullptr) / 86400 * 86400}, {"playCount", 1}};
        store->SetString("PlayerData", save.dump());
        store->SetString("DailyChallangeSlots", R"([{"slot":0,"buildingId":{"value":"MachineGunTower"}},{"slot":1,"buildingId":{"value":"CatapultTower"}}])");
        return save;
    }

    std::string dir, png;
};

// A touched run at 15 frames a second whose pictures of chosen frames are kept in a folder of the
// test, or in the folder VARNOK_JOURNEY_SHOTS names, which is then left for a person to look at.
class PicturedRunTest : public TouchedRunTest {
protected:
    void SetUp() override {
        TouchedRunTest::SetUp();
        if (IsSkipped()) return;
        shots.Open(dir + "-shots");
    }
    void TearDown() override {
        shots.Close();
        TouchedRunTest::TearDown();
    }

    std::string ShotPath(const std::string& name) const { return shots.PathOf(name); }
    Picture Shot(const std::string& name) const { return shots.Load(name); }

    // One launch at 15 frames a second on the test's data folder, played by a touch file of the
    // fixtures: the pictures of the frames asked for on the way, and the last one as "<launch>-end".
    void Launch(const std::string& launch, const std::string& touches, int frames, const std::vector<std::pair<int, std::string>>& pictures) {
        std::string args = "--fixed-dt 0.066 --frames " + std::to_string(frames) + " --input " + VARNOK_FIXTURES_DIR + "/input/" + touches +
                           " --data-dir " + dir + " --screenshot " + ShotPath(launch + "-end");
        for (const auto& [frame, name] : pictures) args += " --screenshot-at " + std::to_string(frame) + " " + ShotPath(name);
        const Result run = RunGame(args, true);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        for (const auto& [frame, name] : pictures) ASSERT_EQ(Shot(name).height, 960) << name;
    }

    ShotFolder shots;
};

} // namespace gamerun

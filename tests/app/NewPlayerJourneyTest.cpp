// A new player's first launches, played by touch under a virtual display: the loading panel, the
// tutorial battle through every lesson (the first tower, the path, moving the tower, a skill)
// to its victory popup, and the next launch's main menu, where the first menu lesson is waiting.
// The same touch file cut short at each lesson gives the picture of that lesson: a run at a
// fixed frame time plays the same way every time.
#include "GameRun.h"

#include "battle/tutorial/TutorialController.h"
#include "engine/SqlitePreferenceStore.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using varnok::TutorialController;
using T = TutorialController::Tutorial;

// The lesson text box's yellow outline, at the top edge of its usual high place.
bool LessonTextShown(const gamerun::Picture& pic) {
    const unsigned char* p = pic.At(270, 257);
    return p[0] > 200 && p[1] > 180 && p[2] < 140;
}

class NewPlayerJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        dir = gamerun::TempDataDir("new-player");
    }
    void TearDown() override {
        for (const std::string& d : dirs) fs::remove_all(d);
        for (const std::string& f : files) fs::remove(f);
    }
    // The touch file played for `frames` frames on the data folder `data`; the last frame is kept.
    // The battle is played at 15 frames a second, which halves the frames to draw.
    gamerun::Result Play(const std::string& data, int frames, const std::string& png,
                         const std::string& touches = "new_player_tutorial_battle.txt", const char* frameTime = "0.066") {
        dirs.push_back(data);
        files.push_back(png);
        return gamerun::RunGame(std::string("--fixed-dt ") + frameTime + " --frames " + std::to_string(frames) + " --input " + std::string(VARNOK_FIXTURES_DIR) +
                                    "/input/" + touches + " --screenshot " + png + " --data-dir " + data,
                                true);
    }
    std::vector<T> Marks() const {
        engine::SqlitePreferenceStore store(fs::path(dir) / "preferences.sqlite3");
        std::vector<T> marks;
        for (int i = 0; i < TutorialController::TutorialCount; ++i) {
            if (store.HasKey(TutorialController::BuildTutorialKeyFor(static_cast<T>(i)))) marks.push_back(static_cast<T>(i));
        }
        return marks;
    }
    std::string Text(const std::string& file) const {
        std::ifstream in(fs::path(dir) / file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string dir;
    std::vector<std::string> dirs, files;
};

struct Moment {
    const char* name;
    int frames;       // where the touch file stands (15 frames a second)
    bool lessonText;  // whether the lesson text box shows
};

// Each lesson as the player meets it: the touch file cut short there, on a fresh folder each.
class NewPlayerLessonPicturesTest : public NewPlayerJourneyTest, public ::testing::WithParamInterface<std::vector<Moment>> {};

TEST_P(NewPlayerLessonPicturesTest, EachLessonShowsItsHandAndText) {
    std::vector<std::future<gamerun::Result>> runs;
    std::vector<std::string> pngs;
    for (const Moment& m : GetParam()) {
        pngs.push_back(dir + "-" + m.name + ".png");
        runs.push_back(std::async(std::launch::async, [this, m, png = pngs.back()] { return Play(dir + "-" + m.name, m.frames, png); }));
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const Moment& m = GetParam()[i];
        const gamerun::Result r = runs[i].get();
        EXPECT_EQ(r.exitCode, 0) << m.name << "\n" << r.output;
        const gamerun::Picture pic = gamerun::LoadPicture(pngs[i]);
        ASSERT_EQ(pic.height, 960) << m.name;
        EXPECT_EQ(LessonTextShown(pic), m.lessonText) << m.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    TutorialBattle, NewPlayerLessonPicturesTest,
    ::testing::Values(
        std::vector<Moment>{
            {"loading", 15, false},      // the loading panel
            {"tower-card", 125, true},   // "Tap a tower card to build a new one", the hand on the tower card
            {"place-path", 500, true},  // the piece dragged to the path's end: "Tap 'Place' to set the path"
            {"lift-tower", 750, true},  // the row hidden, "Tap your tower to lift it", the hand above the tower pointing down
            {"move-tower", 785, true},  // "Drag to move turrets", the hand dragging to the lesson's square
        },
        std::vector<Moment>{
            {"use-skill", 1636, false},  // the lightning on the lesson's square, the hand on Use; no text
        }),
    [](const ::testing::TestParamInfo<std::vector<Moment>>& info) { return info.param.size() > 1 ? "BuildPathMove" : "UseSkill"; });

TEST_F(NewPlayerJourneyTest, TheTutorialBattleIsPlayedThroughEveryLessonToVictoryAndTheMenuLessonsBegin) {
    // The first launch: the whole tutorial battle, ending on its victory popup.
    const std::string victoryPng = dir + "-victory.png";
    const gamerun::Result battle = Play(dir, 1760, victoryPng);
    ASSERT_EQ(battle.exitCode, 0) << battle.output;
    const gamerun::Picture victory = gamerun::LoadPicture(victoryPng);
    ASSERT_EQ(victory.height, 960);
    const unsigned char* banner = victory.At(270, 136);
    EXPECT_TRUE(banner[1] > 150 && banner[0] < 120 && banner[2] < 140) << "the green Tutorial Cleared! banner";

    // The level was won, its waves all reached, and its end wrote the battle's three marks.
    EXPECT_NE(Text("analytics-events.jsonl").find("LevelCompletion_Success"), std::string::npos);
    {
        engine::SqlitePreferenceStore store(fs::path(dir) / "preferences.sqlite3");
        const auto save = nlohmann::json::parse(store.GetString("PlayerData", "{}"));
        int reached = 0;
        for (const auto& level : save.value("levelProgresses", nlohmann::json::array())) {
            if (level.value("levelName", "") == "Tutorial") reached = level.value("maxReachedWave", 0);
        }
        EXPECT_GE(reached, 5);
    }
    EXPECT_EQ(Marks(), (std::vector<T>{T::PlacePathTutorial, T::PlaceTowerTutorial, T::ReplaceTurretTutorial}));
    // The skill lesson leaves no mark; every lesson found what it points at.
    EXPECT_EQ(Text("varnok.log").find("skipped"), std::string::npos) << Text("varnok.log");
    EXPECT_EQ(Text("varnok.log").find("target is gone"), std::string::npos) << Text("varnok.log");

    // The next launch opens the main menu (the prompt answered once more), and its first lesson
    // points at the perks tab.
    const std::string menuPng = dir + "-menu.png";
    const gamerun::Result menuLaunch = Play(dir, 330, menuPng, "refuse_notifications.txt", "0.033");
    ASSERT_EQ(menuLaunch.exitCode, 0) << menuLaunch.output;
    const gamerun::Picture menu = gamerun::LoadPicture(menuPng);
    ASSERT_EQ(menu.height, 960);
    EXPECT_TRUE(LessonTextShown(menu));
}

} // namespace

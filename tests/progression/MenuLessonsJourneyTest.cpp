// A new player's way through the menu lessons under a virtual display: the real program from an
// empty data folder, a save as the tutorial battle leaves it, and touches where the pointing hand
// shows, over three launches. The lessons go on where they were each time the game starts again.
#include "app/GameRun.h"
#include "battle/tutorial/TutorialController.h"
#include "engine/SqlitePreferenceStore.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using varnok::TutorialController;
using T = TutorialController::Tutorial;

struct Tap {
    int x, y;          // pixels from the window's top-left corner
    float wait = 1.0f; // seconds after the tap before
};

// The lesson text box's yellow outline.
bool Yellow(const gamerun::Picture& pic, int x, int yFromTop) {
    const unsigned char* p = pic.At(x, yFromTop);
    return p[0] > 200 && p[1] > 180 && p[2] < 140;
}

class MenuLessonsJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        dir = gamerun::TempDataDir("menu-lessons");
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        for (const std::string& f : files) std::filesystem::remove(f);
    }

    // One launch: the notification prompt (asked at every launch) refused once the menu is up,
    // then the taps; the last frame is written to a picture after `tail` seconds more.
    gamerun::Picture Launch(const std::string& name, const std::vector<Tap>& taps, float tail = 1.5f) {
        const std::string input = dir + "-" + name + ".txt", png = dir + "-" + name + ".png";
        files.push_back(input);
        files.push_back(png);
        std::ofstream script(input);
        float at = 9.0f;
        std::vector<Tap> all{{371, 460}};
        all.insert(all.end(), taps.begin(), taps.end());
        for (const Tap& tap : all) {
            at += tap.wait;
            script << at << "s 0 down " << tap.x << " " << tap.y << "\n" << at + 0.1f << "s 0 up " << tap.x << " " << tap.y << "\n";
        }
        script.close();
        const int frames = static_cast<int>((at + tail) / 0.033f);
        gamerun::Result run = gamerun::RunGame("--fixed-dt 0.033 --frames " + std::to_string(frames) + " --input " + input +
                                                   " --screenshot " + png + " --data-dir " + dir,
                                               true);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return gamerun::LoadPicture(png);
    }
    std::vector<T> Marks() const {
        engine::SqlitePreferenceStore store(std::filesystem::path(dir) / "preferences.sqlite3");
        std::vector<T> marks;
        for (int i = 0; i < TutorialController::TutorialCount; ++i) {
            if (store.HasKey(TutorialController::BuildTutorialKeyFor(static_cast<T>(i)))) marks.push_back(static_cast<T>(i));
        }
        return marks;
    }
    std::string GameLog() const {
        std::ifstream in(dir + "/varnok.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string dir;
    std::vector<std::string> files;
};

TEST_F(MenuLessonsJourneyTest, TheHandLeadsThroughPerkUpgradeChestDeckAndPlayAcrossRestarts) {
    // A first launch makes the data folder; then the save of a player whose tutorial battle is
    // over: the battle's three marks, a few worlds and cards, no menu lesson yet.
    gamerun::Result first = gamerun::RunGame("--headless --frames 5 --data-dir " + dir, false);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::ifstream in(std::string(VARNOK_FIXTURES_DIR) + "/menu/menu_save.json");
    json save = json::parse(in);
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    save["lastIdleRewardClaimTimestamp"] = now;
    save["lastEnergyRegenTimestamp"] = now;
    const std::string saveFile = dir + "-save.json";
    files.push_back(saveFile);
    std::ofstream(saveFile) << save.dump();
    const std::string write = std::string(VARNOK_BINARY_DIR) + "/leveldata save write " + saveFile + " --data-dir " + dir + " > /dev/null";
    ASSERT_EQ(std::system(write.c_str()), 0);
    {
        engine::SqlitePreferenceStore store(std::filesystem::path(dir) / "preferences.sqlite3");
        for (T t : {T::PlacePathTutorial, T::PlaceTowerTutorial, T::ReplaceTurretTutorial}) store.SetInt(TutorialController::BuildTutorialKeyFor(t), 1);
    }

    // First launch: the perks tab, the perk, Unlock; the
    // inventory tab, the machine-gun card, its Upgrade, the popup's Upgrade. The game ends while
    // the hand shows the shop for the chest.
    const gamerun::Picture perkAndUpgrade = Launch("perk-upgrade", {{352, 820}, {150, 668}, {158, 571}, {473, 820}, {105, 230},
                                                                     {104, 411}, {390, 820}});
    EXPECT_EQ(Marks(), (std::vector<T>{T::PlacePathTutorial, T::PlaceTowerTutorial, T::UnlockPerkTutorial, T::ReplaceTurretTutorial,
                                       T::UpgradeTowerTutorial}));
    ASSERT_EQ(perkAndUpgrade.height, 960);
    // The lesson text stands high, clear of the tab bar the hand points at.
    EXPECT_TRUE(Yellow(perkAndUpgrade, 270, 257));

    // Second launch goes on at the chest: the shop tab, the crate's key button once the shop has
    // scrolled to it, and once the earnings popup has closed by itself the inventory tab, the
    // tower in reserve and its Add.
    const gamerun::Picture chestAndDeck = Launch("chest-deck", {{66, 820}, {104, 445, 2.0f}, {473, 820, 3.0f}, {104, 430, 2.0f}, {104, 637, 2.0f}});
    const std::vector<T> afterDeck = Marks();
    EXPECT_NE(std::find(afterDeck.begin(), afterDeck.end(), T::OpenChest), afterDeck.end());
    EXPECT_NE(std::find(afterDeck.begin(), afterDeck.end(), T::AddTowerToDeckTutorial), afterDeck.end());
    EXPECT_EQ(std::find(afterDeck.begin(), afterDeck.end(), T::PlayLevelTutorial), afterDeck.end());
    ASSERT_EQ(chestAndDeck.height, 960);

    // Third launch: the map tab and its start button; every lesson is then done.
    Launch("play", {{210, 820}, {270, 492, 2.0f}}, 4.0f);
    EXPECT_EQ(Marks().size(), 8u);
    // Every lesson found what it points at.
    EXPECT_EQ(GameLog().find("skipped"), std::string::npos) << GameLog();
}

} // namespace

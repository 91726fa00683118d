// The battle's coin counter played by touch under a virtual display: a daily challenge won at its
// last kill, whose coins still hop and fly when the win pays the run's coins, ends its counter on
// the coins the game saved. The figure is read against the same counter in the next launch, which
// resumes a battle and so shows the saved coins as they are.
#include "TouchedRun.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace gamerun;

class CoinCounterByTouchTest : public PicturedRunTest {
protected:
    Json Save() const { return Json::parse(Store()->GetString("PlayerData", "{}")); }

    // The bright strokes of the coin counter's figure at the top left, taken against the
    // brightest of them so that a popup's shade over the counter changes nothing.
    static std::vector<bool> Figure(const Picture& p) {
        constexpr int left = 80, top = 22, right = 190, bottom = 68;
        int brightest = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) brightest = std::max(brightest, static_cast<int>(*std::min_element(p.At(x, y), p.At(x, y) + 3)));
        std::vector<bool> strokes;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) strokes.push_back(*std::min_element(p.At(x, y), p.At(x, y) + 3) > brightest * 0.6);
        return strokes;
    }
};

TEST_F(CoinCounterByTouchTest, ADailyChallengeWonWithItsLastCoinsInTheAirEndsItsCounterOnTheSavedCoins) {
    NewSaveWithEveryLessonDone();
    if (HasFatalFailure()) return;
    {
        // The tutorial battle won, so the game opens on the main menu.
        Json save = Save();
        save["levelProgresses"] = {{{"levelName", "Tutorial"}, {"maxReachedWave", 6}}};
        Store()->SetString("PlayerData", save.dump());
    }
    HoldDailyChallengeAtItsLastWave();
    const int before = Save()["inventory"]["_currencies"].value("Coin", 0);
    // Its last kill ends the level while that enemy's coins still hop; the victory popup then
    // stands over the battle with the counter above it, before its Main Menu is touched.
    Launch("won", "daily_challenge_last_wave_won.txt", 755, {});
    if (HasFatalFailure()) return;
    const Json won = Save();
    ASSERT_FALSE(won["unfinishedLevelData"].value("isValid", true)) << "the challenge was won";
    const int saved = won["inventory"]["_currencies"].value("Coin", 0);
    EXPECT_GT(saved, before + 40) << "the coins kept with the challenge and those of the resumed run";

    // The next launch resumes the challenge kept again: its counter shows the saved coins.
    HoldDailyChallengeAtItsLastWave();
    Launch("resumed", "menu_resume_continue.txt", 236, {});
    if (HasFatalFailure()) return;
    ASSERT_EQ(Save()["inventory"]["_currencies"].value("Coin", 0), saved);

    const std::vector<bool> shown = Figure(Shot("won-end")), reference = Figure(Shot("resumed-end"));
    int strokes = 0, differing = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        strokes += reference[i] ? 1 : 0;
        differing += shown[i] != reference[i] ? 1 : 0;
    }
    EXPECT_GT(strokes, 300) << "the figure of " << saved << " coins";
    // The same figure at the same place: only the edges of its strokes may fall either way.
    EXPECT_LT(differing, strokes / 10) << "the won battle's counter shows " << saved << " coins";
}

} // namespace

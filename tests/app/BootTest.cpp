#include "GameRun.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

using gamerun::Result;
using gamerun::RunGame;
using gamerun::TempDataDir;

using gamerun::Picture;

// The loading bar's gold fill.
bool Gold(const Picture& pic, int x, int yFromTop) {
    const unsigned char* p = pic.At(x, yFromTop);
    return p[0] > 200 && p[1] > 150 && p[2] < 120;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<nlohmann::json> JsonLines(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return lines;
}

// Where the loading panel's bar is in the 540x960 window: 412 px of fill from x 68, on the
// row 825 px from the top.
constexpr int BarRow = 825;
int AlongBar(float share) { return 68 + static_cast<int>(412.0f * share); }

class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        dir = TempDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        png = dir + "-shot.png";
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        std::filesystem::remove(png);
    }
    Picture RunAndShoot(int frames, bool dev = true) {
        // The services take as long as on a phone, so the bar is seen to fill.
        Result r = RunGame("--frames " + std::to_string(frames) + " --fixed-dt 0.02 --phone-delays" + (dev ? " --dev" : "") +
                               " --screenshot " + png + " --data-dir " + dir,
                           true);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        Picture pic = gamerun::LoadPicture(png);
        EXPECT_EQ(pic.width, 540);
        EXPECT_EQ(pic.height, 960);
        return pic;
    }
    std::string dir, png;
};

TEST_F(BootTest, TheDebugPanelIsThereOnlyInADeveloperRun) {
    auto brightness = [](const Picture& pic, int x, int y) {
        const unsigned char* p = &pic.rgb[(static_cast<size_t>(y) * pic.width + x) * 3];
        return p[0] + p[1] + p[2];
    };
    Picture player = RunAndShoot(20, false);
    Picture developer = RunAndShoot(20, true);
    ASSERT_FALSE(player.rgb.empty());
    ASSERT_FALSE(developer.rgb.empty());
    // The panel's folded title bar lies over the top-left corner, and nowhere else.
    EXPECT_NE(brightness(player, 200, 18), brightness(developer, 200, 18));
    EXPECT_EQ(brightness(player, 400, 18), brightness(developer, 400, 18));
    EXPECT_EQ(brightness(player, 200, 60), brightness(developer, 200, 60));
}

TEST_F(BootTest, AtThreeSecondsTheLoadingPanelShowsTheServicesProgress) {
    Picture pic = RunAndShoot(150);
    ASSERT_FALSE(pic.rgb.empty());
    // Five of the six services have reported; the advertisements are still starting, so the
    // last sixth of the bar is empty.
    EXPECT_TRUE(Gold(pic, AlongBar(0.05f), BarRow));
    EXPECT_TRUE(Gold(pic, AlongBar(0.8f), BarRow));
    EXPECT_FALSE(Gold(pic, AlongBar(0.88f), BarRow));
    EXPECT_FALSE(Gold(pic, AlongBar(0.97f), BarRow));
    const std::string log = ReadFile(dir + "/varnok.log");
    EXPECT_NE(log.find("Sdk Initialization: TvkInAppPurchaseController initialized at"), std::string::npos) << log;
    EXPECT_EQ(log.find("Sdk Initialization: TvkAdController initialized at"), std::string::npos) << log;

    // The fresh data folder holds what analytics sent in this run, one JSON object a line.
    auto events = JsonLines(dir + "/analytics-events.jsonl");
    auto progression = JsonLines(dir + "/analytics-progression.jsonl");
    ASSERT_FALSE(events.empty());
    ASSERT_FALSE(progression.empty());
    EXPECT_EQ(events.front().value("event", ""), "FetchedRemoteInAcceptableTrials");
    EXPECT_EQ(progression.front().value("design", ""), "RemoteConfig:Overall:FetchedRemoteInAcceptableTrials");
}

TEST_F(BootTest, AfterTheStartUpThePanelHasHandedOverToTheBattle) {
    Picture pic = RunAndShoot(600);
    ASSERT_FALSE(pic.rgb.empty());
    // The progress bar has gone with its panel.
    for (float share : {0.05f, 0.3f, 0.6f}) EXPECT_FALSE(Gold(pic, AlongBar(share), BarRow)) << share;
    const std::string log = ReadFile(dir + "/varnok.log");
    const auto started = log.find("Sdk Initialization: Started sdk initialization process at: 1");
    const auto ended = log.find("Initialization process ended with sdks managed to initialize: true");
    EXPECT_NE(started, std::string::npos) << log;
    EXPECT_NE(ended, std::string::npos) << log;
    EXPECT_LT(started, ended);
}

TEST(HeadlessBootTest, WithoutAWindowTheStartUpRunsAndAnalyticsReachTheDataFolder) {
    const std::string dir = TempDataDir("headless-boot");
    Result r = RunGame("--headless --frames 450 --fixed-dt 0.02 --dev --data-dir " + dir, false);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::string log = ReadFile(dir + "/varnok.log");
    EXPECT_NE(log.find("Sdk Initialization: TvkRemoteConfigController initialized at"), std::string::npos) << log;
    EXPECT_NE(log.find("Initialization process ended"), std::string::npos) << log;
    EXPECT_FALSE(JsonLines(dir + "/analytics-events.jsonl").empty());
    std::filesystem::remove_all(dir);
}

} // namespace

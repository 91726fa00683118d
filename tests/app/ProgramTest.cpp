/*
 * Launches the built game as a separate process with different command lines and judges it from
 * outside, by its exit code, its printed output and the files it leaves behind. Each run that
 * should succeed gets a data folder of its own, which is deleted once its log, preferences or
 * pictures have been checked. The windowed tests skip themselves when DISPLAY is not set, while
 * the headless and refusal tests run anywhere.
 */
#include "GameRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

using gamerun::Result;
using gamerun::RunGame;
using gamerun::TempDataDir;

TEST(ProgramTest, HeadlessRunsTheRequestedFramesAndKeepsItsDataInTheDataFolder) {
    std::string dir = TempDataDir("headless");
    // 120 frames of 0.02 s make 2.4 s of game time, however long the run really takes.
    Result r = RunGame("--headless --frames 120 --fixed-dt 0.02 --data-dir " + dir, false);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir + "/preferences.sqlite3"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/varnok.log"));
    std::filesystem::remove_all(dir);
}

TEST(ProgramTest, WithoutADisplayItSaysHowToRunInsteadOfCrashing) {
    // Neither --headless nor a display is given, so the run must end with code 2 and name both
    // ways out.
    Result r = RunGame("--frames 3 --data-dir " + TempDataDir("nodisplay"), false);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("xvfb-run"), std::string::npos) << r.output;
}

TEST(ProgramTest, BadFlagsAreRefusedWithTheUsage) {
    // The bad flag goes last on the command line, so a bare "--frames" really has no value after
    // it and "--screenshot-at 5" has no path. Frame 0 is refused too.
    for (const char* bad : {"--frames zero", "--fixed-dt -1", "--bogus", "--frames", "--screenshot-at 0 a.png", "--screenshot-at 5"}) {
        Result r = RunGame(std::string("--headless ") + bad, false);
        EXPECT_EQ(r.exitCode, 2) << bad;
        // A run without a display also exits with 2, so the usage text is what shows that the flag
        // was refused.
        EXPECT_NE(r.output.find("Usage: varnok"), std::string::npos) << bad;
    }
}

TEST(ProgramTest, AWindowedRunWritesAScreenshot) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    std::string dir = TempDataDir("shot");
    // The picture lies beside the data folder, not in it, so removing the folder leaves it and it
    // needs its own removal.
    std::string png = dir + "-frame.png";
    Result r = RunGame("--frames 30 --fixed-dt 0.02 --screenshot " + png + " --data-dir " + dir, true);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    ASSERT_TRUE(std::filesystem::exists(png));
    // A PNG of the portrait window, not an empty file.
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
    FILE* f = std::fopen(png.c_str(), "rb");
    unsigned char head[24] = {};
    ASSERT_EQ(std::fread(head, 1, sizeof head, f), sizeof head);
    std::fclose(f);
    EXPECT_EQ(head[1], 'P');
    // A PNG starts with an 8-byte signature, then the header chunk's length and type (8 bytes),
    // then width and height as big-endian 32-bit numbers at bytes 16 and 20. A width of 540 is
    // stored as 0, 0, 2, 28: 2 * 256 + 28.
    const unsigned width = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
    const unsigned height = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
    EXPECT_EQ(width, 540u);
    EXPECT_EQ(height, 960u);
    std::filesystem::remove_all(dir);
    std::filesystem::remove(png);
}

// Pictures of frames on the way, besides the last one, so one run shows each moment it passes.
TEST(ProgramTest, AWindowedRunWritesTheFramesAskedForOnTheWay) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    const std::string dir = TempDataDir("shots"), early = dir + "-early.png", later = dir + "-later.png", last = dir + "-last.png";
    // Frame 90 lies past the 40 frames played, so its picture must never appear.
    Result r = RunGame("--frames 40 --fixed-dt 0.02 --screenshot-at 2 " + early + " --screenshot-at 30 " + later + " --screenshot-at 90 " +
                           dir + "-never.png --screenshot " + last + " --data-dir " + dir,
                       true);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    for (const std::string& png : {early, later, last}) {
        EXPECT_EQ(gamerun::LoadPicture(png).height, 960) << png;
        std::filesystem::remove(png);
    }
    // A frame the run never reaches writes nothing.
    EXPECT_FALSE(std::filesystem::exists(dir + "-never.png"));
    std::filesystem::remove_all(dir);
}

// The sound device is opened once the first frame is on screen; a machine without one still
// reaches its first screen, plays on in silence and says so in the log, once, after the line of
// the first frame, whose stages follow the launch: the game starts up before its window opens.
TEST(ProgramTest, AWindowedRunWithoutASoundDeviceReachesItsFirstScreenInSilence) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    const std::string dir = TempDataDir("silent");
    // SDL has no driver of this name, so opening the device fails even on a machine that has
    // sound.
    Result r = RunGame("--frames 20 --fixed-dt 0.02 --data-dir " + dir, true, "SDL_AUDIODRIVER=no-such-driver");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dir + "/varnok.log");
    // The extra parentheses keep this from being read as a function declaration.
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::regex firstFrame("The first frame was on screen [0-9]+ ms after launch \\(program load [0-9]+ ms, data folder [0-9]+ ms, "
                                "input and UI [0-9]+ ms, game start-up [0-9]+ ms, window [0-9]+ ms, "
                                "UI drawing [0-9]+ ms, first frame [0-9]+ ms, swap [0-9]+ ms\\)\\.\n");
    std::smatch line;
    ASSERT_TRUE(std::regex_search(log, line, firstFrame)) << log;
    const std::string silence = "warning: Sound is off: no audio device could be opened (";
    const size_t warned = log.find(silence);
    ASSERT_NE(warned, std::string::npos) << log;
    // Both numbers are offsets into the same log text, so the larger one was written later.
    EXPECT_GT(warned, static_cast<size_t>(line.position(0))) << log;
    // Searching from one past the first hit finds only a second warning.
    EXPECT_EQ(log.find(silence, warned + 1), std::string::npos) << log;
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    std::filesystem::remove_all(dir);
}

} // namespace

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Result {
    int exitCode;
    std::string output;
};

// Runs the built game with a clean environment for the display and returns what it printed.
Result RunGame(const std::string& args, bool withDisplay) {
    std::string cmd = std::string(withDisplay ? "" : "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + VARNOK_BINARY_DIR +
                      "/varnok " + args + " 2>&1";
    Result r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string TempDataDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("varnok-app-") + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

TEST(ProgramTest, HeadlessRunsTheRequestedFramesAndKeepsItsDataInTheDataFolder) {
    std::string dir = TempDataDir("headless");
    Result r = RunGame("--headless --frames 120 --fixed-dt 0.02 --data-dir " + dir, false);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir + "/preferences.sqlite3"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/varnok.log"));
    std::filesystem::remove_all(dir);
}

TEST(ProgramTest, WithoutADisplayItSaysHowToRunInsteadOfCrashing) {
    Result r = RunGame("--frames 3 --data-dir " + TempDataDir("nodisplay"), false);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("xvfb-run"), std::string::npos) << r.output;
}

TEST(ProgramTest, BadFlagsAreRefusedWithTheUsage) {
    for (const char* bad : {"--frames zero", "--fixed-dt -1", "--bogus", "--frames"}) {
        Result r = RunGame(std::string("--headless ") + bad, false);
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_NE(r.output.find("Usage: varnok"), std::string::npos) << bad;
    }
}

TEST(ProgramTest, AWindowedRunWritesAScreenshot) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    std::string dir = TempDataDir("shot");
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
    const unsigned width = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
    const unsigned height = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
    EXPECT_EQ(width, 540u);
    EXPECT_EQ(height, 960u);
    std::filesystem::remove_all(dir);
    std::filesystem::remove(png);
}

} // namespace

// The lesson text of the tutorial battle pulses, swelling to a tenth larger and back; at its
// largest the text must still stand inside its box, not run over the box's yellow outline. The
// longest lessons fill the box's width, so every frame of one whole pulse of "Tap 'Place' to build
// the tower" is looked at.
#include "GameRun.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class LessonTextByTouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        dir = gamerun::TempDataDir("lesson-text");
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Shot(int frame) const { return dir + "/frame-" + std::to_string(frame) + ".png"; }
    std::string dir;
};

TEST_F(LessonTextByTouchTest, ThePulsingLessonTextStaysInsideItsBoxAtItsLargest) {
    // The Place lesson shows from about frame 134 until Place is tapped at frame 150; the pulse
    // takes 1.5 s, 23 frames at 15 frames a second, there and back.
    constexpr int First = 136, Last = 149;
    std::string args = std::string("--fixed-dt 0.066 --frames 150 --input ") + VARNOK_FIXTURES_DIR +
                       "/input/new_player_first_launch.txt --data-dir " + dir + "/data";
    for (int f = First; f <= Last; ++f) args += " --screenshot-at " + std::to_string(f) + " " + Shot(f);
    const gamerun::Result run = gamerun::RunGame(args, true);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The box: 470 by 112 pixels in the middle of the 540-pixel width, its top at 255, a 3-pixel
    // outline. The text is white.
    constexpr int Left = 35, Right = 505, Top = 255, Bottom = 367, Outline = 3;
    int widest = 0, shown = 0;
    for (int f = First; f <= Last; ++f) {
        const gamerun::Picture pic = gamerun::LoadPicture(Shot(f));
        ASSERT_EQ(pic.height, 960) << f;
        const unsigned char* outline = pic.At(270, Top + 1);
        if (!(outline[0] > 200 && outline[1] > 180 && outline[2] < 140)) continue; // no lesson box in this frame
        ++shown;
        int from = pic.width, to = -1;
        for (int y = Top + Outline; y < Bottom - Outline; ++y) {
            for (int x = Left - 10; x <= Right + 10; ++x) {
                const unsigned char* p = pic.At(x, y);
                if (p[0] > 230 && p[1] > 230 && p[2] > 230) {
                    from = std::min(from, x);
                    to = std::max(to, x);
                }
            }
        }
        ASSERT_LE(from, to) << "frame " << f << ": the lesson's text";
        widest = std::max(widest, to - from + 1);
        EXPECT_GE(from, Left + Outline) << "frame " << f << ": the text runs over the box's left edge";
        EXPECT_LE(to, Right - Outline - 1) << "frame " << f << ": the text runs over the box's right edge";
    }
    EXPECT_GE(shown, 12) << "the lesson was shown through the pulse";
    EXPECT_GT(widest, 300) << "a long text, which fills most of the box's width";
}

} // namespace

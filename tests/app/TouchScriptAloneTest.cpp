// A run played from a touch file is played by that file alone: the desktop's own pointer, moved
// over the game's window by someone else (another window opening or closing under it does the
// same), must not reach the game. Otherwise a held scripted touch jumps to wherever the pointer
// is, at a moment that depends on how fast the machine is, and a tap turns into a drag.
#include "GameRun.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Moves the display's pointer to and fro over the middle of the screen, where the game's window
// stands, until stopped; from a thread of its own with a video connection of its own.
class PointerOverTheWindow {
public:
    PointerOverTheWindow()
        : _mover([this] {
              if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
              SDL_Rect screen{0, 0, 1280, 1024};
              SDL_GetDisplayBounds(0, &screen);
              const int cx = screen.x + screen.w / 2, cy = screen.y + screen.h / 2;
              for (int i = 0; !_stop; ++i) {
                  SDL_WarpMouseGlobal(cx - 200 + (i * 37) % 400, cy - 300 + (i * 53) % 600);
                  ++_moves;
                  SDL_Delay(10);
              }
              SDL_QuitSubSystem(SDL_INIT_VIDEO);
          }) {}
    ~PointerOverTheWindow() { Stop(); }
    int Stop() {
        _stop = true;
        if (_mover.joinable()) _mover.join();
        return _moves;
    }

private:
    std::atomic<bool> _stop{false};
    std::atomic<int> _moves{0};
    std::thread _mover;
};

class TouchScriptAloneTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        dir = gamerun::TempDataDir("touch-script-alone");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The new player's first launch up to the path piece placed at the path's end: taps on a
    // card, on Place, a drag of the piece. Returns the pictures of the chosen frames.
    std::vector<gamerun::Picture> Play(const std::string& name) {
        const std::string data = dir + "/" + name;
        fs::remove_all(data);
        std::string args = std::string("--fixed-dt 0.066 --frames 560 --input ") + VARNOK_FIXTURES_DIR +
                           "/input/new_player_first_launch.txt --data-dir " + data;
        for (int frame : Frames) args += " --screenshot-at " + std::to_string(frame) + " " + Shot(name, frame);
        const gamerun::Result run = gamerun::RunGame(args, true);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::vector<gamerun::Picture> pictures;
        for (int frame : Frames) pictures.push_back(gamerun::LoadPicture(Shot(name, frame)));
        return pictures;
    }
    std::string Shot(const std::string& name, int frame) const { return dir + "/" + name + "-" + std::to_string(frame) + ".png"; }

    // The tower card tapped, Place tapped, the path piece being dragged, and its Place lesson.
    static constexpr int Frames[] = {146, 300, 480, 500, 540};
    std::string dir;
};

TEST_F(TouchScriptAloneTest, ARunPlaysTheSameWhileTheDesktopPointerMovesOverItsWindow) {
    const std::vector<gamerun::Picture> quiet = Play("quiet");
    if (HasFailure()) return;
    std::vector<gamerun::Picture> disturbed;
    int moves = 0;
    {
        PointerOverTheWindow pointer;
        disturbed = Play("disturbed");
        moves = pointer.Stop();
    }
    ASSERT_GT(moves, 100) << "the pointer was moved over the window while the game ran";
    for (size_t i = 0; i < quiet.size(); ++i) {
        ASSERT_EQ(quiet[i].height, 960) << "frame " << Frames[i];
        ASSERT_EQ(disturbed[i].height, 960) << "frame " << Frames[i];
        EXPECT_TRUE(quiet[i].rgb == disturbed[i].rgb) << "frame " << Frames[i] << " differs with the pointer moving";
    }
}

} // namespace

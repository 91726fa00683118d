/*
 * Checks pointer input from single queued events up to whole touch scripts. Most tests queue
 * events, call BeginFrame to turn them into that frame's state, and then read the down, held and
 * up answers. Input sources feed the same queue from inside BeginFrame, and a parsed ScriptedInput
 * is one such source, played here through full application frames. Input, Time, World and Screen
 * are static state shared by the tests, so the fixture resets them around each one.
 */
#include "engine/Application.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "support/Allocations.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Time::Reset();
        Input::Reset();
        // The height matters to the script test, which expects positions turned over against 960.
        Screen::Set(540, 960);
    }
    void TearDown() override {
        Input::Reset();
        // The script test fixes the frame time at 0.1 s; zero is put back so that this does not
        // carry over into later tests.
        Time::SetFixedFrameTime(0.0f);
    }
    // One pointer's three answers in a frame. The defaulted comparison covers all of them, so a
    // single EXPECT_EQ also catches a flag that is set when it should not be.
    struct Seen {
        bool down, held, up;
        bool operator==(const Seen&) const = default;
    };
    static Seen Of(int id) { return {Input::GetPointerDown(id), Input::GetPointer(id), Input::GetPointerUp(id)}; }
};

// Down and up each last one frame, while held runs from the press until the frame of the release,
// where it is already false.
TEST_F(InputTest, PressHoldAndReleaseAcrossFrames) {
    Input::Queue({0, PointerPhase::Down, {10, 20}});
    Input::BeginFrame();
    EXPECT_EQ(Of(0), (Seen{true, true, false}));
    EXPECT_EQ(Input::PointerPosition(0), glm::vec2(10, 20));
    Input::Queue({0, PointerPhase::Move, {15, 25}});
    Input::BeginFrame();
    EXPECT_EQ(Of(0), (Seen{false, true, false}));
    EXPECT_EQ(Input::PointerPosition(0), glm::vec2(15, 25));
    Input::Queue({0, PointerPhase::Up, {16, 26}});
    Input::BeginFrame();
    EXPECT_EQ(Of(0), (Seen{false, false, true}));
    EXPECT_EQ(Input::TouchCount(), 0);
    // A frame without events clears the up flag but keeps the last position, so the place of a
    // release can still be read afterwards.
    Input::BeginFrame();
    EXPECT_EQ(Of(0), (Seen{false, false, false}));
    EXPECT_EQ(Input::PointerPosition(0), glm::vec2(16, 26));
}

// Held is false even in the frame of the press, so code that polls only GetPointer would miss such
// a quick tap.
TEST_F(InputTest, ATapInsideOneFrameIsPressedAndReleasedThere) {
    Input::Queue({0, PointerPhase::Down, {1, 1}});
    Input::Queue({0, PointerPhase::Up, {1, 1}});
    Input::BeginFrame();
    EXPECT_EQ(Of(0), (Seen{true, false, true}));
}

// One set of flags cannot show a release followed by a new press, so the frame ends at the
// release. The second BeginFrame delivers the waiting press, with its own position, though nothing
// more was queued.
TEST_F(InputTest, APressAfterAReleaseInTheSameFrameWaitsForTheNextFrame) {
    Input::Queue({0, PointerPhase::Down, {1, 1}});
    Input::BeginFrame();
    Input::Queue({0, PointerPhase::Up, {1, 1}});
    Input::Queue({0, PointerPhase::Down, {5, 5}});
    Input::BeginFrame();
    EXPECT_EQ(Of(0), (Seen{false, false, true}));
    Input::BeginFrame();
    EXPECT_EQ(Of(0), (Seen{true, true, false}));
    EXPECT_EQ(Input::PointerPosition(0), glm::vec2(5, 5));
}

// Touches are read every frame of a battle: once the queues have their room, reading them,
// feeding them from a source and holding a press back for the next frame allocate nothing.
TEST_F(InputTest, ReadingTouchesFrameAfterFrameAllocatesNothing) {
    // Repeats a cycle of four frames: a press, a move, then two frames that each release and press
    // again. Pointer 1 gets moves without ever being pressed, so that path is measured too.
    struct Finger : InputSource {
        int frame = 0;
        void Feed() override {
            const glm::vec2 at{float(frame % 50), 10.0f};
            switch (frame++ % 4) {
            case 0: Input::Queue({0, PointerPhase::Down, at}); break;
            case 1: Input::Queue({0, PointerPhase::Move, at}); break;
            default:
                Input::Queue({0, PointerPhase::Up, at});
                Input::Queue({0, PointerPhase::Down, at}); // held back to the next frame
                Input::Queue({1, PointerPhase::Move, at});
                break;
            }
        }
    };
    auto finger = std::make_shared<Finger>();
    Input::AddSource(finger);
    // Eight frames are two whole cycles, so each kind of frame has run, and the queues have grown,
    // before allocations are counted.
    for (int i = 0; i < 8; ++i) Input::BeginFrame();
    EXPECT_EQ(allocations::During([] {
                  for (int i = 0; i < 200; ++i) Input::BeginFrame();
              }),
              0);
    // 8 warm-up frames and 200 measured ones: each BeginFrame asks the source exactly once.
    EXPECT_EQ(finger->frame, 208);
    EXPECT_TRUE(Input::GetPointer(0) || Input::GetPointerUp(0));
}

TEST_F(InputTest, SeveralPointersAndTheMultiTouchSwitch) {
    Input::Queue({0, PointerPhase::Down, {1, 1}});
    Input::Queue({1, PointerPhase::Down, {2, 2}});
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_TRUE(Input::GetPointer(1));

    // Clears the two presses above, so the count of 1 below can come only from the new ones.
    Input::Reset();
    Input::SetMultiTouchEnabled(false);
    Input::Queue({0, PointerPhase::Down, {1, 1}});
    Input::Queue({1, PointerPhase::Down, {2, 2}});
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_FALSE(Input::GetPointer(1));
    // Out-of-range pointers are ignored rather than trusted.
    Input::Queue({Input::MaxPointers, PointerPhase::Down, {0, 0}});
    EXPECT_FALSE(Input::GetPointer(Input::MaxPointers));
}

TEST_F(InputTest, ScriptLinesAreReadWithCommentsAndBothKindsOfMoment) {
    auto entries = ScriptedInput::Parse("# a tap\n\nf3 0 down 10 20\r\n  0.25s 1 move 1.5 2\nf9 0 up 10 20\n", "t.txt");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].byFrame);
    EXPECT_EQ(entries[0].frame, 3);
    EXPECT_EQ(entries[0].phase, PointerPhase::Down);
    EXPECT_EQ(entries[0].position, glm::vec2(10, 20));
    EXPECT_FALSE(entries[1].byFrame);
    EXPECT_DOUBLE_EQ(entries[1].seconds, 0.25);
    EXPECT_EQ(entries[1].pointerId, 1);
    EXPECT_EQ(entries[1].line, 4);
    EXPECT_EQ(entries[2].phase, PointerPhase::Up);
}

TEST_F(InputTest, BrokenScriptLinesNameTheFileAndLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    // The huge values fail in different ways. A frame of 14 digits can be read as a number and is
    // then over the limit, while one of 20 digits does not fit 64 bits and gets the message for a
    // malformed frame. Likewise 1e39 is beyond the largest float, about 3.4e38, so it is refused
    // as a position.
    const Case cases[] = {
        {"f1 0 down 10", "s.txt:2: expected WHEN POINTER PHASE X Y, found 4 fields"},
        {"f0 0 down 1 1", "s.txt:2: bad frame \"f0\" (f1 is the first)"},
        {"12 0 down 1 1", "s.txt:2: bad moment \"12\": a frame such as f12 or seconds such as 1.5s"},
        {"-1s 0 down 1 1", "s.txt:2: bad time \"-1s\" (seconds, such as 1.5s)"},
        {"f1 10 down 1 1", "s.txt:2: bad pointer \"10\" (0 to 9)"},
        {"f1 0 press 1 1", "s.txt:2: bad phase \"press\" (down, move or up)"},
        {"f1 0 down x 1", "s.txt:2: bad position \"x 1\" (pixels from the top-left corner)"},
        // Beyond reason: they would never come, or turn into an infinite place on screen.
        {"f99999999999999 0 down 1 1", "s.txt:2: bad frame \"f99999999999999\" (at most f100000000)"},
        {"f99999999999999999999 0 down 1 1", "s.txt:2: bad frame \"f99999999999999999999\" (f1 is the first)"},
        {"1e30s 0 down 1 1", "s.txt:2: bad time \"1e30s\" (at most 1000000s)"},
        {"nans 0 down 1 1", "s.txt:2: bad time \"nans\" (seconds, such as 1.5s)"},
        {"f1 0 down 1e39 1", "s.txt:2: bad position \"1e39 1\" (pixels from the top-left corner)"},
        {"f1 0 down 5 inf", "s.txt:2: bad position \"5 inf\" (pixels from the top-left corner)"},
        {"f1 0 down nan 5", "s.txt:2: bad position \"nan 5\" (pixels from the top-left corner)"},
    };
    for (const auto& c : cases) {
        try {
            // A good line goes first, so the expected "s.txt:2" proves that lines are counted and
            // that the error belongs to the second one.
            ScriptedInput::Parse(std::string("f1 0 down 1 1\n") + c.line + "\n", "s.txt");
            ADD_FAILURE() << "no error for " << c.line;
        } catch (const InputScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_THROW(ScriptedInput::Load("/nonexistent/touches.txt"), InputScriptError);
    // On Linux a file stream can open a folder without an error, so this case is checked apart
    // from the missing path above.
    const auto folder = std::filesystem::temp_directory_path() / "varnok-touches-folder";
    std::filesystem::create_directories(folder);
    try {
        ScriptedInput::Load(folder);
        ADD_FAILURE() << "a folder was read as a touch script";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(std::string(e.what()), folder.string() + ": is a folder, not a touch script");
    }
    std::filesystem::remove_all(folder);
}

TEST_F(InputTest, ScriptPlaysItsEventsWhenTheirFrameOrTimeComes) {
    // RunFrame is given 0 below, so the clock moves by this fixed step: frame 4 is at 0.4 s and
    // frame 5 at 0.5 s.
    Time::SetFixedFrameTime(0.1f);
    // BeginFrame is not called by hand in this test; once installed, input advances as the
    // application runs its frames.
    Input::Install();
    auto script = std::make_shared<ScriptedInput>(ScriptedInput::Parse("f2 0 down 100 60\n"
                                                                       "0.45s 0 move 110 60\n"
                                                                       "f6 0 up 120 60\n",
                                                                       "t"));
    Input::AddSource(script);
    std::vector<Seen> seen;
    std::vector<glm::vec2> where;
    for (int i = 0; i < 7; ++i) {
        Application::Get().RunFrame(0.0f);
        seen.push_back(Of(0));
        where.push_back(Input::PointerPosition(0));
    }
    // Script frames count from 1 and the vectors from 0, so seen[1] is the frame of the "f2" press
    // and seen[5] that of the "f6" release.
    EXPECT_EQ(seen[0], (Seen{false, false, false}));
    EXPECT_EQ(seen[1], (Seen{true, true, false}));
    EXPECT_EQ(seen[3], (Seen{false, true, false}));
    EXPECT_EQ(where[3], glm::vec2(100, 900)); // from the top: 960 - 60
    EXPECT_EQ(where[4], glm::vec2(110, 900)); // frame 5 is the first past 0.45 s
    EXPECT_EQ(seen[5], (Seen{false, false, true}));
    // Holds once the last entry has been played, here in frame 6 of the 7 run.
    EXPECT_TRUE(script->Finished());
}

} // namespace

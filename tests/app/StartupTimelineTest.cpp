#include "app/StartupTimeline.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using varnok::StartupTimeline;
using namespace std::chrono_literals;

// Read while this test program was being loaded, before any test ran.
const StartupTimeline::Clock::time_point kLoaded = StartupTimeline::Clock::now();

// A launch is timed from the process's start as the system keeps it, on the clock the stages
// are timed with: the start lies before anything the program did, and not long before.
TEST(StartupTimelineTest, TheProcessStartIsOnTheSteadyClockJustBeforeTheProgramRan) {
    const auto start = StartupTimeline::ProcessStart();
    EXPECT_LE(start, kLoaded);
    EXPECT_GT(start, kLoaded - 30s);
}

} // namespace

/*
 * Checks the two ways of putting work on the main thread: Run, which waits for a frame when called
 * from another thread, and RunAfter, which counts frame time. Pending work is static state, so the
 * fixture resets it on both sides of each test.
 */
#include "platform/MainThread.h"
#include "support/GameTestFixture.h"

#include <atomic>
#include <thread>

namespace platformtest {

class MainThreadTest : public testsupport::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        platform::MainThread::Reset();
    }
    void TearDown() override {
        platform::MainThread::Reset();
        GameTestFixture::TearDown();
    }
};

TEST_F(MainThreadTest, WorkFromAnotherThreadWaitsForTheNextFrameAndRunsOnTheMainThread) {
    std::vector<bool> ranOnMain;
    std::atomic<bool> posted{false};
    std::thread worker([&] {
        EXPECT_FALSE(platform::MainThread::IsMainThread());
        platform::MainThread::Run([&] { ranOnMain.push_back(platform::MainThread::IsMainThread()); });
        posted = true;
    });
    // Joined before any frame runs, so the empty list below shows that the work was queued and not
    // run on the worker.
    worker.join();
    ASSERT_TRUE(posted);
    EXPECT_TRUE(ranOnMain.empty());
    Frames(1);
    EXPECT_EQ(ranOnMain, std::vector<bool>{true});

    // On the main thread nothing is deferred.
    platform::MainThread::Run([&] { ranOnMain.push_back(true); });
    EXPECT_EQ(ranOnMain.size(), 2u);
}

TEST_F(MainThreadTest, DelaysCountUnscaledFrameTimeAndSkipOwnersThatAreGone) {
    std::vector<std::string> ran;
    auto owner = std::make_shared<int>(0);
    platform::MainThread::RunAfter(1.0, [&] { ran.push_back("1s"); });
    platform::MainThread::RunAfter(0.0, [&] { ran.push_back("next"); });
    platform::MainThread::RunAfter(0.5, std::weak_ptr<void>(owner), [&] { ran.push_back("owned"); });
    // Due around frame 25. Its exception must end up in the log without keeping the later "1s"
    // task from running.
    platform::MainThread::RunAfter(0.5, [&] { throw std::runtime_error("a broken task"); });
    owner.reset();
    engine::Time::SetTimeScale(0.0f); // paused game: real time still passes
    Frames(1);
    EXPECT_EQ(ran, std::vector<std::string>{"next"});
    // 49 frames of 0.02 s make 0.98 s, just short of the 1 s task. The owned task was due earlier
    // but is dropped with its owner.
    Frames(48);
    EXPECT_EQ(ran.size(), 1u);
    Frames(1); // the 50th frame of 0.02 s
    EXPECT_EQ(ran, (std::vector<std::string>{"next", "1s"}));
    EXPECT_EQ(log.exceptions.size(), 1u);
    engine::Time::SetTimeScale(1.0f);
}

} // namespace platformtest

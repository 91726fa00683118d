/*
 * Collects tasks in two queues and runs them on the main thread from Pump, which is subscribed to
 * the application's input phase. Tasks posted from other threads go through a mutex; delayed tasks
 * are touched without a lock, which is why RunAfter must stay on the main thread. Pump runs the
 * posted tasks first, then the delayed ones whose time has come.
 */
#include "platform/MainThread.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Time.h"

#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

// Dynamic initialisation runs before main, on the main thread.
const std::thread::id kMainThreadId = std::this_thread::get_id();

struct Delayed {
    // A point on the unscaled clock, not a remaining duration.
    double due;
    // Tells "no owner given" from "owner gone": an empty weak_ptr also reports expired, so without
    // this flag plain delayed tasks would be skipped.
    bool guarded;
    std::weak_ptr<void> owner;
    MainThread::Task task;
};

struct Queues {
    std::mutex mutex;
    std::vector<MainThread::Task> posted; // from other threads
    std::vector<Delayed> delayed;         // main thread only
};

Queues& State() {
    // Built on first use, so it is ready even for code that runs during static initialisation.
    static Queues q;
    return q;
}

// One failing task is logged and the next still runs. Run's immediate path does not use this, so
// there an exception reaches the caller.
void RunGuarded(const MainThread::Task& task) {
    try {
        task();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

const bool kPumpedEachFrame = [] {
    // The connection lives as long as the application object.
    engine::Application::Get().InputPhase.Subscribe([] { MainThread::Pump(); });
    return true;
}();

} // namespace

bool MainThread::IsMainThread() { return std::this_thread::get_id() == kMainThreadId; }

void MainThread::Run(Task task) {
    if (!task) return;
    if (IsMainThread()) {
        task();
        return;
    }
    Queues& q = State();
    std::lock_guard lock(q.mutex);
    q.posted.push_back(std::move(task));
}

void MainThread::RunAfter(double unscaledSeconds, Task task) {
    if (!task) return;
    State().delayed.push_back({engine::Time::UnscaledTimeAsDouble() + unscaledSeconds, false, {}, std::move(task)});
}

void MainThread::RunAfter(double unscaledSeconds, std::weak_ptr<void> owner, Task task) {
    if (!task) return;
    State().delayed.push_back({engine::Time::UnscaledTimeAsDouble() + unscaledSeconds, true, std::move(owner), std::move(task)});
}

void MainThread::Pump() {
    (void)kPumpedEachFrame;
    Queues& q = State();
    std::vector<Task> posted;
    {
        std::lock_guard lock(q.mutex);
        // Swapped out so that tasks run without the lock held and other threads can keep posting;
        // what they post meanwhile waits for the next Pump.
        posted.swap(q.posted);
    }
    for (auto& task : posted) RunGuarded(task);

    // Frame times are sums of float steps; a hair of tolerance keeps "after 1 s" on the frame
    // that reaches 1 s.
    const double now = engine::Time::UnscaledTimeAsDouble() + 1e-6;
    // Due entries leave the queue before any of them runs, because a task may call RunAfter and
    // grow the vector, which would invalidate the iterator. They run in the order they were added,
    // not by due time.
    std::vector<Delayed> due;
    for (auto it = q.delayed.begin(); it != q.delayed.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = q.delayed.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& d : due) {
        // Tested right before each task, so an owner destroyed by an earlier task of the same pass
        // is noticed.
        if (d.guarded && d.owner.expired()) continue;
        RunGuarded(d.task);
    }
}

// Tasks that a running Pump has already taken out of the queues are not affected.
void MainThread::Reset() {
    Queues& q = State();
    {
        std::lock_guard lock(q.mutex);
        q.posted.clear();
    }
    q.delayed.clear();
}

} // namespace platform

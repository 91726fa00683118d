#pragma once

#include <functional>
#include <memory>

namespace platform {

// Hands work from service callbacks to the game's main thread and runs it between frames.
// Device services answer on threads of their own; the game reacts only here.
class MainThread {
public:
    using Task = std::function<void()>;

    static bool IsMainThread();
    // On the main thread the task runs at once; from any other thread it is queued and runs
    // at the start of the next frame.
    static void Run(Task task);
    // Runs on the main thread once this much unscaled frame time has passed, at the start of
    // a frame. Main thread only.
    static void RunAfter(double unscaledSeconds, Task task);
    // As RunAfter, skipped when the owner of the token has gone by then.
    static void RunAfter(double unscaledSeconds, std::weak_ptr<void> owner, Task task);

    // Runs what is due; the application calls it at the start of every frame.
    static void Pump();
    // Drops everything queued (tests).
    static void Reset();
};

} // namespace platform

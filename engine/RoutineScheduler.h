#pragma once

#include "engine/Lifetime.h"
#include "engine/Routine.h"

#include <memory>
#include <vector>

namespace engine {

// Runs routines once per frame. Each routine has an owner; when the owner dies the routine
// is dropped without running further. A stopped routine's frame is freed at once, or, when the
// stop comes from inside a routine's step, as soon as that step has ended.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    // Runs the routine up to its first wait, then keeps it. Returns 0 if it ended at once.
    RoutineId Start(Routine routine, const Lifetime* owner);
    void Stop(RoutineId id);
    // Stops what the owner started and every routine that awaits one of the owner's own.
    void StopAllOf(const Lifetime* owner);
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const { return _entries.size(); }

    // Resumes every routine whose wait is over.
    void Tick();
    void Clear();

private:
    struct Entry {
        RoutineId id;
        const Lifetime* owner;
        std::weak_ptr<LifeBlock> ownerLife;
        Routine::Handle handle;
        bool stopped = false;
    };
    enum class StepResult { Waiting, Ended, OwnerGone };
    // Resumes the innermost routine of a chain if its wait is over.
    static StepResult Step(Routine::Handle h, bool first);
    static bool Ready(Routine::promise_type& p);
    static void DestroyChain(Routine::Handle h);
    static void LogFailure(Routine::Handle h);
    // Frees the stopped routines unless a step is running.
    void Sweep();

    std::vector<Entry> _entries;
    std::vector<Routine::Handle> _going;
    RoutineId _nextId = 1;
    // Steps running now (a step may start, stop or clear routines).
    int _running = 0;
    bool _stopsPending = false;
};

} // namespace engine

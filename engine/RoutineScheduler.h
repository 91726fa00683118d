#pragma once

#include "engine/Lifetime.h"
#include "engine/Routine.h"

#include <memory>
#include <vector>

namespace engine {

// Runs routines once per frame. Each routine has an owner; when the owner dies the routine
// is dropped without running further.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    // Runs the routine up to its first wait, then keeps it. Returns 0 if it ended at once.
    RoutineId Start(Routine routine, const Lifetime* owner);
    void Stop(RoutineId id);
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
    // Resumes the innermost routine of a chain if its wait is over; true when the chain ended.
    static bool Step(Routine::Handle h, bool first);
    static bool Ready(Routine::promise_type& p);
    static void DestroyChain(Routine::Handle h);

    std::vector<Entry> _entries;
    RoutineId _nextId = 1;
};

} // namespace engine

/*
 * Runs coroutines from frame to frame. Start takes one to its first wait and keeps it in _entries
 * only if it is still waiting; Tick then steps the kept ones whose wait is over. An entry holds
 * the outermost handle and awaited children hang off promise().child, so Step recurses to the
 * innermost and lets a parent go on once its child ends. Stopping only marks an entry: _running
 * counts the steps and teardowns under way, and Sweep frees marked chains once it is back to zero.
 */
#include "engine/RoutineScheduler.h"

#include "engine/Debug.h"
#include "engine/Time.h"

#include <algorithm>

namespace engine {

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::WaitKind::Seconds;
    h.promise().waitUntilTime = Time::TimeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::WaitKind::RealSeconds;
    h.promise().waitUntilTime = Time::UnscaledTimeAsDouble() + seconds;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::DestroyChain(Routine::Handle h) {
    while (h) {
        // Read before destroy, since the promise lives inside the frame.
        Routine::Handle child = h.promise().child;
        h.destroy();
        h = child;
    }
}

bool RoutineScheduler::Ready(Routine::promise_type& p) {
    switch (p.wait) {
    case Routine::WaitKind::None:
    case Routine::WaitKind::NextFrame:
        return true;
    case Routine::WaitKind::Seconds:
        // The small allowance lets a wait until 3.0 end in a frame at 2.999995 rather than a whole
        // frame later.
        return Time::TimeAsDouble() >= p.waitUntilTime - 1e-5;
    case Routine::WaitKind::RealSeconds:
        return Time::UnscaledTimeAsDouble() >= p.waitUntilTime - 1e-5;
    case Routine::WaitKind::Child:
        return false;
    }
    return true;
}

RoutineScheduler::StepResult RoutineScheduler::Step(Routine::Handle h, bool first) {
    if (h.done()) return StepResult::Ended;
    auto& p = h.promise();
    if (p.OwnerGone()) return StepResult::OwnerGone;
    if (!first && p.wait == Routine::WaitKind::Child) {
        if (p.child) {
            // Down to the innermost child first: while it waits, or its owner is gone, the parents
            // are not resumed.
            const StepResult child = Step(p.child, false);
            if (child != StepResult::Ended) return child;
        }
        // Child finished: pass its failure up, else resume the parent.
        std::exception_ptr childError = p.child ? p.child.promise().exception : nullptr;
        // childError was taken out beforehand because it is stored in the frame freed here.
        if (p.child) p.child.destroy();
        p.child = {};
        p.wait = Routine::WaitKind::None;
        if (childError) {
            p.exception = childError;
            return StepResult::Ended;
        }
        // The child's last step may have taken the parent's owner with it.
        if (p.OwnerGone()) return StepResult::OwnerGone;
    } else if (!first && !Ready(p)) {
        return StepResult::Waiting;
    }
    p.wait = Routine::WaitKind::None;
    h.resume();
    if (h.done()) return StepResult::Ended;
    // A child awaited just now starts at once, as the parent's call would.
    if (p.wait == Routine::WaitKind::Child && p.child) {
        const StepResult child = Step(p.child, true);
        // A child that ran to its end without waiting is freed and its parent resumed within this
        // same call.
        if (child == StepResult::Ended) return Step(h, false);
        return child;
    }
    return StepResult::Waiting;
}

void RoutineScheduler::LogFailure(Routine::Handle h) {
    std::exception_ptr error = h.promise().exception;
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("A routine failed with an unknown error.");
    }
}

RoutineId RoutineScheduler::Start(Routine routine, const Lifetime* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    // While this is above zero, Sweep frees nothing, so no frame is destroyed while its own code
    // runs.
    ++_running;
    StepResult result = Step(h, true);
    --_running;
    // Its first step may have taken the owner that started it.
    if (result == StepResult::Waiting && owner && !owner->LifeToken()->alive) result = StepResult::OwnerGone;
    if (result != StepResult::Waiting) {
        // The exception sits in the promise, so it is logged before the frame goes; a routine
        // dropped with its owner ends silently.
        if (result == StepResult::Ended) LogFailure(h);
        DestroyChain(h);
        Sweep();
        return 0;
    }
    Entry e;
    e.id = _nextId++;
    e.owner = owner;
    if (owner) e.ownerLife = owner->LifeToken();
    e.handle = h;
    _entries.push_back(std::move(e));
    // Taken before Sweep, whose destructors may add entries and change what back() is.
    const RoutineId id = _entries.back().id;
    Sweep();
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : _entries) {
        if (e.id == id && !e.stopped) {
            // Only marked: a routine may stop itself, and its frame must outlive the current step.
            e.stopped = true;
            _stopsPending = true;
        }
    }
    Sweep();
}

void RoutineScheduler::StopAllOf(const Lifetime* owner) {
    if (!owner) return;
    for (auto& e : _entries) {
        if (e.stopped) continue;
        bool owned = e.owner == owner;
        // Checks the awaited children too: a routine started by A that awaits a member routine of
        // B is stopped whole by StopAllOf(B).
        for (Routine::Handle h = e.handle; h && !owned; h = h.promise().child) owned = h.promise().owner == owner;
        if (owned) {
            e.stopped = true;
            _stopsPending = true;
        }
    }
    Sweep();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (auto& e : _entries) {
        if (e.id == id) return !e.stopped;
    }
    return false;
}

void RoutineScheduler::Tick() {
    ++_running;
    // Routines started during this tick wait for the next one.
    std::size_t n = _entries.size();
    for (std::size_t i = 0; i < n && i < _entries.size(); ++i) {
        if (_entries[i].stopped) continue;
        if (_entries[i].owner) {
            auto life = _entries[i].ownerLife.lock();
            if (!life || !life->alive) {
                _entries[i].stopped = true;
                _stopsPending = true;
                continue;
            }
        }
        Routine::Handle h = _entries[i].handle;
        const StepResult result = Step(h, false);
        if (result != StepResult::Waiting) {
            // Index again: the step may have started routines and grown the list.
            _entries[i].stopped = true;
            _stopsPending = true;
            if (result == StepResult::Ended) LogFailure(h);
        }
    }
    --_running;
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (_running > 0 || !_stopsPending) return;
    // Lowered before the destructors run, so that a stop they ask for raises it again and brings
    // another round below.
    _stopsPending = false;
    // Out of the list first: destroying a frame runs the destructors of its locals, which may
    // start or stop routines.
    std::vector<Routine::Handle> going;
    going.swap(_going);
    for (const Entry& e : _entries) {
        if (e.stopped) going.push_back(e.handle);
    }
    std::erase_if(_entries, [](const Entry& e) { return e.stopped; });
    // Makes a Sweep called from those destructors return at once instead of nesting.
    ++_running;
    for (Routine::Handle h : going) DestroyChain(h);
    --_running;
    going.clear();
    // Hands the buffer back with its capacity for the next sweep to reuse.
    _going.swap(going);
    if (_stopsPending) Sweep();
}

void RoutineScheduler::Clear() {
    if (_running > 0) {
        // Asked from inside a step: the running chain is freed when its step has ended.
        for (auto& e : _entries) e.stopped = true;
        _stopsPending = !_entries.empty();
        return;
    }
    std::vector<Entry> entries;
    // Moved out so that routines started by the destructors land in a fresh list, not the one
    // being walked.
    entries.swap(_entries);
    ++_running;
    for (auto& e : entries) DestroyChain(e.handle);
    --_running;
    _stopsPending = false;
    // Locals of the freed frames may have started or stopped routines meanwhile.
    if (!_entries.empty()) Clear();
}

} // namespace engine

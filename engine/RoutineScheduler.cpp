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
        return Time::TimeAsDouble() >= p.waitUntilTime - 1e-5;
    case Routine::WaitKind::RealSeconds:
        return Time::UnscaledTimeAsDouble() >= p.waitUntilTime - 1e-5;
    case Routine::WaitKind::Child:
        return false;
    }
    return true;
}

bool RoutineScheduler::Step(Routine::Handle h, bool first) {
    if (h.done()) return true;
    auto& p = h.promise();
    if (!first && p.wait == Routine::WaitKind::Child) {
        if (p.child && !Step(p.child, false)) return false;
        // Child finished: pass its failure up, else resume the parent.
        std::exception_ptr childError = p.child ? p.child.promise().exception : nullptr;
        if (p.child) p.child.destroy();
        p.child = {};
        p.wait = Routine::WaitKind::None;
        if (childError) {
            p.exception = childError;
            return true;
        }
    } else if (!first && !Ready(p)) {
        return false;
    }
    p.wait = Routine::WaitKind::None;
    h.resume();
    if (h.done()) return true;
    // A child awaited just now starts at once, as the parent's call would.
    if (p.wait == Routine::WaitKind::Child && p.child) {
        if (Step(p.child, true)) {
            return Step(h, false);
        }
    }
    return false;
}

RoutineId RoutineScheduler::Start(Routine routine, const Lifetime* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    bool ended = Step(h, true);
    if (ended) {
        std::exception_ptr error = h.promise().exception;
        DestroyChain(h);
        if (error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            } catch (...) {
                Debug::LogError("A routine failed with an unknown error.");
            }
        }
        return 0;
    }
    Entry e;
    e.id = _nextId++;
    e.owner = owner;
    if (owner) e.ownerLife = owner->LifeToken();
    e.handle = h;
    _entries.push_back(std::move(e));
    return _entries.back().id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : _entries) {
        if (e.id == id) e.stopped = true;
    }
}

void RoutineScheduler::StopAllOf(const Lifetime* owner) {
    for (auto& e : _entries) {
        if (e.owner == owner) e.stopped = true;
    }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (auto& e : _entries) {
        if (e.id == id) return !e.stopped;
    }
    return false;
}

void RoutineScheduler::Tick() {
    // Routines started during this tick wait for the next one.
    std::size_t n = _entries.size();
    for (std::size_t i = 0; i < n && i < _entries.size(); ++i) {
        if (_entries[i].stopped) continue;
        if (_entries[i].owner) {
            auto life = _entries[i].ownerLife.lock();
            if (!life || !life->alive) {
                _entries[i].stopped = true;
                continue;
            }
        }
        Routine::Handle h = _entries[i].handle;
        bool ended = Step(h, false);
        if (ended) {
            _entries[i].stopped = true;
            if (auto error = h.promise().exception) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    Debug::LogException(e);
                } catch (...) {
                    Debug::LogError("A routine failed with an unknown error.");
                }
            }
        }
    }
    // Drop what ended or was stopped.
    auto it = std::remove_if(_entries.begin(), _entries.end(), [](Entry& e) {
        if (!e.stopped) return false;
        DestroyChain(e.handle);
        return true;
    });
    _entries.erase(it, _entries.end());
}

void RoutineScheduler::Clear() {
    for (auto& e : _entries) DestroyChain(e.handle);
    _entries.clear();
}

} // namespace engine

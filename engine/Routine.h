#pragma once

#include "engine/Lifetime.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

using RoutineId = uint64_t;

// A C++20 coroutine run by the world after each frame's Update:
//   engine::Routine Blink() { co_await engine::WaitForSeconds(1.0f); ... }
// It starts at once when handed to Component::StartRoutine and runs until its first wait.
// A routine that is a member of a component (or takes one by reference as its first parameter)
// belongs to it as well: when that component goes, the routine is not resumed again, nor is a
// routine that awaits it, whichever component started them.
class Routine {
public:
    enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double waitUntilTime = 0.0;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr exception;
        const Lifetime* owner = nullptr;
        std::weak_ptr<LifeBlock> ownerLife;

        promise_type() = default;
        // The compiler hands a member coroutine its object first.
        template <class First, class... Rest>
        explicit promise_type(First& first, Rest&...) {
            Adopt(first);
        }
        // Apart from the constructor: g++ 12 would test a class whose member coroutine is
        // defined in its own body before the class is complete, and find no base.
        template <class T> void Adopt(T& first) {
            if constexpr (std::is_base_of_v<Lifetime, std::remove_cv_t<T>>) {
                owner = &first;
                ownerLife = first.LifeToken();
            }
        }

        bool OwnerGone() const {
            if (!owner) return false;
            auto life = ownerLife.lock();
            return !life || !life->alive;
        }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_h) _h.destroy();
    }

    bool Valid() const { return static_cast<bool>(_h); }
    Handle Release() { return std::exchange(_h, {}); }

    // Awaiting a routine runs it as a child; the parent resumes when it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle parent) noexcept {
            parent.promise().wait = WaitKind::Child;
            parent.promise().child = child;
        }
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    Handle _h;
};

// Waits this many seconds of game (scaled) time.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits this many seconds of real (unscaled) time.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

// Waits until the predicate holds, tested at once and then once per frame:
//   co_await WaitUntil([&] { return done; });
//   auto ready = [op] { return op->IsDone(); };  co_await WaitUntil(ready);
// g++ 12 may destroy a temporary closure inside a co_await expression twice, which breaks
// a lambda that owns something (a shared_ptr, a string) by value. So a temporary predicate
// must be trivially destructible (capture by reference or raw pointer); a predicate that
// owns things is named first and passed by reference. The overloads enforce this.
template <class F>
    requires std::is_trivially_destructible_v<F> && std::is_invocable_r_v<bool, F&>
Routine WaitUntil(F predicate) {
    while (!predicate()) co_await NextFrame{};
}

template <class F>
    requires(!std::is_trivially_destructible_v<F>) && std::is_invocable_r_v<bool, F&>
Routine WaitUntil(F& namedPredicate) {
    while (!namedPredicate()) co_await NextFrame{};
}

} // namespace engine

#pragma once

#include "engine/Time.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {

// The empty value of a call that answers only "done".
struct Done {};

// The answer of a service call that may arrive in a later frame, as the device services
// answer through their tasks. The caller polls IsDone() on the main thread, frame by frame,
// and then reads the outcome, so every continuation runs there.
template <class T>
class AsyncResult {
public:
    // Answers in the frame it was asked in.
    static AsyncResult Ready(T value) { return After(0, std::move(value)); }
    // Answers this many frames later; a negative count never answers by itself.
    static AsyncResult After(int frames, T value) {
        AsyncResult r(frames);
        r._state->value = std::move(value);
        return r;
    }
    // Fails this many frames later with the given message.
    static AsyncResult FailedAfter(int frames, std::string error) {
        AsyncResult r(frames);
        r._state->error = std::move(error);
        return r;
    }
    // Waits until Complete or Fail is called (a dialog waiting for the player).
    static AsyncResult Pending() { return AsyncResult(-1); }

    bool IsDone() const {
        if (_state->settled) return true;
        return _state->dueFrame >= 0 && engine::Time::FrameCount() >= _state->dueFrame;
    }
    bool IsFaulted() const { return IsDone() && _state->error.has_value(); }
    const std::string& Error() const {
        static const std::string none;
        return _state->error ? *_state->error : none;
    }
    // The answer; throws the failure as std::runtime_error, and std::logic_error when asked
    // too early.
    const T& Value() const {
        if (!IsDone()) throw std::logic_error("The service has not answered yet.");
        if (_state->error) throw std::runtime_error(*_state->error);
        return *_state->value;
    }

    void Complete(T value) const {
        _state->value = std::move(value);
        _state->error.reset();
        _state->settled = true;
    }
    void Fail(std::string error) const {
        _state->error = std::move(error);
        _state->settled = true;
    }

private:
    explicit AsyncResult(int frames) : _state(std::make_shared<State>()) {
        _state->dueFrame = frames < 0 ? -1 : engine::Time::FrameCount() + frames;
    }
    struct State {
        int64_t dueFrame = -1;
        bool settled = false;
        std::optional<T> value;
        std::optional<std::string> error;
    };
    std::shared_ptr<State> _state;
};

} // namespace platform

#pragma once

#include "engine/Lifetime.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>

namespace engine {

class Sequence;
class TweenManager;

enum class LoopType {
    Restart,     // every cycle starts again from the start
    Yoyo,        // every other cycle runs backwards
    Incremental, // every cycle goes on from where the last one ended
};

// Which clock a tween follows: game time stops with the time scale, real time does not.
enum class TweenTime { Game, Real };

// A value animation over time, or a sequence of them. Tweens start playing when created and are
// moved once per frame by the world's tween manager; a finished one is dropped.
//
// Callbacks: OnStart once when the delay has passed, OnUpdate after every move, OnStepComplete
// at the end of every cycle, OnComplete at the very end. A killed tween never calls any of its
// callbacks again; Kill(true) completes it first (which calls them as the end is reached).
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    static constexpr int InfiniteLoops = -1;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    void Kill(bool complete = false);
    // Jumps to the end at once (endless loops end their current cycle) and ends the tween.
    void Complete();
    void Pause() { _paused = true; }
    void Play() { _paused = false; }

    // Neither killed nor finished.
    bool IsActive() const { return !_killed; }
    bool IsPlaying() const { return !_killed && !_paused; }
    bool IsComplete() const { return _completed; }
    bool IsInSequence() const { return _inSequence; }
    bool HasStarted() const { return _started; }

    float Delay() const { return _delay; }
    // One cycle, without the delay.
    float Duration() const { return _duration > 0.0f ? _duration : 0.0f; }
    int Loops() const { return _loops; }
    // The delay and all cycles; infinite for endless loops.
    float FullDuration() const;
    // Time moved through, the delay included.
    float Position() const { return _position; }
    int CompletedLoops() const;
    TweenTime TimeMode() const { return _time; }
    const void* Target() const { return _target; }

protected:
    explicit Tween(float duration, Ease ease);

    // Reads the start values; called once, when the delay has passed for the first time.
    virtual void Startup() {}
    // Brings the animated values to local time `to` (0 to Duration()) of cycle `cycle`.
    // `freshCycle` is set when the cycle is entered from its start.
    virtual void EvaluateCycle(int cycle, float to, bool freshCycle, bool callbacks) = 0;
    // Shows the start values again, without callbacks.
    virtual void RewindValues() { EvaluateCycle(0, 0.0f, false, false); }

    // Moves the timeline to `position` (delay included), running what lies on the way.
    void MoveTo(float position, bool callbacks);
    // Progress 0..1 of local time within a cycle after the loop direction and the ease.
    float EasedProgress(int cycle, float localTime) const;
    float ApplyEase(float progress) const;
    bool LinkAlive() const;
    int EffectiveLoops() const;

    // Settings, set through TweenOf.
    float _delay = 0.0f;
    float _duration = 0.0f;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease;
    float _overshoot = Easing::DefaultOvershoot;
    EaseFunction _easeFunction;
    TweenTime _time = TweenTime::Game;
    bool _relative = false;
    bool _hasLink = false;
    std::weak_ptr<LifeBlock> _link;
    const void* _target = nullptr;
    Callback _onStart, _onUpdate, _onStepComplete, _onComplete;

    // State.
    bool _killed = false;
    bool _completed = false;
    bool _paused = false;
    bool _started = false;
    bool _inSequence = false;

private:
    friend class Sequence;
    friend class TweenManager;
    void SplitInner(float inner, int& cycle, float& local) const;
    // Back to the start values without callbacks, so that a sequence can play it again.
    void Rewind();

    float _position = 0.0f;
    float _lastInner = -1.0f; // last evaluated time after the delay; -1 before the first
    int _cycleBase = 0;       // cycles folded away from the position of endless loops
};

// The fluent settings of a tween kind D: `Tweens::Scale(t, 1.0f, 0.1f)->SetEase(Ease::OutBack)`.
template <class D>
class TweenOf : public Tween {
public:
    D& SetEase(Ease ease) {
        _ease = ease;
        _easeFunction = nullptr;
        return Self();
    }
    D& SetEase(Ease ease, float overshoot) {
        _overshoot = overshoot;
        return SetEase(ease);
    }
    D& SetEase(EaseFunction function) {
        _easeFunction = std::move(function);
        return Self();
    }
    D& SetDelay(float seconds) {
        _delay = seconds > 0.0f ? seconds : 0.0f;
        return Self();
    }
    // loops: the number of cycles; InfiniteLoops (-1) runs until killed; 0 counts as 1.
    D& SetLoops(int loops, LoopType type = LoopType::Restart) {
        _loops = loops < 0 ? InfiniteLoops : loops;
        _loopType = type;
        return Self();
    }
    D& SetUpdate(TweenTime time) {
        _time = time;
        return Self();
    }
    // Ties the tween to an object's lifetime: when it is destroyed the tween is killed.
    D& SetLink(const Lifetime* owner) {
        _hasLink = owner != nullptr;
        _link = owner ? std::weak_ptr<LifeBlock>(owner->LifeToken()) : std::weak_ptr<LifeBlock>();
        return Self();
    }
    // What KillTweensOf finds the tween by.
    D& SetTarget(const void* target) {
        _target = target;
        return Self();
    }
    // The end value is read as a change from the start value.
    D& SetRelative(bool relative = true) {
        _relative = relative;
        return Self();
    }
    D& OnStart(Callback c) {
        _onStart = std::move(c);
        return Self();
    }
    D& OnUpdate(Callback c) {
        _onUpdate = std::move(c);
        return Self();
    }
    D& OnStepComplete(Callback c) {
        _onStepComplete = std::move(c);
        return Self();
    }
    D& OnComplete(Callback c) {
        _onComplete = std::move(c);
        return Self();
    }
    std::shared_ptr<D> Ptr() { return std::static_pointer_cast<D>(shared_from_this()); }

protected:
    using Tween::Tween;
    D& Self() { return static_cast<D&>(*this); }
};

} // namespace engine

/*
 * Moves a tween along its timeline of delay and repeated cycles, calling its callbacks on the way.
 * MoveTo is the centre: it checks the link, waits out the delay, runs Startup once, then hands the
 * cycles it crosses to the subclass through EvaluateCycle. _lastInner remembers how far evaluation
 * got and decides between going forwards and back. Rewind clears that progress for another play,
 * while Complete and Kill end the tween for good.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Tween::Tween(float duration, Ease ease) : _duration(duration > 0.0f ? duration : 0.0f), _ease(ease) {}

int Tween::EffectiveLoops() const {
    if (_loops == 0) return 1;
    // An endless zero-length tween would never end a frame.
    if (_loops < 0 && Duration() <= 0.0f) return 1;
    return _loops;
}

float Tween::FullDuration() const {
    int loops = EffectiveLoops();
    if (loops < 0) return std::numeric_limits<float>::infinity();
    // The delay counts once, not per cycle: 0.5 s of delay and 3 cycles of 2 s make 6.5 s.
    return _delay + Duration() * static_cast<float>(loops);
}

int Tween::CompletedLoops() const {
    if (_lastInner < 0.0f) return 0;
    if (_completed) return EffectiveLoops() < 0 ? _cycleBase : EffectiveLoops();
    if (Duration() <= 0.0f) return 0;
    return _cycleBase + static_cast<int>(std::floor(_lastInner / Duration()));
}

bool Tween::LinkAlive() const {
    if (!_hasLink) return true;
    auto life = _link.lock();
    return life && life->alive;
}

float Tween::ApplyEase(float p) const {
    if (_easeFunction) return _easeFunction(p);
    return Easing::Evaluate(_ease, p, _overshoot);
}

float Tween::EasedProgress(int cycle, float local) const {
    float d = Duration();
    float p = d > 0.0f ? std::clamp(local / d, 0.0f, 1.0f) : 1.0f;
    // Turned round before the ease, so the way back retraces the same curve: a quarter into an odd
    // cycle is eased as 0.75.
    if (_loopType == LoopType::Yoyo && (cycle % 2) != 0) p = 1.0f - p;
    return ApplyEase(p);
}

void Tween::SplitInner(float inner, int& cycle, float& local) const {
    const float d = Duration();
    const int loops = EffectiveLoops();
    cycle = static_cast<int>(std::floor(inner / d));
    // The very end belongs to the last cycle, not to the start of one more: with d = 1 and 2
    // loops, inner = 2 gives cycle 1 at local 1.
    if (loops > 0 && cycle >= loops) {
        cycle = loops - 1;
        local = d;
        return;
    }
    local = std::clamp(inner - static_cast<float>(cycle) * d, 0.0f, d);
}

void Tween::MoveTo(float t, bool callbacks) {
    if (_killed) return;
    // Tested before any value or callback is touched, so a tween whose owner is gone ends without
    // OnComplete.
    if (!LinkAlive()) {
        _killed = true;
        return;
    }
    const float full = FullDuration();
    t = std::clamp(t, 0.0f, full);
    _position = t;

    if (t < _delay) {
        // Moved back into the delay: show the start again.
        if (_lastInner >= 0.0f) Rewind();
        _position = t;
        return;
    }
    if (!_started) {
        // Rewind leaves this flag set, so a replay does not run Startup or OnStart again.
        _started = true;
        Startup();
        if (callbacks && _onStart) {
            _onStart();
            if (_killed) return;
        }
    }

    const float d = Duration();
    const int loops = EffectiveLoops();
    const float inner = t - _delay;
    const bool wasComplete = _completed;

    if (d <= 0.0f) {
        // A zero-length tween runs all of its cycles the first time it is reached.
        if (_lastInner < 0.0f) {
            for (int c = 0; c < loops; ++c) {
                EvaluateCycle(c, 0.0f, true, callbacks);
                if (_killed) return;
                if (c < loops - 1 && callbacks && _onStepComplete) {
                    _onStepComplete();
                    if (_killed) return;
                }
            }
        }
        _lastInner = 0.0f;
    } else {
        int nc = 0;
        float nt = 0.0f;
        SplitInner(inner, nc, nt);
        if (_lastInner < 0.0f || inner >= _lastInner) {
            int c = 0;
            bool fresh = true;
            if (_lastInner >= 0.0f) {
                float pt = 0.0f;
                SplitInner(_lastInner, c, pt);
                fresh = false;
            }
            // Each cycle passed is brought to its end first, so a long step skips none: with d =
            // 1, going from 0.8 to 2.3 ends cycles 0 and 1, then shows cycle 2 at 0.3.
            while (c < nc) {
                EvaluateCycle(c + _cycleBase, d, fresh, callbacks);
                if (_killed) return;
                if (callbacks && _onStepComplete) {
                    _onStepComplete();
                    if (_killed) return;
                }
                fresh = true;
                ++c;
            }
            EvaluateCycle(nc + _cycleBase, nt, fresh, callbacks);
        } else {
            EvaluateCycle(nc + _cycleBase, nt, false, callbacks);
            _completed = false;
        }
        if (_killed) return;
        _lastInner = inner;
        // Endless loops fold whole pairs of cycles away so the position keeps its precision.
        if (loops < 0 && _lastInner > 1000.0f * d) {
            // An even count keeps the yoyo direction: at 1001.5 with d = 1, fold is 1000 and 1.5
            // remains.
            int fold = 2 * static_cast<int>(std::floor(_lastInner / (2.0f * d)));
            _cycleBase += fold;
            _lastInner -= static_cast<float>(fold) * d;
            _position -= static_cast<float>(fold) * d;
        }
    }

    if (callbacks && _onUpdate) {
        _onUpdate();
        if (_killed) return;
    }
    // wasComplete keeps a repeated move to the end from completing twice. The last cycle's
    // OnStepComplete is called here, as the loops above leave it out.
    if (t >= full && !wasComplete) {
        _completed = true;
        if (callbacks && _onStepComplete) {
            _onStepComplete();
            if (_killed) return;
        }
        if (callbacks && _onComplete) _onComplete();
    }
}

void Tween::Rewind() {
    if (_started && _lastInner >= 0.0f) RewindValues();
    _position = 0.0f;
    _lastInner = -1.0f;
    _cycleBase = 0;
    _completed = false;
}

void Tween::Kill(bool complete) {
    if (_killed) return;
    if (complete) {
        Complete();
        return;
    }
    _killed = true;
}

void Tween::Complete() {
    if (_killed) return;
    if (EffectiveLoops() < 0) {
        // Endless: finish the cycle that is running.
        if (!_started) MoveTo(_delay, true);
        if (_killed) return;
        int c = 0;
        float local = 0.0f;
        // With no finite end to move to, the running cycle is evaluated at its end directly.
        // Duration() is above zero here, since EffectiveLoops turns an endless zero-length tween
        // into one cycle.
        SplitInner(std::max(_lastInner, 0.0f), c, local);
        EvaluateCycle(c + _cycleBase, Duration(), false, true);
        if (_killed) return;
        _completed = true;
        if (_onStepComplete) _onStepComplete();
        if (_killed) return;
        if (_onComplete) _onComplete();
    } else {
        MoveTo(FullDuration(), true);
    }
    _completed = true;
    // Set last, since MoveTo does nothing on a killed tween.
    _killed = true;
}

} // namespace engine

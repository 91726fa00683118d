/*
 * Builds a timeline of child tweens and callbacks and plays it as a single tween. The placing
 * methods keep the items sorted by start and stretch the duration to cover them, which is allowed
 * only until the sequence starts. From then on the base class's MoveTo calls EvaluateCycle, which
 * turns eased progress into a target time, and Advance takes children and callbacks from the old
 * playhead to it.
 */
#include "engine/tween/Sequence.h"

#include "engine/Debug.h"

#include <algorithm>

namespace engine {

Sequence::Sequence() : TweenOf<Sequence>(0.0f, Ease::Linear) {}

bool Sequence::CanChange(const char* what) const {
    if (_started || _killed) {
        Debug::LogWarning(std::string("A sequence cannot ") + what + " once it has started.");
        return false;
    }
    return true;
}

bool Sequence::Adopt(const std::shared_ptr<Tween>& tween) {
    if (!tween || tween.get() == this) return false;
    if (tween->_inSequence || tween->_killed) {
        Debug::LogWarning("A tween that is killed or already in a sequence cannot be placed in another.");
        return false;
    }
    tween->_inSequence = true;
    // Inside a sequence a tween must end.
    if (tween->_loops < 0) tween->_loops = 1;
    return true;
}

void Sequence::Place(float at, Item item) {
    item.start = at;
    auto pos = std::upper_bound(_items.begin(), _items.end(), at, [](float t, const Item& i) { return t < i.start; });
    _items.insert(pos, std::move(item));
}

void Sequence::Shift(float by) {
    for (auto& i : _items) i.start += by;
    _lastTweenStart += by;
    _duration += by;
}

Sequence& Sequence::Insert(float at, const std::shared_ptr<Tween>& tween) {
    // Adopt has to come before FullDuration is read: it cuts an endless child to one cycle,
    // without which the sequence would become infinitely long.
    if (!CanChange("take a tween") || !Adopt(tween)) return *this;
    at = std::max(at, 0.0f);
    _duration = std::max(_duration, at + tween->FullDuration());
    _lastTweenStart = at;
    Place(at, Item{at, tween, nullptr});
    return *this;
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) { return Insert(Duration(), tween); }

Sequence& Sequence::Join(const std::shared_ptr<Tween>& tween) { return Insert(_lastTweenStart, tween); }

Sequence& Sequence::Prepend(const std::shared_ptr<Tween>& tween) {
    if (!CanChange("take a tween") || !Adopt(tween)) return *this;
    Shift(tween->FullDuration());
    _lastTweenStart = 0.0f;
    Place(0.0f, Item{0.0f, tween, nullptr});
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Only the end moves, so the next Append starts later while Join still goes to the last
    // tween's start.
    if (CanChange("take an interval") && seconds > 0.0f) _duration += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (CanChange("take an interval") && seconds > 0.0f) Shift(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) { return InsertCallback(Duration(), std::move(callback)); }

Sequence& Sequence::InsertCallback(float at, Callback callback) {
    if (!CanChange("take a callback") || !callback) return *this;
    at = std::max(at, 0.0f);
    _duration = std::max(_duration, at);
    Place(at, Item{at, nullptr, std::move(callback)});
    return *this;
}

void Sequence::RewindValues() {
    // Last to first, so that where children drive the same value the earliest one's start value is
    // written last and stays.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        if (it->tween) it->tween->Rewind();
    }
    // Below 0, so that a callback at time 0 runs again in the next cycle.
    _playhead = -1.0f;
}

void Sequence::EvaluateCycle(int cycle, float to, bool freshCycle, bool callbacks) {
    // A yoyo cycle carries on from where the last one stopped; the other loop types start over.
    if (freshCycle && cycle > 0 && _loopType != LoopType::Yoyo) RewindValues();
    const float d = Duration();
    const float target = d > 0.0f ? std::clamp(EasedProgress(cycle, to), 0.0f, 1.0f) * d : 0.0f;
    Advance(_playhead, target, callbacks);
    if (!_killed) _playhead = target;
}

void Sequence::Advance(float a, float b, bool callbacks) {
    // Items may be reached through callbacks that kill this sequence: stop at once then.
    if (b >= a) {
        for (std::size_t i = 0; i < _items.size() && !_killed; ++i) {
            Item& item = _items[i];
            if (item.callback) {
                // The old playhead is left out and the new one included, so a callback runs once
                // per pass: one at 1.0 runs on the move from 0.8 to 1.0, not on 1.0 to 1.2.
                if (callbacks && a < item.start && item.start <= b) item.callback();
            } else if (b >= item.start) {
                Tween& t = *item.tween;
                float local = std::min(b - item.start, t.FullDuration());
                // A child already standing at this time is skipped, so a finished one gets no more
                // OnUpdate calls.
                if (t._lastInner < 0.0f || local != t._position || !t._started) t.MoveTo(local, callbacks);
            }
        }
    } else {
        for (std::size_t i = _items.size(); i-- > 0 && !_killed;) {
            Item& item = _items[i];
            if (item.callback) {
                if (callbacks && b <= item.start && item.start < a) item.callback();
            } else if (a > item.start) {
                Tween& t = *item.tween;
                // A child whose start lies after b is held at its own time 0.
                t.MoveTo(std::clamp(b - item.start, 0.0f, t.FullDuration()), callbacks);
            }
        }
    }
}

} // namespace engine

/*
 * Holds a share of each playing tween, moves them on in Tick and drops those that are finished,
 * killed or taken into a sequence. Tick and the kill methods leave the removal to Compact, which
 * runs after the loop, so indices hold while callbacks run. Clear is the exception and empties the
 * list at once.
 */
#include "engine/tween/TweenManager.h"

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"

#include <algorithm>

namespace engine {

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (tween) _tweens.push_back(std::move(tween));
}

void TweenManager::Tick() { Tick(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

void TweenManager::Tick(float gameDelta, float realDelta) {
    // Tweens made by callbacks during this pass first move at the next one.
    const std::size_t n = _tweens.size();
    // The second test ends the pass if a callback calls Clear. Indexing also survives a push_back
    // that moves the storage.
    for (std::size_t i = 0; i < n && i < _tweens.size(); ++i) {
        // The copied pointer keeps the tween alive should its own callback clear the list.
        std::shared_ptr<Tween> t = _tweens[i];
        if (t->_killed || t->_inSequence || t->_paused) continue;
        const float dt = t->_time == TweenTime::Real ? realDelta : gameDelta;
        try {
            t->MoveTo(t->_position + dt, true);
        } catch (const std::exception& e) {
            // A failing callback ends its own tween, not the frame.
            t->_killed = true;
            Debug::LogException(e);
        }
        if (t->_completed) t->_killed = true;
    }
    Compact();
}

void TweenManager::KillAll(bool complete) {
    // Walks a copy, so _tweens may change while Kill runs.
    auto all = _tweens;
    for (auto& t : all) {
        if (!t->_inSequence) t->Kill(complete);
    }
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
    if (!target) return 0;
    int count = 0;
    auto all = _tweens;
    for (auto& t : all) {
        if (!t->_inSequence && !t->_killed && t->_target == target) {
            t->Kill(complete);
            ++count;
        }
    }
    return count;
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](auto& t) { return !t->_killed && !t->_inSequence; }));
}

void TweenManager::Clear() {
    // Other holders of the pointer, and a running Tick, see by the flag that the tween is over.
    for (auto& t : _tweens) t->_killed = true;
    _tweens.clear();
}

void TweenManager::Compact() {
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(), [](auto& t) { return t->_killed || t->_inSequence; }),
                  _tweens.end());
}

} // namespace engine

/*
 * Passes a tween's start and eased progress on to its Track; without a track both steps do nothing
 * and only time passes.
 */
#include "engine/tween/Tweener.h"

namespace engine {

Tweener::Tweener(std::unique_ptr<Track> track, float duration)
    : TweenOf<Tweener>(duration, Easing::DefaultEase), _track(std::move(track)) {}

void Tweener::Startup() {
    if (_track) _track->Capture(_relative);
}

void Tweener::EvaluateCycle(int cycle, float to, bool, bool) {
    // A dead link stops here, before the track touches its subject.
    if (!_track || !LinkAlive()) return;
    _track->Apply(EasedProgress(cycle, to), cycle, _loopType == LoopType::Incremental, _snapping);
}

} // namespace engine

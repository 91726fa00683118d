/*
 * Makes a star hop between its resting height and the line without end. Awake records the resting
 * height, which serves both the motion and the reset. ToggleAnimation kills the running sequence,
 * puts the star back and, when enabled, starts a new one.
 */
#include "progression/ui/popups/RateUsStarBehaviour.h"

#include "engine/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace varnok {

namespace {
// Only the height moves.
std::shared_ptr<engine::Tweener> MoveY(engine::ui::RectTransform& rt, float y, float duration) {
    // The tween may outlive the rect, so both lambdas go through a Ref and check it.
    engine::Ref<engine::ui::RectTransform> ref(&rt);
    return engine::Tweens::To([ref] { return ref ? ref->AnchoredPosition().y : 0.0f; },
                              [ref](float v) {
                                  if (engine::ui::RectTransform* r = ref.Get()) r->SetAnchoredPosition({r->AnchoredPosition().x, v});
                              },
                              y, duration);
}
} // namespace

void RateUsStarBehaviour::Awake() {
    if (!_selfRectTransform) _selfRectTransform.Reset(gameObject()->GetComponent<engine::ui::RectTransform>());
    if (engine::ui::RectTransform* rt = _selfRectTransform.Get()) _initialHeightValue = rt->AnchoredPosition().y;
}

void RateUsStarBehaviour::ResetPosition() {
    if (engine::ui::RectTransform* rt = _selfRectTransform.Get()) rt->SetAnchoredPosition({rt->AnchoredPosition().x, _initialHeightValue});
}

void RateUsStarBehaviour::ToggleAnimation(bool isEnabled) {
    // Killed first, or the old sequence could move the star again after the reset.
    Kill();
    ResetPosition();
    engine::ui::RectTransform* rt = _selfRectTransform.Get();
    if (!isEnabled || !rt) return;
    // Higher stars take longer; a star resting on the line would not move at all.
    const float duration = _initialHeightValue / 160.0f;
    // With the height divided by 160, a star at 22 takes about 0.14 s each way and one at 54 about
    // 0.34 s.
    auto sequence = engine::Tweens::NewSequence();
    sequence->AppendInterval(0.05f);
    auto down = MoveY(*rt, 0.0f, duration);
    down->SetEase(engine::Ease::InCubic);
    auto up = MoveY(*rt, _initialHeightValue, duration);
    up->SetEase(engine::Ease::OutCubic);
    sequence->Append(down);
    sequence->Append(up);
    // Yoyo plays every second pass backwards, so the 0.05 s pauses of two passes meet and the star
    // rests 0.1 s after every two hops.
    sequence->SetLoops(engine::Tween::InfiniteLoops, engine::LoopType::Yoyo).SetUpdate(engine::TweenTime::Real).SetLink(gameObject());
    _animationSequence = sequence;
}

bool RateUsStarBehaviour::Animating() const { return _animationSequence && _animationSequence->IsActive(); }

void RateUsStarBehaviour::Kill() {
    if (_animationSequence) _animationSequence->Kill();
    _animationSequence.reset();
}

} // namespace varnok

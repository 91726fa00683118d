/*
 * Keeps one looping move tween on the badge's rectangle. Awake records the resting position, and
 * every later start or stop puts the rectangle back there first, so Awake must run after the badge
 * has been placed.
 */
#include "progression/ui/widgets/BobbingIndicatorBase.h"

#include "engine/tween/Tweener.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace varnok {

void BobbingIndicatorBase::Awake() {
    if (!_selfRectTransform) _selfRectTransform.Reset(gameObject()->GetComponent<engine::ui::RectTransform>());
    if (engine::ui::RectTransform* rt = _selfRectTransform.Get()) {
        const glm::vec2 p = rt->AnchoredPosition();
        _initialPos = {p.x, p.y, 0.0f};
    }
}

bool BobbingIndicatorBase::IsAnimating() const { return _animationTween && _animationTween->IsActive(); }

void BobbingIndicatorBase::ToggleAnimation(bool isEnabled) {
    if (isEnabled && IsAnimating()) return;
    if (_animationTween) _animationTween->Kill();
    _animationTween.reset();
    engine::ui::RectTransform* rt = _selfRectTransform.Get();
    if (!rt) return;
    // Must come before the new tween: the move is relative, so starting from a half-raised
    // position would shift the whole bob.
    rt->SetAnchoredPosition({_initialPos.x, _initialPos.y});
    if (!isEnabled) return;
    _animationTween = engine::ui::UITweens::AnchorPos(*rt, {0.0f, MoveUpAmount()}, 1.0f);
    _animationTween->SetRelative().SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

// Only the tween is ended here; the position is left alone.
void BobbingIndicatorBase::OnDestroy() {
    if (_animationTween) _animationTween->Kill();
    _animationTween.reset();
}

} // namespace varnok

/*
 * Tweens the object's scale to 0.95 on press and back to 1 on release, killing the earlier tween
 * first so that two never compete.
 */
#include "core/ui/TvkUiScaleDownOnClickAnimation.h"

#include "engine/Object.h"
#include "engine/tween/Tweens.h"

namespace varnok {

void TvkUiScaleDownOnClickAnimation::ScaleTo(float scale, bool released) {
    if (_scaleTween) _scaleTween->Kill();
    _scaleTween = engine::Tweens::Scale(transform(), scale, _scaleTime);
    // OutBack runs slightly past 1 before it settles, which gives the spring.
    _scaleTween->SetEase(released ? engine::Ease::OutBack : engine::Ease::Linear);
}

void TvkUiScaleDownOnClickAnimation::OnPointerDown(engine::ui::PointerEventData&) { ScaleTo(_scaleDownToSize, false); }

void TvkUiScaleDownOnClickAnimation::OnPointerUp(engine::ui::PointerEventData&) { ScaleTo(1.0f, true); }

void TvkUiScaleDownOnClickAnimation::OnDestroy() {
    if (_scaleTween) _scaleTween->Kill();
}

} // namespace varnok

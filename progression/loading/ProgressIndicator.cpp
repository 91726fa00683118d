/*
 * Moves a slider smoothly to each reported value, keeping at most one tween running.
 */
#include "progression/loading/ProgressIndicator.h"

#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"

namespace varnok {

void ProgressIndicator::PlayFillTween(float targetFillValue) {
    // The old tween must go first, or both would write to the slider. The new one starts from the
    // value reached so far, so an interrupted fill does not jump.
    if (_fillTween) _fillTween->Kill();
    _fillTween.reset();
    _targetFill = targetFillValue;
    engine::ui::Slider* slider = _fillBarSlider.Get();
    if (!slider) return;
    // The callbacks hold a Ref, so a destroyed slider reads as 0 and ignores writes.
    engine::Ref<engine::ui::Slider> ref(slider);
    _fillTween = engine::Tweens::To([ref] { return ref ? ref->Value() : 0.0f; },
                                    [ref](float v) {
                                        if (auto* s = ref.Get()) s->SetValue(v);
                                    },
                                    targetFillValue, FillDuration);
    _fillTween->SetLink(slider->gameObject());
}

void ProgressIndicator::UpdateProgress(float newFillValue) { PlayFillTween(newFillValue); }

void ProgressIndicator::ResetProgress() { PlayFillTween(0.0f); }

float ProgressIndicator::CurrentFill() const {
    const engine::ui::Slider* slider = _fillBarSlider.Get();
    return slider ? slider->Value() : 0.0f;
}

void ProgressIndicator::OnDestroy() {
    if (_fillTween) _fillTween->Kill();
    _fillTween.reset();
}

} // namespace varnok

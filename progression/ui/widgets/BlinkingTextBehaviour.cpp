/*
 * Runs an endless fade on the label: enabling it drops any earlier tween, restores full alpha and
 * starts a back-and-forth loop, and disabling or destroying it kills the tween.
 */
#include "progression/ui/widgets/BlinkingTextBehaviour.h"

#include "engine/tween/Tweener.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace varnok {

void BlinkingTextBehaviour::OnEnable() {
    Stop();
    engine::ui::Text* text = _text.Get();
    if (!text) return;
    text->SetAlpha(1.0f);
    _blinkTween = engine::ui::UITweens::Fade(*text, 0.0f, 1.0f);
    _blinkTween->SetEase(engine::Ease::InCubic).SetLoops(-1, engine::LoopType::Yoyo);
}

void BlinkingTextBehaviour::Stop() {
    if (_blinkTween) _blinkTween->Kill();
    _blinkTween.reset();
}

} // namespace varnok

/*
 * Shows short texts over the UI by borrowing labels from a pool and animating them. The damage,
 * resource and message methods only choose wording, place, colour and size, then hand over to
 * SpawnFloatingTextAtPositionAndMove. That method dresses a label, starts a rise and a fade side
 * by side, and lets the end of the fade return the label to the pool.
 */
#include "battle/ui/FloatingTextSpawnController.h"

#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

#include <fmt/format.h>

namespace varnok {

using engine::ui::Text;

FloatingTextSpawnController::FloatingTextSpawnController(LabelTemplate labelTemplate, engine::Transform* parentTransform)
    : _floatingTextsPool(std::move(labelTemplate), parentTransform, _poolSize) {}

Text* FloatingTextSpawnController::SpawnFloatingTextAtPositionAndMove(const glm::vec3& screenPosition, const std::string& text,
                                                                      const glm::vec4& color, float fontSize, float duration) {
    Text* label = _floatingTextsPool.Take();
    // With no label to show, the spawn methods hand null on to their caller.
    if (!label) return nullptr;
    label->SetText(text);
    label->SetColor(color);
    label->SetFontSize(fontSize);
    engine::ui::RectTransform* rt = label->rectTransform();
    engine::ui::RectTransformUtility::SetScreenPosition(*rt, {screenPosition.x, screenPosition.y});
    // Read after the label has been placed, because the rise is relative: its target is this point
    // plus RiseDistance.
    const glm::vec2 start = rt->AnchoredPosition();
    // Real time: messages also show over a paused battle (the revive popup).
    engine::ui::UITweens::AnchorPos(*rt, start + glm::vec2(0.0f, RiseDistance), duration)
        ->SetEase(engine::Ease::Linear)
        .SetUpdate(engine::TweenTime::Real);
    // The fade outlasts the rise, so the release hangs on the fade: a duration of 1.5 gives a rise
    // of 1.5 s and a fade of 1.8 s. The callback goes through this controller, which therefore has
    // to outlive a running fade.
    engine::Ref<Text> ref(label);
    // The target is transparent white, so a coloured text also pales as it fades. InCubic holds
    // that back: halfway through, only 0.5 cubed, or 0.125, of the change has happened.
    engine::ui::UITweens::Color(*label, {1.0f, 1.0f, 1.0f, 0.0f}, 1.2f * duration)
        ->SetEase(engine::Ease::InCubic)
        .SetUpdate(engine::TweenTime::Real)
        .OnComplete([this, ref] { _floatingTextsPool.Release(ref.Get()); });
    return label;
}

// Takes a float, so a fractional loss keeps its decimals: 2.5 shows as "-2.5".
Text* FloatingTextSpawnController::SpawnFriendlyTookDamageText(const glm::vec3& screenPosition, float damageAmount) {
    return SpawnFloatingTextAtPositionAndMove(screenPosition, fmt::format("-{}", damageAmount), FriendlyDamageColor, DamageFontSize,
                                              DefaultDuration);
}

Text* FloatingTextSpawnController::SpawnEnemyTookDamageText(const glm::vec3& screenPosition, int damageAmount) {
    return SpawnFloatingTextAtPositionAndMove(screenPosition, fmt::format("-{}", damageAmount), {0.0f, 1.0f, 0.0f, 1.0f}, DamageFontSize,
                                              DefaultDuration);
}

Text* FloatingTextSpawnController::SpawnResourceUsageText(const glm::vec3& screenPosition, int resourceAmount) {
    return SpawnFloatingTextAtPositionAndMove(screenPosition, fmt::format("-{}", resourceAmount), glm::vec4(1.0f), 20.0f,
                                              DefaultDuration);
}

Text* FloatingTextSpawnController::SpawnUpperScreenMessageText(const std::string& message) {
    // The origin is at the bottom, so dividing by 1.5 lands two thirds of the way up: 720 on a
    // screen 1080 high.
    const glm::vec3 at(static_cast<float>(engine::Screen::Width()) / 2.0f, static_cast<float>(engine::Screen::Height()) / 1.5f, 0.0f);
    return SpawnFloatingTextAtPositionAndMove(at, message, glm::vec4(1.0f), 25.0f, DefaultDuration);
}

Text* FloatingTextSpawnController::SpawnMidScreenMessageText(const std::string& message, float fontSize) {
    const glm::vec3 at(static_cast<float>(engine::Screen::Width()) / 2.0f, static_cast<float>(engine::Screen::Height()) / 2.0f, 0.0f);
    return SpawnFloatingTextAtPositionAndMove(at, message, glm::vec4(1.0f), fontSize, DefaultDuration);
}

} // namespace varnok

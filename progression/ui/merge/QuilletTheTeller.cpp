/*
 * Assembles the mascot and its speech bubble from plain panels, then drives them through two
 * references: the body for breathing and the text for speech. A touch or a call from the merge
 * screen ends in Say, which replaces the line shown. The breathing is an endless tween that
 * ToggleBreathingAnimation starts or stops and OnDestroy kills.
 */
#include "progression/ui/merge/QuilletTheTeller.h"

#include "core/utils/CollectionExtensions.h"
#include "engine/Object.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/merge/MergeLayout.h"

namespace varnok {

void QuilletTheTeller::SayOnTapped() { Say(CollectionExtensions::GetRandomElement(_onTapQuotes)); }

// The new message replaces the old one at once; there is no queue.
void QuilletTheTeller::Say(const std::string& message) {
    if (engine::ui::Text* t = _tellText.Get()) t->SetText(message);
}

std::string QuilletTheTeller::Text() const { return _tellText ? _tellText->Value() : std::string(); }

// Enabling it while it already runs restarts the breath from the bottom.
void QuilletTheTeller::ToggleBreathingAnimation(bool isEnabled) {
    if (_breathingAnimation) _breathingAnimation->Kill();
    _breathingAnimation.reset();
    engine::ui::RectTransform* body = _body.Get();
    if (!body) return;
    // The body goes back to its low point first. Without this, a breath stopped at 11 would leave
    // it hanging there, and a new one would swing between 11 and 14 instead of 8.2 and 14.
    body->SetAnchoredPosition({body->AnchoredPosition().x, MergeLayout::BreathStartY});
    if (!isEnabled) return;
    _breathingAnimation = engine::ui::UITweens::AnchorPos(*body, {body->AnchoredPosition().x, MergeLayout::BreathEndY}, MergeLayout::BreathDuration);
    // One second up and one second down, repeated until killed; the link ties the tween to this
    // component.
    _breathingAnimation->SetLoops(-1, engine::LoopType::Yoyo).SetLink(this);
}

void QuilletTheTeller::OnDestroy() {
    if (_breathingAnimation) _breathingAnimation->Kill();
    _breathingAnimation.reset();
}

QuilletTheTeller* QuilletTheTeller::Build(engine::Object* parent) {
    engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(parent, "QuilletTheTeller");
    // The size holds mascot and bubble side by side: 112 + 370 + 16 = 498 wide and 104 + 16 = 120
    // high.
    rt->Place({0.5f, 1.0f}, {0.0f, -MergeLayout::MascotTop}, {MergeLayout::MascotSize.x + MergeLayout::SpeechSize.x + 16.0f, MergeLayout::SpeechSize.y + 16.0f});
    auto* teller = rt->gameObject()->AddComponent<QuilletTheTeller>();

    // A round little scribe: body, belly, two eyes and a quill feather on its head.
    engine::ui::RectTransform* mascot = engine::ui::Widgets::CreateRect(rt->gameObject(), "Mascot");
    mascot->Place({0.0f, 0.0f}, {0.0f, 0.0f}, MergeLayout::MascotSize);
    // An invisible image over the mascot's 112 by 112 area. Its raycast target is not switched off
    // as it is on the panels drawn over it, so this is what a touch on the mascot meets.
    mascot->gameObject()->AddComponent<engine::ui::Image>()->SetColor(glm::vec4(0.0f));
    engine::ui::Image* body = engine::ui::Widgets::CreatePanel(mascot->gameObject(), "Body", engine::ui::Rgb(0x8B5CF6), 46.0f, true);
    // Starts at the breath's low point, so the first breath begins without a jump.
    body->rectTransform()->Place({0.5f, 0.0f}, {0.0f, MergeLayout::BreathStartY}, {92.0f, 92.0f});
    body->SetShadow(glm::vec4(0.0f, 0.0f, 0.0f, 0.4f), 10.0f, {0.0f, -5.0f});
    body->SetRaycastTarget(false);
    // Moving the body is enough to move the whole figure, because belly, eyes and quill are its
    // children.
    teller->_body.Reset(body->rectTransform());
    engine::Object* b = body->gameObject();
    engine::ui::Image* belly = engine::ui::Widgets::CreatePanel(b, "Belly", engine::ui::Rgb(0xC4B5FD), 26.0f);
    belly->rectTransform()->Place({0.5f, 0.0f}, {0.0f, 8.0f}, {52.0f, 40.0f});
    belly->SetRaycastTarget(false);
    // Eyes 26 wide at 18 either side of the centre leave a gap of 10 between them.
    for (float x : {-18.0f, 18.0f}) {
        engine::ui::Image* eye = engine::ui::Widgets::CreatePanel(b, "Eye", engine::ui::Rgb(0xFFFFFF), 13.0f);
        eye->rectTransform()->Place({0.5f, 0.5f}, {x, 14.0f}, {26.0f, 26.0f});
        eye->SetRaycastTarget(false);
        engine::ui::Image* pupil = engine::ui::Widgets::CreatePanel(eye->gameObject(), "Pupil", engine::ui::Rgb(0x1E1B2E), 6.0f);
        pupil->rectTransform()->Place({0.5f, 0.5f}, {2.0f, -1.0f}, {12.0f, 12.0f});
        pupil->SetRaycastTarget(false);
    }
    engine::ui::Image* quill = engine::ui::Widgets::CreatePanel(b, "Quill", engine::ui::Rgb(0xFBBF24), 0.0f);
    quill->rectTransform()->Place({0.5f, 1.0f}, {14.0f, 26.0f}, {34.0f, 34.0f});
    quill->SetIcon("\xE2\x9C\x92", 1.0f); // ✒
    quill->SetRaycastTarget(false);

    // Held to the right edge while the mascot sits at the left, which leaves the 16 spare units
    // between them.
    engine::ui::Image* bubble = MenuLook::CardPanel(rt->gameObject(), "SpeechBubble", {1.0f, 0.5f}, {0.0f, 0.0f}, MergeLayout::SpeechSize,
                                                    engine::ui::Rgb(0xF3F4F6));
    bubble->SetRaycastTarget(false);
    // The text area is the bubble less a margin, 346 by 90, and longer lines wrap inside it.
    engine::ui::Text* text = MenuLook::Label(bubble->gameObject(), "TellText", "", 22.0f, {0.5f, 0.5f}, {0.0f, 0.0f},
                                             MergeLayout::SpeechSize - glm::vec2(24.0f, 14.0f), MenuLook::BackdropColor());
    text->SetWrap(true);
    teller->_tellText.Reset(text);
    return teller;
}

} // namespace varnok

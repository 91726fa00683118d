/*
 * Holds the shared click handling and look of the settings switches, and the three switches built
 * on them. A click runs the subclass's DoOnClick and then redraws from IsEnabled, so the icon
 * shows the controller's state rather than a copy kept here. BuildFace makes the button and both
 * icons; the Build template in the header then adds the subclass and hands it these parts before
 * it wakes.
 */
#include "progression/ui/widgets/TogglerButtonBase.h"

#include "core/sound/HapticController.h"
#include "core/sound/SoundController.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"

namespace varnok {

void TogglerButtonBase::Awake() {
    // Needs _selfButton to be set already, which is why Build keeps the object inactive until its
    // fields are filled.
    if (engine::ui::Button* b = _selfButton.Get()) _clickConnection = b->Clicked.Subscribe([this] { OnClicked(); });
}

void TogglerButtonBase::OnClicked() {
    // The setting changes first, since the redraw asks IsEnabled for the new value.
    DoOnClick();
    UpdateButtonStatus();
}

void TogglerButtonBase::UpdateButtonStatus() {
    const bool on = IsEnabled();
    if (engine::Object* o = _enabledIcon.Get()) o->SetActive(on);
    if (engine::Object* o = _disabledIcon.Get()) o->SetActive(!on);
}

// Hands its parts back through the reference parameters because the component that will store them
// does not exist yet. Both icons are left as created; the first UpdateButtonStatus, run from
// OnEnable, picks the one to show.
engine::Object* TogglerButtonBase::BuildFace(engine::Object* parent, const std::string& name, const char* enabledGlyph,
                                             const char* disabledGlyph, engine::Object*& enabledIcon, engine::Object*& disabledIcon,
                                             engine::ui::Button*& button) {
    button = MenuLook::ColorButton(parent, name, "", {0.5f, 0.5f}, {0.0f, 0.0f}, {76.0f, 76.0f}, MenuLook::CardLightColor());
    engine::Object* face = button->gameObject();
    auto glyph = [&](const char* objectName, const char* g, const glm::vec4& color) {
        engine::ui::Image* icon = engine::ui::Widgets::CreatePanel(face, objectName, color, 0.0f);
        icon->rectTransform()->Stretch();
        icon->SetIcon(g, 0.58f);
        // The icon stretches over the whole button, so it must let clicks through to it.
        icon->SetRaycastTarget(false);
        return icon->gameObject();
    };
    enabledIcon = glyph("EnabledIcon", enabledGlyph, MenuLook::TextColor());
    disabledIcon = glyph("DisabledIcon", disabledGlyph, MenuLook::MutedColor());
    // A red cross on the disabled icon reads as "off" at a glance.
    engine::ui::Image* cross = engine::ui::Widgets::CreatePanel(disabledIcon, "Off", MenuLook::BadColor(), 0.0f);
    cross->rectTransform()->Place({1.0f, 0.0f}, {-4.0f, 4.0f}, {30.0f, 30.0f});
    cross->SetIcon("\xE2\x9C\x96", 0.9f); // ✖
    cross->SetRaycastTarget(false);
    return face;
}

bool ToggleMusicButton::IsEnabled() const {
    const SoundController* s = SoundController::Instance();
    // Without a controller the switch shows as off, and DoOnClick below does nothing.
    return s && s->MusicEnabled();
}

void ToggleMusicButton::DoOnClick() {
    if (SoundController* s = SoundController::Instance()) s->ToggleMusic(!s->MusicEnabled());
}

ToggleMusicButton* ToggleMusicButton::Build(engine::Object* parent) {
    // Both states use the same glyph; the colour and the cross tell them apart, as in the other
    // two switches.
    return TogglerButtonBase::Build<ToggleMusicButton>(parent, "ToggleMusicButton", "\xE2\x99\xAB", "\xE2\x99\xAB"); // ♫
}

bool ToggleSoundEffectsButton::IsEnabled() const {
    const SoundController* s = SoundController::Instance();
    return s && s->SoundsEffectsEnabled();
}

void ToggleSoundEffectsButton::DoOnClick() {
    if (SoundController* s = SoundController::Instance()) s->ToggleSoundEffects(!s->SoundsEffectsEnabled());
}

ToggleSoundEffectsButton* ToggleSoundEffectsButton::Build(engine::Object* parent) {
    return TogglerButtonBase::Build<ToggleSoundEffectsButton>(parent, "ToggleSoundEffectsButton", "\xE2\x99\xAA", "\xE2\x99\xAA"); // ♪
}

bool ToggleVibrationEffectsButton::IsEnabled() const {
    const HapticController* h = HapticController::Instance();
    return h && h->HapticEnabled();
}

void ToggleVibrationEffectsButton::DoOnClick() {
    if (HapticController* h = HapticController::Instance()) h->ToggleHaptic(!h->HapticEnabled());
}

ToggleVibrationEffectsButton* ToggleVibrationEffectsButton::Build(engine::Object* parent) {
    return TogglerButtonBase::Build<ToggleVibrationEffectsButton>(parent, "ToggleVibrationEffectsButton", "\xE2\x98\x8E",
                                                                  "\xE2\x98\x8E"); // ☎
}

} // namespace varnok

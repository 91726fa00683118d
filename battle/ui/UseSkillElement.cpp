/*
 * Binds a button to one skill and, each frame, mirrors that skill's loading share into a veil and
 * the button's pressable state. Activate stores the skill, sets its icon and subscribes the click;
 * DeActivate drops the subscription. The loading share is read from SkillManager, so no timer is
 * kept here.
 */
#include "battle/ui/UseSkillElement.h"

#include "battle/skills/SkillManager.h"
#include "core/ui/UiSprites.h"
#include "data/config/GameConfiguration.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"

namespace varnok {

void UseSkillElement::Activate(const SkillId& skillId, std::function<void(const SkillId&)> callback) {
    // A second call is ignored, even for another skill: DeActivate has to come first.
    if (_activated) return;
    _skillId = skillId;
    _activated = true;
    const SkillSpecification spec = GameConfiguration::Instance()->SkillConfiguration().GetSpecificationOf(skillId);
    if (engine::ui::Image* icon = _selfImage.Get()) UiSprites::Apply(*icon, spec.Icon);
    if (engine::ui::Button* button = _selfButton.Get()) {
        // The callback is copied into the subscription and gets the member id, so it does not
        // depend on the caller's skillId reference.
        _click = button->Clicked.Subscribe([this, callback] {
            if (callback) callback(_skillId);
        });
    }
}

void UseSkillElement::DeActivate() {
    // The skill id stays, so Update goes on drawing the loading state of the last skill.
    _activated = false;
    _click = {};
}

void UseSkillElement::Update() {
    // Nothing to draw until Activate has given a skill.
    if (!_skillId.Value()) return;
    SkillManager* skills = SkillManager::Instance();
    if (!skills) return;
    const float p = skills->GetSkillLoadPercentage(_skillId);
    // The veil is the part still missing: a share of 0.25 covers 0.75 of the icon. From 0.99 on
    // the button can be pressed, with at most 0.01 veiled.
    if (engine::ui::Image* grey = _fillImage.Get()) grey->SetFillAmount(1.0f - p);
    if (engine::ui::Button* button = _selfButton.Get()) button->SetInteractable(p >= ReadyShare);
}

UseSkillElement* UseSkillElement::Build(engine::Object* parent, const std::string& name) {
    engine::ui::Button* button = MenuLook::ColorButton(parent, name, "", {1.0f, 0.0f}, {-20.0f, 24.0f}, {ButtonSize, ButtonSize},
                                                       MenuLook::CardLightColor());
    engine::Object* root = button->gameObject();
    engine::ui::RectTransform* iconRt = engine::ui::Widgets::CreateRect(root, "Icon");
    iconRt->Stretch(10.0f, 10.0f, 10.0f, 10.0f);
    auto* icon = iconRt->gameObject()->AddComponent<engine::ui::Image>();
    // The icon and the veil lie over the button, so neither may catch the press meant for it.
    icon->SetRaycastTarget(false);
    // The loading part greys the icon from the top down: a glyph cannot be cut, so a grey
    // veil over it stands for the grey copy of the icon.
    engine::ui::Image* grey = engine::ui::Widgets::CreatePanel(root, "Loading", {0.25f, 0.27f, 0.32f, 0.82f}, MenuLook::SmallRadius);
    grey->rectTransform()->Stretch(4.0f, 4.0f, 4.0f, 4.0f);
    grey->SetFillMethod(engine::ui::Image::FillMethod::Vertical);
    grey->SetFillFromEnd(true);
    grey->SetRaycastTarget(false);
    auto* element = root->AddComponent<UseSkillElement>();
    // This is the child icon and not the button's own face, which keeps its panel look.
    element->_selfImage.Reset(icon);
    element->_fillImage.Reset(grey);
    element->_selfButton.Reset(button);
    return element;
}

} // namespace varnok

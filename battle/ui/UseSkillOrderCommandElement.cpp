/*
 * Runs the aiming step of a skill: a spell object is created, moved over the grid by touch, then
 * fired or called off. Open creates the spell, shows the two buttons and starts listening for
 * touches; OnUse and OnCancel let go of the spell and raise an event, but leave the caption,
 * buttons' scale and touch listening to Close. The spell at hand is the shared state: the touch,
 * use and cancel handlers all check it before acting on it. Build must run before Initialize,
 * which subscribes to the buttons.
 */
#include "battle/ui/UseSkillOrderCommandElement.h"

#include "battle/building/BuildingManager.h"
#include "battle/grid/GridController.h"
#include "battle/grid/GroundSquareBehaviour.h"
#include "battle/level/LevelManager.h"
#include "battle/level/VarnokLevelBehaviour.h"
#include "battle/managers/CameraManager.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/SpellBase.h"
#include "core/input/TvkInputController.h"
#include "core/sound/SoundController.h"
#include "data/config/GameConfiguration.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"

namespace varnok {

void UseSkillOrderCommandElement::Initialize() {
    if (engine::Object* caption = _tapOnGridTextGroup.Get()) caption->SetActive(false);
    if (engine::ui::Button* use = _useButton.Get()) _clicks += use->Clicked.Subscribe([this] { OnUse(); });
    if (engine::ui::Button* cancel = _cancelButton.Get()) _clicks += cancel->Clicked.Subscribe([this] { OnCancel(); });
    // The buttons stay active but shrunk to nothing, ready for ShowButtons to grow them.
    SetButtonsScale(0.0f);
}

void UseSkillOrderCommandElement::DoAfterOpeningLevelPanel() {
    // Kept for Open, which places new spells there; with no running level the earlier position
    // stays.
    if (VarnokLevelBehaviour* level = LevelManager::RunningLevel()) _spawnInitialPosition = level->GetDefaultBuildPosition();
}

void UseSkillOrderCommandElement::Open(const SkillId& skillId) {
    _idOfTheSkillAtHand = skillId;
    // A spell left from an earlier Open is destroyed first, so two are not being aimed at once.
    ForgetSkillAtHand(true);
    const std::string& name = GameConfiguration::Instance()->SkillConfiguration().GetTemplateOf(skillId);
    engine::Object* object = engine::Templates::Instantiate(name, nullptr);
    SpellBase* spell = object ? object->GetComponent<SpellBase>() : nullptr;
    // Without a spell the buttons still appear: Use then does nothing, and Cancel still raises its
    // event.
    if (spell) {
        spell->Initialize();
        spell->transform().SetPosition(_spawnInitialPosition);
        _currentSkillAtHand.Reset(spell);
    }
    ShowButtons();
    if (engine::Object* caption = _tapOnGridTextGroup.Get()) caption->SetActive(true);
    // Replaces any earlier connection, so opening twice does not handle a touch twice.
    _touchConnection = TvkInputController::OnTouchingContinues.Subscribe([this](glm::vec3 p, bool overUi) { OnTouchHeld(p, overUi); });
    CameraManager* camera = CameraManager::Instance();
    if (camera && spell) camera->FocusCameraTo(&spell->transform(), 0.0f, true);
}

GroundSquareBehaviour* UseSkillOrderCommandElement::GroundSquareUnder(const engine::Ray& ray) {
    engine::RaycastHit hit;
    // Colliders on the Ground layer come first; a hit whose parents hold no square gives null and
    // does not go on to the grid.
    if (engine::Physics::Raycast(ray, hit, engine::Physics::Infinity, engine::LayerMask::GetMask("Ground")) && hit.collider) {
        return hit.collider->gameObject()->GetComponentInParent<GroundSquareBehaviour>();
    }
    // Our squares carry no colliders: the ray meets the building plane, and the grid names the
    // square at that cell (none off the grid).
    BuildingManager* buildings = BuildingManager::Instance();
    VarnokLevelBehaviour* level = LevelManager::RunningLevel();
    GridController* grid = level ? level->GridController() : nullptr;
    if (!buildings || !grid) return nullptr;
    return grid->GetGroundSquareAtPositionUnsafe(buildings->GetGroundCellPositionAtRay(ray));
}

void UseSkillOrderCommandElement::OnTouchHeld(glm::vec3 viewportPosition, bool overUi) {
    // Pressing Use or Cancel is also a touch, and it must not drag the aim to the square behind
    // the button.
    if (overUi) return;
    SpellBase* spell = _currentSkillAtHand.Get();
    engine::Camera* camera = engine::Camera::Main();
    if (!spell || !camera) return;
    // The input controller reports touches in viewport units (0..1), not pixels.
    const engine::Ray ray = camera->ViewportPointToRay({viewportPosition.x, viewportPosition.y});
    GroundSquareBehaviour* square = GroundSquareUnder(ray);
    // Off the grid the spell stays on the last square it was given.
    if (!square) return;
    if (SoundController* sound = SoundController::Instance()) sound->PlayGridSelectedForBuildSound();
    spell->Move(square);
}

void UseSkillOrderCommandElement::OnUse() {
    SpellBase* spell = _currentSkillAtHand.Get();
    if (!spell) return;
    // Fires where the spell stands now, which is the start position if the player has not aimed.
    spell->Hit(spell->transform().Position());
    SetButtonsInteractable(false);
    // Let go without destroying: Close calls ForgetSkillAtHand(true), which would otherwise remove
    // the spell while it is still taking effect.
    _currentSkillAtHand.Reset(nullptr);
    // The manager is told before the event is raised, so listeners find the use already recorded.
    if (SkillManager* skills = SkillManager::Instance()) skills->OnSkillUsed(_idOfTheSkillAtHand);
    SkillUsed.Raise(_idOfTheSkillAtHand);
}

void UseSkillOrderCommandElement::OnCancel() {
    // The spell ends itself through Dispose, and the reset below keeps Close from destroying it as
    // well.
    if (SpellBase* spell = _currentSkillAtHand.Get()) spell->Dispose();
    _currentSkillAtHand.Reset(nullptr);
    SetButtonsInteractable(false);
    SkillUseCancelled.Raise();
}

void UseSkillOrderCommandElement::Close() {
    if (engine::Object* caption = _tapOnGridTextGroup.Get()) caption->SetActive(false);
    HideButtons();
    _touchConnection = {};
    ForgetSkillAtHand(true);
}

// The panel is going away, so this skips the caption and the hiding animation and just drops the
// spell and the touch listening.
void UseSkillOrderCommandElement::OnLevelPanelClosed() {
    ForgetSkillAtHand(true);
    _touchConnection = {};
}

// With destroy false the spell object lives on and just the reference is cleared.
void UseSkillOrderCommandElement::ForgetSkillAtHand(bool destroy) {
    SpellBase* spell = _currentSkillAtHand.Get();
    if (spell && destroy) engine::Object::Destroy(spell->gameObject());
    _currentSkillAtHand.Reset(nullptr);
}

void UseSkillOrderCommandElement::SetButtonsInteractable(bool interactable) {
    if (engine::ui::Button* use = _useButton.Get()) use->SetInteractable(interactable);
    if (engine::ui::Button* cancel = _cancelButton.Get()) cancel->SetInteractable(interactable);
}

void UseSkillOrderCommandElement::SetButtonsScale(float value) {
    for (engine::ui::Button* b : {_useButton.Get(), _cancelButton.Get()}) {
        if (b) b->gameObject()->transform().SetLocalScale(glm::vec3(value));
    }
}

void UseSkillOrderCommandElement::ShowButtons() {
    // Killing the running sequence also cancels its remaining callbacks, so an interrupted hide
    // cannot shrink the buttons again.
    if (_toggleSequence) _toggleSequence->Kill();
    auto sequence = engine::Tweens::NewSequence();
    // Part of the sequence, so it runs after the delay: both buttons start from zero and cannot be
    // pressed while they grow.
    sequence->AppendCallback([this] {
        SetButtonsScale(0.0f);
        SetButtonsInteractable(false);
    });
    if (engine::ui::Button* use = _useButton.Get()) {
        sequence->Append(engine::Tweens::Scale(use->gameObject()->transform(), glm::vec3(1.0f), ShowDuration)->SetEase(engine::Ease::OutBounce).Ptr());
    }
    if (engine::ui::Button* cancel = _cancelButton.Get()) {
        // Join runs this together with the Use button's growth, where Append would make it wait.
        sequence->Join(engine::Tweens::Scale(cancel->gameObject()->transform(), glm::vec3(1.0f), ShowDuration)->SetEase(engine::Ease::OutBounce).Ptr());
    }
    sequence->AppendCallback([this] {
        // Raised once the buttons are full size and just before they become pressable; the value
        // is null if there is no Use button.
        SkillAtHandForTutorial.Raise(_useButton.Get());
        SetButtonsInteractable(true);
    });
    // The link ties the sequence to this component, whose members the callbacks use.
    sequence->SetDelay(ButtonsDelay).SetLink(this);
    _toggleSequence = sequence;
}

void UseSkillOrderCommandElement::HideButtons() {
    // Stops a show still in progress, whose last callback would make the buttons pressable again
    // after closing.
    if (_toggleSequence) _toggleSequence->Kill();
    // Done at once, outside the sequence, so no tap is taken during the delay or the shrinking.
    SetButtonsInteractable(false);
    auto sequence = engine::Tweens::NewSequence();
    if (engine::ui::Button* use = _useButton.Get()) {
        // No starting scale is set, so buttons caught halfway through growing shrink from there.
        sequence->Append(engine::Tweens::Scale(use->gameObject()->transform(), glm::vec3(0.0f), HideDuration));
    }
    if (engine::ui::Button* cancel = _cancelButton.Get()) {
        sequence->Join(engine::Tweens::Scale(cancel->gameObject()->transform(), glm::vec3(0.0f), HideDuration));
    }
    sequence->SetDelay(ButtonsDelay).SetLink(this);
    _toggleSequence = sequence;
}

void UseSkillOrderCommandElement::OnDestroy() {
    if (_toggleSequence) _toggleSequence->Kill();
}

UseSkillOrderCommandElement* UseSkillOrderCommandElement::Build(engine::Object* parent) {
    engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(parent, "UseSkillOrderCommandElement");
    rt->Stretch();
    engine::Object* root = rt->gameObject();
    engine::ui::Image* caption = MenuLook::CardPanel(root, "TapOnGridText", {0.5f, 0.0f}, {0.0f, 250.0f}, {360.0f, 54.0f},
                                                     glm::vec4(0.05f, 0.07f, 0.12f, 0.78f));
    caption->SetRaycastTarget(false);
    MenuLook::Label(caption->gameObject(), "Text", "Hold the grid to aim", 26.0f, {0.5f, 0.5f}, {0.0f, 0.0f}, {340.0f, 48.0f},
                    MenuLook::AccentColor());
    auto* element = root->AddComponent<UseSkillOrderCommandElement>();
    element->_tapOnGridTextGroup.Reset(caption->gameObject());
    // The two buttons are placed 190 apart and are 170 wide, which leaves a gap of 20 between
    // them.
    element->_cancelButton.Reset(MenuLook::ColorButton(root, "CancelSkillButton", "Cancel", {0.5f, 0.0f}, {-95.0f, 150.0f}, {170.0f, 80.0f},
                                                       MenuLook::BadColor(), 30.0f));
    element->_useButton.Reset(MenuLook::ColorButton(root, "UseSkillButton", "Use", {0.5f, 0.0f}, {95.0f, 150.0f}, {170.0f, 80.0f},
                                                    MenuLook::GoodColor(), 30.0f));
    return element;
}

} // namespace varnok

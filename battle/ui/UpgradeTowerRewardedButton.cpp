/*
 * Keeps an advertisement button standing over the tower that the rewarded-ad manager offers for an
 * upgrade. OnPanelOpening subscribes to the manager's show and hide events and starts the pulse;
 * OnPanelClosing undoes both. ShowOver remembers the tower, LateUpdate turns its position into a
 * screen point, and OnRewardEarned passes the same tower back to the manager. Build makes the
 * button's own object the visual container, so hiding the offer deactivates the object this
 * component sits on.
 */
#include "battle/ui/UpgradeTowerRewardedButton.h"

#include "battle/rewarded/InGameRewardedAdManager.h"
#include "battle/ui/CardSelectionElement.h"
#include "battle/towers/TowerBehaviour.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"

namespace varnok {

bool UpgradeTowerRewardedButton::Offered() const { return _visualContainer && _visualContainer->ActiveSelf(); }

void UpgradeTowerRewardedButton::OnPanelOpening() {
    if (InGameRewardedAdManager* chances = InGameRewardedAdManager::Instance()) {
        _showRequested = chances->ShowTowerUpgradePopupRequested.Subscribe([this](TowerBehaviour* tower) { ShowOver(tower); });
        _hideRequested = chances->HideTowerUpgradePopupRequested.Subscribe([this] {
            if (engine::Object* visual = _visualContainer.Get()) visual->SetActive(false);
        });
        // An offer made before the panel opened (a resumed battle's first card stage) stands.
        if (TowerBehaviour* offered = chances->OfferedTower()) ShowOver(offered);
    }
    // The scale is put back to 1 after the kill, so a reopened panel pulses from full size and not
    // from wherever the last pulse stopped.
    if (_scaleTween) _scaleTween->Kill();
    transform().SetLocalScale(glm::vec3(1.0f));
    // Goes from 1 to 0.85 in one second and back in the next, until it is killed.
    _scaleTween = engine::Tweens::Scale(transform(), glm::vec3(PulseScale), PulseDuration)
                      ->SetLoops(engine::Tween::InfiniteLoops, engine::LoopType::Yoyo)
                      .Ptr();
}

void UpgradeTowerRewardedButton::ShowOver(TowerBehaviour* tower) {
    _selectedTower.Reset(tower);
    if (engine::Object* visual = _visualContainer.Get()) visual->SetActive(true);
}

void UpgradeTowerRewardedButton::OnPanelClosing() {
    // Assigning an empty connection ends the subscription, so a request made while the panel is
    // closed does not show the button.
    _showRequested = {};
    _hideRequested = {};
    if (_scaleTween) _scaleTween->Kill();
    _scaleTween.reset();
    if (engine::Object* visual = _visualContainer.Get()) visual->SetActive(false);
}

void UpgradeTowerRewardedButton::LateUpdate() {
    TowerBehaviour* tower = _selectedTower.Get();
    engine::Camera* camera = engine::Camera::Main();
    auto* rt = gameObject()->GetComponent<engine::ui::RectTransform>();
    if (!tower || !camera || !rt) return;
    engine::Object* body = tower->MainBody();
    // Measured from the main body when there is one, since it can stand apart from the tower's
    // root.
    const glm::vec3 base = body ? body->transform().Position() : tower->transform().Position();
    glm::vec3 p = camera->WorldToScreenPoint(base + tower->transform().Up() * AboveTower);
    // It stands on that point, the middle of its foot there; where a showing card row would hide
    // it, it stands on the row instead.
    CardSelectionElement* row = _cardRow.Get();
    if (row && row->Showing()) {
        const engine::ui::UIRect covered = row->gameObject()->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        const float scale = rt->ScreenScale().y;
        // Screen y grows upwards and p.y is the button's foot. With a row from 0 to 300 and a
        // scale of 1.5, a 64-high button is 96 tall: a foot at 250 overlaps and moves to 300 + 8 *
        // 1.5 = 312, while one at 320 stays. Sideways position is not tested and x is kept.
        if (p.y < covered.max.y && p.y + rt->Size().y * scale > covered.min.y) p.y = covered.max.y + OverCardRowGap * scale;
    }
    engine::ui::RectTransformUtility::SetScreenPosition(*rt, {p.x, p.y});
}

void UpgradeTowerRewardedButton::OnRewardEarned() {
    RewardedAdButton::OnRewardEarned();
    if (engine::Object* visual = _visualContainer.Get()) visual->SetActive(false);
    if (InGameRewardedAdManager* chances = InGameRewardedAdManager::Instance()) {
        chances->OnRewardedWatchedForTowerUpgrade(_selectedTower.Get());
    }
}

UpgradeTowerRewardedButton* UpgradeTowerRewardedButton::Build(engine::Object* parent) {
    // The offer is its own visual: a press lands on the button that takes it.
    engine::ui::Button* face = MenuLook::ColorButton(parent, "UpgradeTowerRewardedButton", "\xE2\x96\xB6 Upgrade", {0.0f, 0.0f},
                                                     {-1000.0f, -1000.0f}, {150.0f, 64.0f}, MenuLook::GoodColor(), 24.0f);
    // The pivot at the middle of the bottom edge is what makes SetScreenPosition put the foot on
    // the point.
    face->gameObject()->GetComponent<engine::ui::RectTransform>()->SetPivot({0.5f, 0.0f});
    auto* button = face->gameObject()->AddComponent<UpgradeTowerRewardedButton>();
    button->SelfButton.Reset(face);
    button->_visualContainer.Reset(face->gameObject());
    // Starts hidden; the position far off the screen given above is replaced in LateUpdate.
    face->gameObject()->SetActive(false);
    return button;
}

} // namespace varnok

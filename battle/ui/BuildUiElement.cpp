/*
 * Keeps a row of round buttons next to the building being placed and passes their taps on to the
 * building manager. Build makes the widgets, Initialize connects the taps and shrinks the row to
 * nothing, and ToggleElement later decides whether it grows or shrinks. The row's visibility is
 * held in the buttons' scale, which PlayToggle animates and Shown reads back. Update moves the row
 * independently of that animation, so position and visibility never wait for each other.
 */
#include "battle/ui/BuildUiElement.h"

#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/building/BuildableObjectBehaviour.h"
#include "battle/building/BuildingManager.h"
#include "battle/managers/CameraManager.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldBar.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"

#include <algorithm>

namespace varnok {

// Each tap looks the manager up when it happens instead of keeping a pointer, so a tap without a
// manager does nothing. Call this once per element: a second call would subscribe again, and one
// tap on rotate would then turn the building twice.
void BuildUiElement::Initialize() {
    if (engine::ui::Button* place = _placeButton.Get()) {
        _clicks += place->Clicked.Subscribe([] {
            if (BuildingManager* b = BuildingManager::Instance()) b->TryToPlaceBuildingAtHand();
        });
    }
    if (engine::ui::Button* rotate = _rotateButton.Get()) {
        _clicks += rotate->Clicked.Subscribe([] {
            if (BuildingManager* b = BuildingManager::Instance()) b->RotateBuildableAtHand();
        });
    }
    if (engine::ui::Button* cancel = _cancelButton.Get()) {
        _clicks += cancel->Clicked.Subscribe([] {
            if (BuildingManager* b = BuildingManager::Instance()) b->DoOnNewBuildingPlacementCancelled();
        });
    }
    SetButtonsScale(0.0f);
}

void BuildUiElement::SetButtonsScale(float value) {
    for (engine::ui::Button* b : {_placeButton.Get(), _rotateButton.Get(), _cancelButton.Get()}) {
        if (b) b->gameObject()->transform().SetLocalScale({value, value, 1.0f});
    }
}

// Any scale above zero counts, so this is true while the row is still growing and stays true until
// the shrinking has reached zero. Without a place button it is false.
bool BuildUiElement::Shown() const {
    engine::ui::Button* place = _placeButton.Get();
    return place && place->gameObject()->transform().LocalScale().x > 0.0f;
}

void BuildUiElement::Update() {
    BuildingManager* buildings = BuildingManager::Instance();
    engine::ui::RectTransform* group = _buildButtonsGroup.Get();
    engine::Camera* camera = engine::Camera::Main();
    // With no new building at hand the row keeps its last position, so it shrinks where it stood
    // instead of jumping.
    if (!buildings || !group || !camera || !buildings->HasBuildableAtHand() || !buildings->HasNewBuildingAtHand()) return;
    const glm::vec3 p = camera->WorldToScreenPoint(buildings->BuildableAtHand()->transform().Position());
    // The row stays whole on the screen when the building stands by its left or right edge.
    const float half = (ButtonSpacing + ButtonSize * 0.5f + ButtonMargin) * group->ScreenScale().x;
    const float width = static_cast<float>(engine::Screen::Width());
    // At screen scale 1 half the row is 96 + 36 + 8 = 140 pixels, so on a 1080 wide screen a
    // building at x = 50 gets its row centred at 140. A screen no wider than the row takes the
    // middle instead, because std::clamp needs its lower bound not to exceed its upper one.
    const float x = width > 2.0f * half ? std::clamp(p.x, half, width - half) : width * 0.5f;
    // Under the building, unless the row would cover the base's health there and fits over it.
    const float scale = group->ScreenScale().y;
    // Screen y grows upwards here. At scale 1 a building at y = 500 gives a row from 500 - 142 =
    // 358 up to 500 - 70 = 430.
    const engine::ui::UIRect below{{x - half, p.y + (RowBelow - ButtonSize) * scale}, {x + half, p.y + RowBelow * scale}};
    const bool fitsAbove = p.y + RowAbove * scale <= static_cast<float>(engine::Screen::Height());
    // Both conditions must hold to move the row up; where it would not fit above, it stays below
    // even if it covers the health bar. The offset is that of the row's top edge, matching the
    // group's top pivot set in Build.
    const float row = fitsAbove && CoversBaseHealth(below) ? RowAbove : RowBelow;
    engine::ui::RectTransformUtility::SetScreenPosition(*group, {x, p.y + row * scale});
}

bool BuildUiElement::CoversBaseHealth(const engine::ui::UIRect& row) {
    BuildingManager* buildings = BuildingManager::Instance();
    BaseBuildingBehaviour* base = buildings ? buildings->BaseBuilding() : nullptr;
    if (!base) return false;
    for (engine::WorldBar* bar : {base->_baseBuildingHpIndicator.Get(), base->_baseBuildingHpText.Get()}) {
        // A hidden bar is passed over, since the bounds it was last drawn with no longer cover
        // anything on the screen.
        if (!bar || !bar->IsActiveAndEnabled()) continue;
        if (!row.Intersect({bar->DrawnMin(), bar->DrawnMax()}).Empty()) return true;
    }
    return false;
}

// Enabling shows the row only for a new building, while the camera focuses on whatever building is
// at hand, new or not. Disabling leaves the camera alone. The later uses of the manager need no
// null check because atHand already implies it exists.
void BuildUiElement::ToggleElement(bool isEnabled) {
    BuildingManager* buildings = BuildingManager::Instance();
    const bool atHand = buildings && buildings->HasBuildableAtHand();
    const bool show = isEnabled && atHand && buildings->HasNewBuildingAtHand();
    const bool rotate = atHand && buildings->BuildableAtHand()->PlaceableBuildingType == PlaceableBuildingType::Path;
    PlayToggle(show, rotate);
    if (isEnabled && atHand) {
        if (CameraManager* camera = CameraManager::Instance()) camera->FocusCameraTo(&buildings->BuildableAtHand()->transform(), 0.0f, true);
    }
}

void BuildUiElement::PlayToggle(bool show, bool rotateAvailable) {
    // The running tween is stopped first so that two never write the scale at once. The new one
    // starts from the present scale: switched off at 0.4, the row shrinks from 0.4 to 0 without a
    // jump, still over the full duration.
    if (_toggleButtonsTween) _toggleButtonsTween->Kill();
    if (engine::ui::Button* rotate = _rotateButton.Get()) rotate->gameObject()->SetActive(rotateAvailable);
    engine::ui::Button* place = _placeButton.Get();
    const float from = place ? place->gameObject()->transform().LocalScale().x : 0.0f;
    // The tween outlives this call, so its getter and setter share the value on the heap rather
    // than through a local variable.
    auto value = std::make_shared<float>(from);
    _toggleButtonsTween = engine::Tweens::To([value] { return *value; },
                                             [this, value](float v) {
                                                 *value = v;
                                                 SetButtonsScale(v);
                                             },
                                             show ? 1.0f : 0.0f, ToggleDuration)
                              ->SetEase(engine::Ease::Linear)
                              .SetLink(this)
                              .Ptr();
}

void BuildUiElement::OnDestroy() {
    // The tween's setter uses this element, so it must not run after the element is gone.
    if (_toggleButtonsTween) _toggleButtonsTween->Kill();
}

BuildUiElement* BuildUiElement::Build(engine::Object* parent) {
    engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(parent, "BuildUiElement");
    rt->Stretch();
    engine::Object* root = rt->gameObject();
    engine::ui::RectTransform* group = engine::ui::Widgets::CreateRect(root, "BuildButtons");
    // Parked far outside the screen until Update gives it a position by a building.
    group->Place({0.0f, 0.0f}, {-1000.0f, -1000.0f}, {300.0f, 80.0f});
    group->SetPivot({0.5f, 1.0f});
    // Cancel, Rotate (path pieces) and Place along the group's top, each a large round target;
    // the group's place sets the row's height by the building.
    auto glyph = [&](const char* name, const char* g, float x, const glm::vec4& color) {
        return MenuLook::GlyphButton(group->gameObject(), name, g, {0.5f, 1.0f}, {x, 0.0f}, ButtonSize, color);
    };
    auto* element = root->AddComponent<BuildUiElement>();
    element->_buildButtonsGroup.Reset(group);
    // Offsets of -96, 0 and 96 with 72 wide buttons leave gaps of 24. Rotate sits in the middle,
    // so hiding it for towers leaves the other two in place.
    element->_cancelButton.Reset(glyph("CancelButton", "\xE2\x9C\x96", -ButtonSpacing, MenuLook::BadColor())); // ✖
    element->_rotateButton.Reset(glyph("RotateButton", "\xE2\x86\xBB", 0.0f, MenuLook::BlueColor()));            // ↻
    element->_placeButton.Reset(glyph("PlaceButton", "\xE2\x9C\x94", ButtonSpacing, MenuLook::GoodColor()));    // ✔
    return element;
}

} // namespace varnok

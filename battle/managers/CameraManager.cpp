/*
 * Turns touch input and requests from the battle into movements of the level's virtual cameras.
 * Setup reads the cameras and the grid's bounds from the running level and then glides to the
 * base, so a level has to be running by then. Camera changes go through SetCurrentCamera, and
 * timed steps run as tween sequences that are killed before a new one starts. Swipes, edge drags
 * and pinches end in ConfineSwipeCamera, while a focus goes through PlaceFocusPoint. Both rely on
 * ConfinedCentre to decide how far the middle of the view may go.
 */
#include "battle/managers/CameraManager.h"

#include "battle/SystemTemplate.h"
#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/building/BuildingManager.h"
#include "battle/level/LevelManager.h"
#include "battle/grid/GridController.h"
#include "battle/level/VarnokCampaignLevelBehaviour.h"
#include "battle/ui/BattleLevelPanelBase.h"
#include "core/input/TvkInputController.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/Volume.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>

namespace varnok {

namespace {
// The manager's object carries the battle's post-processing volume with its vignette.
const engine::TemplateRegistration registration("CameraManager", [](engine::Object* parent) {
    engine::Object* object = engine::Object::Create("CameraManager", parent);
    auto profile = std::make_shared<engine::VolumeProfile>();
    profile->Add<engine::Vignette>();
    // The manager looks this volume up on its own object in OnInitialize; without it the vignette
    // methods do nothing.
    object->AddComponent<engine::Volume>()->SetProfile(profile);
    object->AddComponent<CameraManager>();
    return object;
});
} // namespace

// The order matters: FocusCameraTo at the end needs the cameras, the grid bounds, the focus point
// and the base square to be in place already.
void CameraManager::OnInitialize() {
    _mainCamera.Reset(engine::Camera::Main());
    // The source captures nothing and asks for the main camera on each call, so it does not depend
    // on this instance. Without a camera the screen position is passed on unconverted.
    TvkInputController::SetMainCameraSource([] {
        return TvkInputController::ScreenToViewport([](const glm::vec2& screen) {
            engine::Camera* camera = MainCamera();
            return camera ? camera->ScreenToViewportPoint({screen.x, screen.y, 0.0f}) : glm::vec3(screen, 0.0f);
        });
    });
    if (auto* volume = GetComponent<engine::Volume>()) _ppVolume = volume->profile();
    SetLevelCameras();
    ReadGridBounds();
    _focusPoint.Reset(engine::Object::Create("CameraFocusPoint", gameObject()));
    BuildingManager* buildings = BuildingManager::Instance();
    BaseBuildingBehaviour* base = buildings ? buildings->BaseBuilding() : nullptr;
    // The tutorial's lessons put their hand and text against the views they were laid out on,
    // which leave its base low: there the view is not held to the base.
    VarnokLevelBehaviour* level = LevelManager::RunningLevel();
    _hasBase = base != nullptr && !(level && level->LevelName() == "Tutorial");
    if (base) {
        const glm::vec3 at = base->transform().Position();
        _baseSquare = {at.x, at.z};
        // With a duration of 0 only the 0.5 s blend passes before the swipe camera takes over at
        // the base and the player may pan. Without a base there is nothing to wait for, so panning
        // is allowed at once.
        FocusCameraTo(&base->transform(), 0.0f, true);
    } else {
        _isCameraMovementEnabled = true;
    }
    SubscribeInput();
}

void CameraManager::SetLevelCameras() {
    VarnokLevelBehaviour* level = LevelManager::RunningLevel();
    // Without a level the camera references stay empty, which is why the accessors' results are
    // tested for null before use elsewhere.
    if (!level) return;
    _levelSwipeVirtualCamera = level->_levelSwipeCamera;
    _levelFocusVirtualCamera = level->_levelFocusCamera;
    if (auto* campaign = dynamic_cast<VarnokCampaignLevelBehaviour*>(level)) {
        _levelBuildVirtualCamera = campaign->_levelBattleFocusCamera;
        _mapFocusGroupComposer = campaign->_battleFocusGroupComposer;
    }
    // Only the camera in use is active.
    for (engine::VirtualCamera* camera : {_levelSwipeVirtualCamera.Get(), _levelFocusVirtualCamera.Get(), _levelBuildVirtualCamera.Get()}) {
        if (camera) camera->gameObject()->SetActive(false);
    }
    _swipeCameraPerlin.Reset(SwipeCamera() ? SwipeCamera()->GetComponent<engine::CameraNoise>() : nullptr);
    _focusCameraPerlin.Reset(FocusCamera() ? FocusCamera()->GetComponent<engine::CameraNoise>() : nullptr);
    _mapFocusCameraPerlin.Reset(MapCamera() ? MapCamera()->GetComponent<engine::CameraNoise>() : nullptr);
    SetCameraPerlins(0.0f, 0.0f);
    SetCameraZoom(_defaultZoomLevel);
    SetCurrentCamera(SwipeCamera());
}

// Sets the noise on all three cameras, not just the current one, so a shake carries on when the
// view changes camera halfway through.
void CameraManager::SetCameraPerlins(float amplitudeGain, float frequencyGain) {
    for (engine::CameraNoise* noise : {_swipeCameraPerlin.Get(), _focusCameraPerlin.Get(), _mapFocusCameraPerlin.Get()}) {
        if (!noise) continue;
        noise->SetAmplitudeGain(amplitudeGain);
        noise->SetFrequencyGain(frequencyGain);
    }
}

// Gives the focus and swipe cameras the same size so that handing over between them does not
// change the scale. The map camera keeps its own. The value is not clamped here; OnPinched does
// that before calling.
void CameraManager::SetCameraZoom(float zoom) {
    _currentZoom = zoom;
    if (engine::VirtualCamera* focus = FocusCamera()) focus->Lens().orthographicSize = zoom;
    if (engine::VirtualCamera* swipe = SwipeCamera()) swipe->Lens().orthographicSize = zoom;
}

void CameraManager::SetCurrentCamera(engine::VirtualCamera* newCamera) {
    if (newCamera == CurrentVirtualCamera()) return;
    if (engine::VirtualCamera* current = CurrentVirtualCamera()) current->gameObject()->SetActive(false);
    _currentVirtualCamera.Reset(newCamera);
    if (newCamera) newCamera->gameObject()->SetActive(true);
}

void CameraManager::KillFocusSequence() {
    if (_focusSequence) _focusSequence->Kill();
    _focusSequence.reset();
}

// Looks at the target for the duration plus a 0.5 s blend, then returns to the swipe camera. With
// a duration of 1 and no staying, doAfterFocusedIn runs at 1.5 s, and doAfterFocusReturned runs at
// 2 s, when panning is allowed again. With leaveFocusAtTargetedPosition, panning returns at 1.5 s
// and doAfterFocusReturned is not called. If the level has no focus camera, the timing and the
// callbacks still run.
void CameraManager::FocusCameraTo(engine::Transform* focusTarget, float duration, bool leaveFocusAtTargetedPosition,
                                  Action doAfterFocusedIn, Action doAfterFocusReturned) {
    KillFocusSequence();
    _isCameraMovementEnabled = false;
    _focusTarget.Reset(focusTarget ? focusTarget->gameObject() : nullptr);
    engine::VirtualCamera* focus = FocusCamera();
    if (focus) {
        // The point must be placed before the camera follows it, or the camera would start from
        // the previous focus's spot.
        PlaceFocusPoint();
        engine::Object* point = _focusPoint.Get();
        focus->SetFollow(focusTarget && point ? &point->transform() : focusTarget);
        SetCurrentCamera(focus);
    }
    auto sequence = engine::Tweens::NewSequence();
    sequence->AppendInterval(duration + _focusBlendTime);
    sequence->AppendCallback([this, doAfterFocusedIn, leaveFocusAtTargetedPosition] {
        SetCurrentCamera(SwipeCamera());
        if (doAfterFocusedIn) doAfterFocusedIn();
        if (leaveFocusAtTargetedPosition) {
            engine::VirtualCamera* swipe = SwipeCamera();
            engine::VirtualCamera* focusCamera = FocusCamera();
            // The swipe camera takes over the focus camera's place, so the view stays on the
            // target instead of returning to where the player last panned.
            if (swipe && focusCamera) swipe->transform().SetPosition(focusCamera->transform().Position());
            ConfineSwipeCamera();
            _isCameraMovementEnabled = true;
        }
    });
    if (!leaveFocusAtTargetedPosition) {
        sequence->AppendInterval(_focusBlendTime);
        sequence->AppendCallback([this, doAfterFocusReturned] {
            if (doAfterFocusReturned) doAfterFocusReturned();
            _isCameraMovementEnabled = true;
        });
    }
    _focusSequence = sequence;
}

// Panning is blocked only for the 0.5 s blend. After that a swipe is accepted even while the map
// is shown, and OnSwiped then switches back to the swipe camera.
void CameraManager::ToggleMapCamera(bool isEnabled) {
    KillFocusSequence();
    _isCameraMovementEnabled = false;
    SetCurrentCamera(isEnabled ? MapCamera() : SwipeCamera());
    auto sequence = engine::Tweens::NewSequence();
    sequence->AppendInterval(_focusBlendTime);
    sequence->AppendCallback([this] { _isCameraMovementEnabled = true; });
    _focusSequence = sequence;
}

float CameraManager::VignetteIntensity() const {
    engine::Vignette* vignette = nullptr;
    return _ppVolume && _ppVolume->TryGet(vignette) ? vignette->intensity : 0.0f;
}

void CameraManager::DoBossVignette() {
    engine::Vignette* vignette = nullptr;
    if (!_ppVolume || !_ppVolume->TryGet(vignette)) return;
    if (_vignetteTween) _vignetteTween->Kill();
    // Both lambdas share this value, which has to outlive the method because the tween keeps
    // reading and writing it.
    auto value = std::make_shared<float>(_vignetteStart);
    vignette->intensity = _vignetteStart;
    auto tween = engine::Tweens::To([value] { return *value; },
                                    [value, vignette](float v) {
                                        *value = v;
                                        vignette->intensity = v;
                                    },
                                    0.4f, 0.5f);
    // Swings between 0.2 and 0.4, half a second each way, with no end of its own; StopBossVignette
    // or OnShutdown has to kill it.
    tween->SetLoops(-1, engine::LoopType::Yoyo);
    _vignetteTween = tween;
}

void CameraManager::StopBossVignette() {
    if (_vignetteTween) _vignetteTween->Kill();
    _vignetteTween.reset();
    engine::Vignette* vignette = nullptr;
    if (_ppVolume && _ppVolume->TryGet(vignette)) vignette->intensity = 0.0f;
}

void CameraManager::DoShake(float shakeDuration) {
    // The earlier sequence goes first, since its closing callback would otherwise silence the new
    // shake too early. Overlapping shakes therefore do not add up: the latest call sets the end.
    if (_shakeSequence) _shakeSequence->Kill();
    SetCameraPerlins(0.0f, 0.0f);
    SetCameraPerlins(2.0f, 4.0f);
    auto sequence = engine::Tweens::NewSequence();
    sequence->AppendInterval(shakeDuration);
    sequence->AppendCallback([this] { SetCameraPerlins(0.0f, 0.0f); });
    _shakeSequence = sequence;
}

void CameraManager::AddPathToFocus(engine::Transform* t) {
    // The group is taken only from campaign levels; in others this does nothing.
    if (engine::CameraTargetGroup* group = _mapFocusGroupComposer.Get()) group->AddMember(t, 1.0f, 0.0f);
}

void CameraManager::AddEnemySpawnerToFocus(engine::Transform* t) { AddPathToFocus(t); }

void CameraManager::RemoveEnemySpawnerToFocus(engine::Transform* t) {
    if (engine::CameraTargetGroup* group = _mapFocusGroupComposer.Get()) group->RemoveMember(t);
}

// Pinches and edge drags do not test the movement flag, so it is the unsubscribing that stops
// them.
void CameraManager::DoOnLevelCompletion() {
    _isCameraMovementEnabled = false;
    UnsubscribeInput();
}

// The sequences' callbacks and the input handlers capture this manager, so they have to be gone
// before it is.
void CameraManager::OnShutdown() {
    if (_shakeSequence) _shakeSequence->Kill();
    KillFocusSequence();
    if (_vignetteTween) _vignetteTween->Kill();
    UnsubscribeInput();
}

void CameraManager::SubscribeInput() {
    // Drops earlier connections first, so a repeated call does not handle each touch twice.
    UnsubscribeInput();
    _input += TvkInputController::OnTouchingCompleted.Subscribe([this](glm::vec3 p, bool ui, bool tap) { OnTouchingCompleted(p, ui, tap); });
    _input += TvkInputController::OnTouchingContinues.Subscribe([this](glm::vec3 p, bool ui) { OnTouchingContinues(p, ui); });
    _input += TvkInputController::Swiped.Subscribe([this](glm::vec3 d) { OnSwiped(d); });
    _input += TvkInputController::Pinching.Subscribe([this](bool in) { OnPinched(in); });
}

void CameraManager::UnsubscribeInput() { _input.DisconnectAll(); }

// Callers must have checked that there is a swipe camera. The flattened up is shorter the flatter
// the camera looks: about 0.71 long at 45 degrees, which slows vertical panning by as much.
void CameraManager::GroundAxes(glm::vec3& up, glm::vec3& right) const {
    const engine::Transform& t = SwipeCamera()->transform();
    up = t.Up();
    right = t.Right();
    up.y = 0.0f;
    right.y = 0.0f;
}

void CameraManager::MoveSwipeCamera(const glm::vec3& delta) {
    // Unscaled time keeps panning at the same speed when the game's time is slowed or stopped.
    if (engine::VirtualCamera* swipe = SwipeCamera()) swipe->transform().Translate(delta * engine::Time::UnscaledDeltaTime());
    ConfineSwipeCamera();
}

// Takes cell coordinates directly as ground x and z, with cells one unit wide: cells 0 to 4 give
// bounds from -0.5 to 4.5. It runs once, at setup, so cells added later do not widen the bounds.
// Without cells _hasGrid stays false and the view is not confined.
void CameraManager::ReadGridBounds() {
    _hasGrid = false;
    VarnokLevelBehaviour* level = LevelManager::RunningLevel();
    GridController* grid = level ? level->GridController() : nullptr;
    if (!grid) return;
    for (const auto& [cell, square] : grid->Cells()) {
        const glm::vec2 c(static_cast<float>(cell.XCoordinate), static_cast<float>(cell.YCoordinate));
        _gridMin = _hasGrid ? glm::min(_gridMin, c) : c;
        _gridMax = _hasGrid ? glm::max(_gridMax, c) : c;
        _hasGrid = true;
    }
    // From the middles of the outer cells to their edges.
    _gridMin -= glm::vec2(0.5f);
    _gridMax += glm::vec2(0.5f);
}

namespace {
// Where a ray from `origin` along `direction` meets the ground; the origin itself when it runs
// along the ground.
glm::vec3 GroundHit(const glm::vec3& origin, const glm::vec3& direction) {
    if (std::fabs(direction.y) < 1.0e-4f) return origin;
    // The ground is the plane y = 0. From a height of 10 with direction.y at -0.5, the ray travels
    // 20 times its direction.
    return origin + direction * (-origin.y / direction.y);
}
} // namespace

glm::vec3 CameraManager::ViewCentre(const engine::VirtualCamera& camera) {
    return GroundHit(camera.transform().Position(), camera.transform().Forward());
}

void CameraManager::GroundHalfSteps(const engine::VirtualCamera& camera, glm::vec2& up, glm::vec2& right) {
    const engine::Transform& t = camera.transform();
    const glm::vec3 f = t.Forward();
    // A view along the ground has no finite step on it; the zero steps returned here also make
    // ConfinedCentre skip its base check.
    if (std::fabs(f.y) < 1.0e-4f) {
        up = right = glm::vec2(0.0f);
        return;
    }
    const float size = camera.Lens().orthographicSize;
    const float aspect = engine::Screen::Height() > 0 ? static_cast<float>(engine::Screen::Width()) / engine::Screen::Height() : 1.0f;
    // A step along the screen's up or right, carried down the view direction to the ground.
    const glm::vec3 u = (t.Up() - f * (t.Up().y / f.y)) * size;
    // The orthographic size is half the view's height, so the aspect turns it into half the width.
    // For the up step above, a camera pitched 45 degrees at size 6 spans about 8.5 ground units,
    // since the slanted view stretches it by 1.41.
    const glm::vec3 r = (t.Right() - f * (t.Right().y / f.y)) * (size * aspect);
    up = {u.x, u.z};
    right = {r.x, r.z};
}

glm::vec2 CameraManager::ConfinedCentre(const glm::vec2& centre, const engine::VirtualCamera& camera, bool framed) const {
    glm::vec2 up, right;
    GroundHalfSteps(camera, up, right);
    // The half extents of the box around the view's outline on the ground, which for a turned
    // camera is larger than the outline itself.
    const glm::vec2 halfView = glm::abs(up) + glm::abs(right);
    glm::vec2 out = centre;
    for (int axis = 0; axis < 2; ++axis) {
        // With bounds -0.5 to 9.5 and a half view of 3, the middle may go from 2.5 to 6.5. With a
        // half view of 7 the two ends swap, and the same range now keeps the whole grid in sight.
        // Ordering them is needed because std::clamp requires lo not to exceed hi. Unframed, the
        // range grows to at least -0.5 to 9.5.
        const float a = _gridMin[axis] + halfView[axis], b = _gridMax[axis] - halfView[axis];
        float lo = std::min(a, b), hi = std::max(a, b);
        if (!framed) {
            lo = std::min(lo, _gridMin[axis]);
            hi = std::max(hi, _gridMax[axis]);
        }
        out[axis] = std::clamp(centre[axis], lo, hi);
    }
    const float upLength2 = glm::dot(up, up);
    if (_hasBase && upLength2 > 0.0f) {
        // The base's square stays whole above the controls along the screen's bottom: the view
        // may look no further past it than that. Its corner lowest on the screen, and how far
        // under the middle of the view (in half screens) that corner may lie.
        const glm::vec2 corner = _baseSquare - 0.5f * glm::sign(up);
        // Turns the controls' top edge into half screens below the middle: controls reaching a
        // quarter of the way up give 0.5.
        const float lowest = 1.0f - 2.0f * BattleLevelPanelBase::BottomControlsTop / engine::ui::ReferenceHeight;
        const float below = glm::dot(out - corner, up) / upLength2;
        // A corner 0.8 half screens below the middle with 0.5 allowed moves the view back by 0.3
        // of the up step. This comes after the clamp, so the base takes precedence over the grid's
        // limits.
        if (below > lowest) out -= up * (below - lowest);
    }
    return out;
}

void CameraManager::ConfineSwipeCamera() {
    engine::VirtualCamera* swipe = SwipeCamera();
    if (!_hasGrid || !swipe) return;
    const glm::vec3 centre = ViewCentre(*swipe);
    const glm::vec2 confined = ConfinedCentre({centre.x, centre.z}, *swipe, false);
    // Shifting the camera along the ground at constant height moves its view centre by exactly the
    // same amount.
    swipe->transform().Translate(glm::vec3(confined.x - centre.x, 0.0f, confined.y - centre.z));
}

void CameraManager::PlaceFocusPoint() {
    engine::Object* point = _focusPoint.Get();
    engine::Object* target = _focusTarget.Get();
    engine::VirtualCamera* focus = FocusCamera();
    if (!point || !target || !focus) return;
    const glm::vec3 at = target->transform().Position();
    if (!_hasGrid) {
        point->transform().SetPosition(at);
        return;
    }
    // The middle of the view when the camera keeps its offset from the target itself.
    const glm::vec3 centre = GroundHit(at + focus->FollowOffset(), focus->transform().Forward());
    // Worked out from the target and the follow offset, not from the camera's present position, so
    // the result is the same while the camera is still on its way.
    const glm::vec2 confined = ConfinedCentre({centre.x, centre.z}, *focus, true);
    point->transform().SetPosition(at + glm::vec3(confined.x - centre.x, 0.0f, confined.y - centre.z));
}

void CameraManager::OnUpdate() {
    // A focus keeps up with a target that moves (a building carried there, a collapsing gate).
    if (CurrentVirtualCamera() == FocusCamera() && _focusTarget.Get()) PlaceFocusPoint();
}

void CameraManager::OnSwiped(const glm::vec3& delta) {
    BuildingManager* buildings = BuildingManager::Instance();
    // A touch that began on the building at hand drags the building, so it must not pan the view
    // as well.
    if ((buildings && buildings->TapStartedOnBuildableAtHand()) || !_isCameraMovementEnabled || !SwipeCamera()) return;
    _swiping = true;
    SetCurrentCamera(SwipeCamera());
    glm::vec3 up, right;
    GroundAxes(up, right);
    // The signs are reversed so that the ground follows the finger: swiping up moves the camera
    // down the screen.
    MoveSwipeCamera(up * (-delta.y) * _cameraVerticalMovementSpeed + right * (-delta.x) * _cameraHorizontalMovementSpeed);
}

void CameraManager::OnTouchingContinues(const glm::vec3& position, bool) {
    BuildingManager* buildings = BuildingManager::Instance();
    if (!buildings || !buildings->HasBuildableAtHand() || !SwipeCamera()) return;
    // Positions run from 0 to 1, and only the outer tenth on each side pans. The speed then
    // follows the distance from the middle on both axes: at x = 0.95 and y = 0.7 the factors are
    // 0.45 and 0.2.
    if (position.x > 0.1f && position.x < 0.9f && position.y > 0.1f && position.y < 0.9f) return;
    glm::vec3 up, right;
    GroundAxes(up, right);
    MoveSwipeCamera(up * (position.y - 0.5f) * _cameraVerticalMovementSpeedWhileDragging +
                    right * (position.x - 0.5f) * _cameraHorizontalMovementSpeedWhileDragging);
}

void CameraManager::OnTouchingCompleted(const glm::vec3&, bool, bool) { _swiping = false; }

void CameraManager::OnPinched(bool isPinchingIn) {
    // Pinching in enlarges the orthographic size and so shows more ground. Each event changes it
    // by 0.2, within 4 to 10.
    const float zoom = _currentZoom + (isPinchingIn ? _pinchZoomSensitivity : -_pinchZoomSensitivity);
    SetCameraZoom(std::clamp(zoom, _minZoomLevel, _maxZoomLevel));
    // A nearer view reaches less far past its middle: it may have to come back to the base.
    ConfineSwipeCamera();
}

} // namespace varnok

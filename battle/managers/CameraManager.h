#pragma once

#include "core/gamesystem/GameSystemBase.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>

namespace engine {
class Camera;
class Object;
class CameraNoise;
class CameraTargetGroup;
class Sequence;
class Transform;
class Tween;
class VirtualCamera;
class VolumeProfile;
} // namespace engine

namespace varnok {

// Drives the battle view through the level's virtual cameras: a swipe camera the player pans
// and zooms, a focus camera for a short look at a target, and in campaign levels a map camera
// that frames the path pieces and the spawner. It shakes the view, pulses the vignette in
// boss waves and publishes the scene's main camera.
class CameraManager : public GameSystemBase<CameraManager> {
public:
    using Action = std::function<void()>;

    static constexpr float _minZoomLevel = 4.0f;
    static constexpr float _maxZoomLevel = 10.0f;
    static constexpr float _defaultZoomLevel = 6.0f;
    static constexpr float _cameraVerticalMovementSpeed = 900.0f;
    static constexpr float _cameraHorizontalMovementSpeed = 300.0f;
    static constexpr float _cameraVerticalMovementSpeedWhileDragging = 6.5f;
    static constexpr float _cameraHorizontalMovementSpeedWhileDragging = 2.5f;
    static constexpr float _focusBlendTime = 0.5f;
    static constexpr float _vignetteStart = 0.2f;
    static constexpr float _pinchZoomSensitivity = 0.2f;

    // The scene's main camera, set when the manager starts.
    static engine::Camera* MainCamera() { return _mainCamera.Get(); }

    void FocusCameraTo(engine::Transform* focusTarget, float duration, bool leaveFocusAtTargetedPosition,
                       Action doAfterFocusedIn = nullptr, Action doAfterFocusReturned = nullptr);
    void ToggleMapCamera(bool isEnabled);
    void DoBossVignette();
    void StopBossVignette();
    void DoShake(float shakeDuration);
    void AddPathToFocus(engine::Transform* t);
    void AddEnemySpawnerToFocus(engine::Transform* t);
    void RemoveEnemySpawnerToFocus(engine::Transform* t);
    void DoOnLevelCompletion();
    void SetCameraZoom(float zoom);
    void SetCameraPerlins(float amplitudeGain, float frequencyGain);
    void SetCurrentCamera(engine::VirtualCamera* newCamera);

    void OnSwiped(const glm::vec3& delta);
    void OnTouchingContinues(const glm::vec3& position, bool isOnUi);
    void OnTouchingCompleted(const glm::vec3& position, bool isOnUi, bool wasATap);
    void OnPinched(bool isPinchingIn);

    float CurrentZoom() const { return _currentZoom; }
    bool IsCameraMovementEnabled() const { return _isCameraMovementEnabled; }
    bool Swiping() const { return _swiping; }
    engine::VirtualCamera* CurrentVirtualCamera() const { return _currentVirtualCamera.Get(); }
    engine::VirtualCamera* SwipeCamera() const { return _levelSwipeVirtualCamera.Get(); }
    engine::VirtualCamera* FocusCamera() const { return _levelFocusVirtualCamera.Get(); }
    engine::VirtualCamera* MapCamera() const { return _levelBuildVirtualCamera.Get(); }
    float VignetteIntensity() const;
    // The ground point at the middle of a virtual camera's view.
    static glm::vec3 ViewCentre(const engine::VirtualCamera& camera);
    // The ground the grid covers, from cell edge to cell edge (x and z).
    glm::vec2 GridMin() const { return _gridMin; }
    glm::vec2 GridMax() const { return _gridMax; }

protected:
    void OnInitialize() override;
    void OnShutdown() override;
    void OnUpdate() override;

private:
    void SetLevelCameras();
    void SubscribeInput();
    void UnsubscribeInput();
    void KillFocusSequence();
    // The swipe camera's up and right, flattened onto the ground (not renormalised).
    void GroundAxes(glm::vec3& up, glm::vec3& right) const;
    void MoveSwipeCamera(const glm::vec3& delta);
    void ReadGridBounds();
    // The steps on the ground (x and z) that half the screen's height and half its width span at
    // the camera's zoom.
    static void GroundHalfSteps(const engine::VirtualCamera& camera, glm::vec2& up, glm::vec2& right);
    // Where the middle of the view may go. Where the grid fits, a framed view (a focus) keeps
    // all of it in sight; where it does not, the view stays over it. A swipe may go further,
    // as long as the middle of the view stays over the grid. Either way the base's square stays
    // in sight above the controls along the screen's bottom.
    glm::vec2 ConfinedCentre(const glm::vec2& centre, const engine::VirtualCamera& camera, bool framed) const;
    void ConfineSwipeCamera();
    void PlaceFocusPoint();

    static inline engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::VirtualCamera> _levelSwipeVirtualCamera;
    engine::Ref<engine::VirtualCamera> _levelFocusVirtualCamera;
    engine::Ref<engine::VirtualCamera> _levelBuildVirtualCamera;
    engine::Ref<engine::CameraTargetGroup> _mapFocusGroupComposer;
    engine::Ref<engine::VirtualCamera> _currentVirtualCamera;
    // The focus camera follows this point: the focus target, moved as little as keeps the
    // view on the grid.
    engine::Ref<engine::Object> _focusPoint;
    engine::Ref<engine::Object> _focusTarget;
    glm::vec2 _gridMin{0.0f};
    glm::vec2 _gridMax{0.0f};
    bool _hasGrid = false;
    // The middle of the base's square (x and z).
    glm::vec2 _baseSquare{0.0f};
    bool _hasBase = false;
    engine::Ref<engine::CameraNoise> _swipeCameraPerlin;
    engine::Ref<engine::CameraNoise> _focusCameraPerlin;
    engine::Ref<engine::CameraNoise> _mapFocusCameraPerlin;
    std::shared_ptr<engine::VolumeProfile> _ppVolume;
    std::shared_ptr<engine::Tween> _vignetteTween;
    std::shared_ptr<engine::Sequence> _shakeSequence;
    std::shared_ptr<engine::Sequence> _focusSequence;
    bool _isCameraMovementEnabled = false;
    float _currentZoom = _defaultZoomLevel;
    bool _swiping = false;
    engine::ConnectionList _input;
};

} // namespace varnok

#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/camera/CameraState.h"

#include <cstdint>
#include <vector>

namespace engine {

class Object;
class Transform;

// One way of looking at the battle. The camera brain shows the active virtual camera of the
// highest priority (on a tie, the one activated last) and blends when that changes.
// With a follow target the camera keeps its offset from it (from the centre of a target
// group, whose members it then also fits into view); otherwise it stays where its object is.
class VirtualCamera : public Component {
public:
    VirtualCamera();
    ~VirtualCamera() override;

    int Priority() const { return _priority; }
    void SetPriority(int p) { _priority = p; }

    Transform* Follow() const;
    void SetFollow(Transform* target);
    Transform* LookAt() const;
    void SetLookAt(Transform* target);
    // From the target to the camera, in world space.
    const glm::vec3& FollowOffset() const { return _followOffset; }
    void SetFollowOffset(const glm::vec3& o) { _followOffset = o; }
    // About how long the camera takes to catch up with a moving target (0: at once).
    float FollowDamping() const { return _damping; }
    void SetFollowDamping(float seconds) { _damping = seconds < 0.0f ? 0.0f : seconds; }

    CameraLens& Lens() { return _lens; }
    const CameraLens& Lens() const { return _lens; }

    // Group framing: the share of the view the group fills, and the bounds of the zoom.
    float GroupFramingSize() const { return _framingSize; }
    void SetGroupFramingSize(float share) { _framingSize = share > 0.05f ? share : 0.05f; }
    float MinimumOrthographicSize() const { return _minOrtho; }
    float MaximumOrthographicSize() const { return _maxOrtho; }
    void SetOrthographicSizeLimits(float min, float max) {
        _minOrtho = min;
        _maxOrtho = max < min ? min : max;
    }

    // Where the camera stands now (after its noise); set by UpdateCameraState.
    const CameraState& State() const { return _state; }
    // Works out the pose and lens for this frame; with a follow target, also moves this
    // object there. The brain calls it for every active virtual camera.
    void UpdateCameraState(float deltaTime, float aspect);

    uint64_t ActivationOrder() const { return _activation; }
    static const std::vector<VirtualCamera*>& ActiveCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _priority = 10;
    Ref<Object> _follow;
    Ref<Object> _lookAt;
    glm::vec3 _followOffset{0.0f};
    float _damping = 0.0f;
    CameraLens _lens;
    float _framingSize = 0.8f;
    float _minOrtho = 1.0f;
    float _maxOrtho = 100.0f;
    CameraState _state;
    glm::vec3 _steadyPosition{0.0f};
    bool _hasState = false;
    uint64_t _activation = 0;
};

} // namespace engine

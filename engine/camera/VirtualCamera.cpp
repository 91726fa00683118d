/*
 * Works out a camera's state in a fixed order: follow position, group zoom, look-at rotation, then
 * noise on a copy. The first three steps also write to the object's transform or the lens of the
 * state, and each builds on the one before. Enabled cameras register in a shared list, stamped
 * with a rising number that tells which was enabled last.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/render/ActiveList.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint64_t gNextActivation = 1;
constexpr float kRadToDeg = 57.29578f;
}

VirtualCamera::VirtualCamera() = default;
// The shared list holds plain pointers, so a camera must leave it before its memory goes.
VirtualCamera::~VirtualCamera() { ActiveList<VirtualCamera>::Remove(this); }

void VirtualCamera::OnEnable() {
    _activation = gNextActivation++;
    ActiveList<VirtualCamera>::Add(this);
}

void VirtualCamera::OnDisable() { ActiveList<VirtualCamera>::Remove(this); }

const std::vector<VirtualCamera*>& VirtualCamera::ActiveCameras() { return ActiveList<VirtualCamera>::Items(); }

Transform* VirtualCamera::Follow() const {
    Object* o = _follow.Get();
    return o ? &o->transform() : nullptr;
}

void VirtualCamera::SetFollow(Transform* target) {
    _follow = target ? target->gameObject() : nullptr;
    _hasState = false; // jump to a new target rather than drift from the old one
}

Transform* VirtualCamera::LookAt() const {
    Object* o = _lookAt.Get();
    return o ? &o->transform() : nullptr;
}

void VirtualCamera::SetLookAt(Transform* target) { _lookAt = target ? target->gameObject() : nullptr; }

void VirtualCamera::UpdateCameraState(float dt, float aspect) {
    Transform& self = transform();
    CameraState s;
    s.lens = _lens;
    s.rotation = self.Rotation();
    s.position = self.Position();
    if (Transform* follow = Follow()) {
        auto* group = follow->gameObject()->GetComponent<CameraTargetGroup>();
        const glm::vec3 anchor = group ? group->Center() : follow->Position();
        const glm::vec3 desired = anchor + _followOffset;
        if (_damping > 0.0f && _hasState && dt > 0.0f) {
            // Exponential easing covers the same share of the gap whatever the frame rate: with a
            // damping of 1, about 95% is closed after one second, since exp(-3) is about 0.05.
            const float k = 1.0f - std::exp(-3.0f * dt / _damping);
            s.position = _steadyPosition + (desired - _steadyPosition) * k;
        } else {
            s.position = desired;
        }
        if (group && !group->IsEmpty()) {
            // Fit the group: the larger of its height and its width over the aspect.
            const glm::vec2 half = group->HalfExtentsInView(anchor, s.rotation);
            // Half extents of 8 by 3 at an aspect of 2 need max(3, 4) = 4, and a framing size of
            // 0.8 widens that to 5.
            const float needed = std::max(half.y, half.x / std::max(aspect, 1e-3f)) / _framingSize;
            s.lens.orthographicSize = std::clamp(needed, _minOrtho, _maxOrtho);
            const float distance = std::max(glm::length(_followOffset), 1e-3f);
            // The angle that shows the same half height at the offset's distance: 5 at a distance
            // of 5 gives 90 degrees. Setting both lens values serves either projection.
            s.lens.fieldOfView = std::clamp(2.0f * std::atan(needed / distance) * kRadToDeg, 3.0f, 120.0f);
        }
        self.SetPosition(s.position);
    }
    if (Transform* look = LookAt()) {
        const glm::vec3 d = look->Position() - s.position;
        // A target at the camera's own position gives no direction, so the rotation stays as it
        // was.
        if (glm::length(d) > 1e-5f) {
            s.rotation = LookRotation(d);
            self.SetRotation(s.rotation);
        }
    }
    // The noise moves what is shown, not the camera's own object.
    CameraState shown = s;
    if (auto* noise = GetComponent<CameraNoise>()) noise->Apply(shown, dt);
    _state = shown;
    // Damping works from the steady pose, not from the shaken one.
    _steadyPosition = s.position;
    _hasState = true;
}

} // namespace engine

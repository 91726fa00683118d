/*
 * Each tick brings every active virtual camera up to date, picks one of them as live, and writes
 * its state to this object's transform and to the Camera beside it, if there is one. While a
 * change of live camera is being blended, the written state lies between a stored starting state
 * and the live camera's current one.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace engine {

VirtualCamera* CameraBrain::PickLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : VirtualCamera::ActiveCameras()) {
        if (!v->IsActiveAndEnabled()) continue;
        if (!best || v->Priority() > best->Priority() ||
            (v->Priority() == best->Priority() && v->ActivationOrder() > best->ActivationOrder()))
            best = v;
    }
    return best;
}

void CameraBrain::LateUpdate() { Tick(_ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void CameraBrain::Tick(float dt) {
    Camera* cam = GetComponent<Camera>();
    const float aspect = cam ? cam->Aspect() : 1.0f;
    // Walks a copy, so a change to the shared list during an update cannot break the loop.
    for (VirtualCamera* v : std::vector<VirtualCamera*>(VirtualCamera::ActiveCameras())) v->UpdateCameraState(dt, aspect);

    VirtualCamera* live = PickLive();
    if (live != _live.Get()) {
        // With nothing shown before, or no camera live until now, there is nothing to blend from
        // and the new one cuts in.
        const bool canBlend = _hasOutput && _live.Get() != nullptr && _style != BlendStyle::Cut && _blendTime > 0.0f;
        // A new blend starts from what is on screen, even half way through another one.
        _blending = canBlend && live;
        _blendFrom = _output;
        _blendElapsed = 0.0f;
        // Fixed here, so a later SetDefaultBlend cannot stretch or shorten a running blend, and
        // above 0 whenever blending, which keeps the division below valid.
        _blendDuration = _blendTime;
        _live = live;
    }
    if (!live) return;

    CameraState out = live->State();
    if (_blending) {
        _blendElapsed += dt;
        const float t = std::clamp(_blendElapsed / _blendDuration, 0.0f, 1.0f);
        // A quarter of the way through, easing gives 0.0625 * 2.5, about 0.156, where linear gives
        // 0.25.
        const float w = _style == BlendStyle::EaseInOut ? t * t * (3.0f - 2.0f * t) : t;
        out = CameraState::Lerp(_blendFrom, out, w);
        if (t >= 1.0f) _blending = false;
    }
    _output = out;
    _hasOutput = true;
    transform().SetPosition(out.position);
    transform().SetRotation(out.rotation);
    if (cam) {
        cam->SetFieldOfView(out.lens.fieldOfView);
        cam->SetOrthographicSize(out.lens.orthographicSize);
        cam->SetNearClipPlane(out.lens.nearClipPlane);
        cam->SetFarClipPlane(out.lens.farClipPlane);
    }
}

} // namespace engine

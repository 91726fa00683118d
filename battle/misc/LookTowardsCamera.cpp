/*
 * Copies the camera's forward direction onto the object, using the engine's main camera when
 * CameraManager has none and changing nothing without either.
 */
#include "battle/misc/LookTowardsCamera.h"

#include "battle/managers/CameraManager.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"

namespace varnok {

void LookTowardsCamera::LateUpdate() {
    engine::Camera* camera = CameraManager::MainCamera();
    if (!camera) camera = engine::Camera::Main();
    if (camera) transform().SetForward(camera->transform().Forward());
}

} // namespace varnok

#include "battle/enemies/EnemyDollyCartBehaviour.h"

#include "engine/Transform.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace varnok {

void EnemyDollyCartBehaviour::SetCartPosition(float distanceAlongPath) {
    engine::SplinePath* path = Path.Get();
    if (!path) return;
    Position = path->StandardizeUnit(distanceAlongPath, PositionUnits);
    engine::Transform& t = transform();
    glm::vec3 target = path->EvaluatePositionAtUnit(Position, PositionUnits);
    const glm::vec3 current = t.Position();
    if (!UseXAxisOnFollow) target.x = current.x;
    if (!UseYAxisOnFollow) target.y = current.y;
    if (!UseZAxisOnFollow) target.z = current.z;

    // Only the heading of the path counts: pitch and roll would tip walkers over on slopes.
    const glm::vec3 forward = path->EvaluateOrientationAtUnit(Position, PositionUnits) * glm::vec3(0, 0, 1);
    float yaw = 0.0f;
    if (forward.x * forward.x + forward.z * forward.z > 1e-12f) yaw = std::atan2(forward.x, forward.z);
    float yawDegrees = std::fmod(glm::degrees(yaw) + 360.0f, 360.0f);
    const glm::quat rotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    t.SetPositionAndRotation(target + right * PositionSideDeviation + glm::vec3(0, 1, 0) * PositionUpDeviation,
                             rotation);
}

} // namespace varnok

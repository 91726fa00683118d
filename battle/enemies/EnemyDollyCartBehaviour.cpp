#include "battle/enemies/EnemyDollyCartBehaviour.h"

#include "battle/enemies/EnemyBaseBehaviour.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace varnok {

EnemyDollyCartBehaviour::~EnemyDollyCartBehaviour() {
    if (_rider) _rider->_cart = nullptr;
}

void EnemyDollyCartBehaviour::SetCartPosition(float distanceAlongPath) {
    engine::SplinePath* path = Path.Get();
    if (!path) return;
    // The place on the path in its own units, worked out once for the stored position, the
    // point and the heading: each look-up of a distance searches the path's distance table.
    const float native = path->ToNativePathUnits(distanceAlongPath, PositionUnits);
    Position = path->FromPathNativeUnits(native, PositionUnits);
    glm::vec3 target, forward;
    path->EvaluatePositionAndForward(native, target, forward);
    engine::Transform& t = transform();
    const glm::vec3 current = t.Position();
    if (!UseXAxisOnFollow) target.x = current.x;
    if (!UseYAxisOnFollow) target.y = current.y;
    if (!UseZAxisOnFollow) target.z = current.z;

    // Only the heading of the path counts: pitch and roll would tip walkers over on slopes. The
    // turn about up by the heading (0 to 360 degrees) comes from the heading's cosine and sine
    // through the half angle, without working out the angle itself.
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 right(1.0f, 0.0f, 0.0f);
    const float flat = forward.x * forward.x + forward.z * forward.z;
    if (flat > 1e-12f) {
        const float scale = 1.0f / std::sqrt(flat);
        const float cosine = forward.z * scale, sine = forward.x * scale;
        const float halfSine = std::sqrt(std::max(0.0f, (1.0f - cosine) * 0.5f));
        const float halfCosine = std::copysign(std::sqrt(std::max(0.0f, (1.0f + cosine) * 0.5f)), sine);
        rotation = glm::quat(halfCosine, 0.0f, halfSine, 0.0f);
        right = glm::vec3(cosine, 0.0f, -sine);
    }
    t.SetPositionAndRotation(target + right * PositionSideDeviation + glm::vec3(0, 1, 0) * PositionUpDeviation,
                             rotation);
}

} // namespace varnok

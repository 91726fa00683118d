/*
 * Keeps a list of weighted objects and measures it for framing: first a centre, then how far the
 * members reach from that centre in view axes. Members whose object is gone or whose weight is not
 * above 0 stay in the list but are skipped in both measurements.
 */
#include "engine/camera/CameraTargetGroup.h"

#include "engine/Object.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CameraTargetGroup::AddMember(Transform* t, float weight, float radius) {
    // A second add keeps the member's first weight and radius.
    if (!t || FindMember(t) >= 0) return;
    _targets.push_back({Ref<Object>(t->gameObject()), weight, radius});
}

void CameraTargetGroup::RemoveMember(Transform* t) {
    int i = FindMember(t);
    if (i >= 0) _targets.erase(_targets.begin() + i);
}

int CameraTargetGroup::FindMember(Transform* t) const {
    if (!t) return -1;
    for (size_t i = 0; i < _targets.size(); ++i) {
        if (_targets[i].object.Get() == t->gameObject()) return static_cast<int>(i);
    }
    return -1;
}

bool CameraTargetGroup::IsEmpty() const {
    return std::none_of(_targets.begin(), _targets.end(), [](const Target& t) { return t.object && t.weight > 0.0f; });
}

glm::vec3 CameraTargetGroup::Center() const {
    glm::vec3 sum(0.0f);
    float weights = 0.0f;
    for (const auto& t : _targets) {
        Object* o = t.object.Get();
        if (!o || t.weight <= 0.0f) continue;
        sum += o->transform().Position() * t.weight;
        weights += t.weight;
    }
    // Weights of 1 at x = 0 and 3 at x = 8 give 24 / 4 = 6.
    return weights > 0.0f ? sum / weights : transform().Position();
}

glm::vec2 CameraTargetGroup::HalfExtentsInView(const glm::vec3& centre, const glm::quat& rotation) const {
    // The inverse turns world offsets into the camera's axes, where x is across and y is up; depth
    // is ignored.
    const glm::quat inv = glm::inverse(rotation);
    glm::vec2 half(0.0f);
    for (const auto& t : _targets) {
        Object* o = t.object.Get();
        if (!o || t.weight <= 0.0f) continue;
        const glm::vec3 v = inv * (o->transform().Position() - centre);
        // The extent is symmetric about the centre: a member at -4 with radius 1 needs 5 on both
        // sides.
        half.x = std::max(half.x, std::abs(v.x) + t.radius);
        half.y = std::max(half.y, std::abs(v.y) + t.radius);
    }
    return half;
}

} // namespace engine

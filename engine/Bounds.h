/*
 * Keeps an axis-aligned box as two corners and derives center, half size and overlap from them.
 * The tests and sizes rely on min not exceeding max on each axis, which the constructors do not
 * check.
 */
#pragma once

#include <algorithm>
#include <glm/glm.hpp>

namespace engine {

// Axis-aligned box by its corners.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    // A point at the origin, so encapsulating into a default box also takes in the origin.
    Bounds() = default;
    Bounds(const glm::vec3& lo, const glm::vec3& hi) : min(lo), max(hi) {}
    static Bounds FromCenterExtents(const glm::vec3& c, const glm::vec3& e) { return {c - e, c + e}; }

    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    bool Intersects(const Bounds& o) const {
        // Boxes that only touch count as intersecting.
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    bool Contains(const glm::vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    void Encapsulate(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Encapsulate(const Bounds& b) {
        min = glm::min(min, b.min);
        max = glm::max(max, b.max);
    }
    // Grows every side, so Expand(1) makes Size() larger by 2.
    void Expand(float amount) {
        min -= glm::vec3(amount);
        max += glm::vec3(amount);
    }
};

} // namespace engine

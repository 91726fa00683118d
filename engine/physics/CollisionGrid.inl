#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

template <class Visit>
void CollisionGrid::Traverse(const Ray& ray, float maxDistance, Visit&& visit) const {
    if (!_any) return;
    if (!_oversized.empty() && !visit(std::span<const int>(_oversized), 0.0f)) return;
    if (_nx == 0) return;
    // Clip the ray to the occupied area so that unlimited rays end.
    float t0 = 0.0f, t1 = maxDistance;
    for (int i = 0; i < 3; ++i) {
        const float o = ray.origin[i], d = ray.direction[i];
        const float lo = _occupied.min[i], hi = _occupied.max[i];
        if (std::abs(d) < 1e-9f) {
            if (o < lo || o > hi) return;
            continue;
        }
        float ta = (lo - o) / d, tb = (hi - o) / d;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return;
    }
    const glm::vec3 p = ray.GetPoint(t0), end = ray.GetPoint(t1);
    int cx = Column(p.x, _originX, _nx), cz = Column(p.z, _originZ, _nz);
    const int endX = Column(end.x, _originX, _nx), endZ = Column(end.z, _originZ, _nz);
    const float dx = ray.direction.x, dz = ray.direction.z;
    const int stepX = dx > 0 ? 1 : -1, stepZ = dz > 0 ? 1 : -1;
    const float inf = std::numeric_limits<float>::infinity();
    auto boundary = [&](int c, int step, float origin) { return origin + static_cast<float>(step > 0 ? c + 1 : c) * _step; };
    float nextX = std::abs(dx) < 1e-9f ? inf : t0 + (boundary(cx, stepX, _originX) - p.x) / dx;
    float nextZ = std::abs(dz) < 1e-9f ? inf : t0 + (boundary(cz, stepZ, _originZ) - p.z) / dz;
    const float deltaX = std::abs(dx) < 1e-9f ? inf : _step / std::abs(dx);
    const float deltaZ = std::abs(dz) < 1e-9f ? inf : _step / std::abs(dz);
    float enter = t0;
    // The walk visits at most the columns between the clipped ends.
    int budget = std::abs(endX - cx) + std::abs(endZ - cz) + 2;
    while (budget-- > 0) {
        const auto cell = Cell(cx, cz);
        if (!cell.empty() && !visit(cell, enter)) return;
        if (cx == endX && cz == endZ) return;
        if (nextX < nextZ) {
            enter = nextX;
            nextX += deltaX;
            cx += stepX;
        } else {
            enter = nextZ;
            nextZ += deltaZ;
            cz += stepZ;
        }
        if (enter > t1 || cx < 0 || cz < 0 || cx >= _nx || cz >= _nz) return;
    }
}

} // namespace engine

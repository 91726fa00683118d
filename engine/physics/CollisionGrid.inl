#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

template <class F>
void CollisionGrid::ForEachItem(Bin& c, F&& f) {
    std::as_const(*this).ForEachItem(std::as_const(c), [&](const Item& item) { f(const_cast<Item&>(item)); });
}

template <class F>
void CollisionGrid::ForEachItem(const Bin& c, F&& f) const {
    if (c.count == 1) {
        f(c.head);
        return;
    }
    int left = c.count;
    for (int chunk = c.FirstChunk(); left > 0; chunk = _chunks[static_cast<size_t>(chunk)].next) {
        const Chunk& ch = _chunks[static_cast<size_t>(chunk)];
        const int n = std::min(left, kChunk);
        for (int k = 0; k < n; ++k) f(ch.items[k]);
        left -= n;
    }
}

template <class Visit>
void CollisionGrid::Traverse(const Ray& ray, float maxDistance, uint32_t layerMask, Visit&& visit) {
    if (!_apart.empty()) {
        _cell.clear();
        for (int slot : _apart) {
            if ((layerMask >> _placements[static_cast<size_t>(slot)].layer) & 1u) _cell.push_back(slot);
        }
        if (!_cell.empty() && !visit(std::span<const int>(_cell), 0.0f)) return;
    }
    if (!_anyPlaced) return;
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
    int cx = Column(p.x), cz = Column(p.z);
    const int endX = Column(end.x), endZ = Column(end.z);
    const float dx = ray.direction.x, dz = ray.direction.z;
    const int stepX = dx > 0 ? 1 : -1, stepZ = dz > 0 ? 1 : -1;
    const float inf = std::numeric_limits<float>::infinity();
    auto boundary = [&](int c, int step) { return static_cast<float>(step > 0 ? c + 1 : c) * _cellSize; };
    float nextX = std::abs(dx) < 1e-9f ? inf : t0 + (boundary(cx, stepX) - p.x) / dx;
    float nextZ = std::abs(dz) < 1e-9f ? inf : t0 + (boundary(cz, stepZ) - p.z) / dz;
    const float deltaX = std::abs(dx) < 1e-9f ? inf : _cellSize / std::abs(dx);
    const float deltaZ = std::abs(dz) < 1e-9f ? inf : _cellSize / std::abs(dz);
    float enter = t0;
    // The walk visits at most the columns between the clipped ends.
    int budget = std::abs(endX - cx) + std::abs(endZ - cz) + 2;
    while (budget-- > 0) {
        const auto cell = Cell(cx, cz, layerMask);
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
        if (enter > t1) return;
    }
}

} // namespace engine

#pragma once

#include "engine/Bounds.h"
#include "engine/Ray.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

// A uniform grid of square columns over the ground plane (x, z). Entries are indices into
// the caller's table; an entry lies in every column its bounds touch. Entries too large
// for the grid go to a list that every query visits.
class CollisionGrid {
public:
    explicit CollisionGrid(float cellSize = 2.0f) : _cellSize(cellSize) {}

    void SetCellSize(float size) { _cellSize = size > 0.05f ? size : 0.05f; }
    float CellSize() const { return _cellSize; }

    void Clear(int entryCount);
    void Insert(int index, const Bounds& bounds);

    // The indices whose columns touch the bounds, each once, in ascending order.
    void Query(const Bounds& bounds, std::vector<int>& out);

    // Walks the columns the ray crosses within [0, maxDistance] in order of distance. For
    // each column: visit(indices, distance at which the ray enters the column); returning
    // false stops the walk. Oversized entries come first with distance 0. Indices may repeat.
    template <class Visit>
    void Traverse(const Ray& ray, float maxDistance, Visit&& visit) const;

private:
    static int64_t Key(int x, int z) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(z); }
    int CellOf(float v) const;

    float _cellSize;
    std::unordered_map<int64_t, std::vector<int>> _cells;
    std::vector<int> _oversized;
    std::vector<uint32_t> _stamps;
    uint32_t _stamp = 0;
    Bounds _occupied;
    bool _any = false;
};

} // namespace engine

#include "engine/physics/CollisionGrid.inl"

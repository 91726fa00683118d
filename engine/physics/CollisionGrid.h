#pragma once

#include "engine/Bounds.h"
#include "engine/Ray.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A uniform grid of square columns over the ground plane (x, z), covering the area the
// entries occupy. Entries are indices into the caller's table; an entry lies in every
// column its bounds touch. The columns are one flat list, rebuilt whenever anything moved.
// Entries too large for the grid go to a list that every query visits.
class CollisionGrid {
public:
    explicit CollisionGrid(float cellSize = 1.0f) : _cellSize(cellSize) {}

    void SetCellSize(float size) { _cellSize = size > 0.05f ? size : 0.05f; }
    float CellSize() const { return _cellSize; }

    void Build(const std::vector<Bounds>& bounds);

    // The indices whose columns touch the bounds, each once, in no particular order.
    void Query(const Bounds& bounds, std::vector<int>& out);

    // Walks the columns the ray crosses within [0, maxDistance] in order of distance. For
    // each column: visit(indices, distance at which the ray enters the column); returning
    // false stops the walk. Oversized entries come first with distance 0. Indices may repeat.
    template <class Visit>
    void Traverse(const Ray& ray, float maxDistance, Visit&& visit) const;

private:
    int Column(float v, float origin, int count) const;
    std::span<const int> Cell(int x, int z) const {
        const size_t c = static_cast<size_t>(z) * static_cast<size_t>(_nx) + static_cast<size_t>(x);
        return {_items.data() + _start[c], static_cast<size_t>(_start[c + 1] - _start[c])};
    }

    float _cellSize;
    float _step = 1.0f; // the cell size in use (larger than asked for a very wide area)
    float _originX = 0.0f, _originZ = 0.0f;
    int _nx = 0, _nz = 0;
    std::vector<int> _start; // per column, into _items; one more than columns
    std::vector<int> _items;
    std::vector<int> _oversized;
    std::vector<uint32_t> _stamps;
    uint32_t _stamp = 0;
    Bounds _occupied;
    bool _any = false;
};

} // namespace engine

#include "engine/physics/CollisionGrid.inl"

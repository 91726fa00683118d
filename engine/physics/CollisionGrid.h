#pragma once

#include "engine/Bounds.h"
#include "engine/Ray.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A uniform grid of square columns over the ground plane (x, z), without bounds: columns are
// kept in hashed buckets. Entries are slots of the caller's table; an entry lies in every
// column its bounds touch, with its layer bit beside it, so a query skips other layers before
// it looks at anything else. Placing an entry again costs nothing while it stays in the same
// columns; moving, adding and removing one touch only its own columns. Entries too large for
// the grid (or somewhere undefined) go to a list that every query visits.
class CollisionGrid {
public:
    explicit CollisionGrid(float cellSize = 1.0f) : _cellSize(cellSize) {}

    // Changing the size empties the grid; the caller places its entries again.
    void SetCellSize(float size);
    float CellSize() const { return _cellSize; }
    void Clear();

    // Puts the slot where its bounds are now (adding it the first time).
    void Place(int slot, const Bounds& bounds, uint32_t layerBit);
    void Remove(int slot);

    // The slots on the mask's layers whose columns touch the bounds, each once, in no
    // particular order.
    void Query(const Bounds& bounds, uint32_t layerMask, std::vector<int>& out);

    // Walks the columns the ray crosses within [0, maxDistance] in order of distance. For
    // each column: visit(slots on the mask's layers, distance at which the ray enters it);
    // returning false stops the walk. Oversized entries come first with distance 0. Slots
    // may repeat.
    template <class Visit>
    void Traverse(const Ray& ray, float maxDistance, uint32_t layerMask, Visit&& visit);

private:
    struct Item {
        int slot;
        uint32_t layer;
        int x, z;
    };
    struct Placement {
        int x0 = 0, x1 = -1, z0 = 0, z1 = -1;
        uint32_t layer = 0;
        bool placed = false;
        bool oversized = false;
    };
    int Column(float v) const;
    size_t Bucket(int x, int z) const {
        const uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u;
        return h & _bucketMask;
    }
    void Insert(int slot, const Placement& p);
    void Erase(int slot, const Placement& p);
    void Grow();
    // The slots of one column on the mask's layers, into _cell.
    std::span<const int> Cell(int x, int z, uint32_t layerMask);

    float _cellSize;
    std::vector<Placement> _placements; // by slot
    std::vector<std::vector<Item>> _buckets;
    uint32_t _bucketMask = 0;
    size_t _items = 0;
    std::vector<int> _oversized;
    std::vector<int> _cell;
    std::vector<uint32_t> _stamps;
    uint32_t _stamp = 0;
    // Where anything has been placed since the grid was last emptied; clips unlimited rays.
    Bounds _occupied;
    bool _anyPlaced = false;
};

} // namespace engine

#include "engine/physics/CollisionGrid.inl"

#pragma once

#include "engine/Bounds.h"
#include "engine/Ray.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A uniform grid of square columns over the ground plane (x, z), kept as dense arrays over
// the area where entries have been placed: a query reads its columns in rows, side by side in
// memory. Entries are slots of the caller's table; an entry lies in every column its bounds
// touch, in the column's list for its layer's group, so a query for one layer never walks
// the entries of the others. Which groups each column holds is kept in an array of its own,
// a byte a column, so a query reads a whole row of them in one cache line and opens only the
// lists of its own layers. Placing an entry again costs nothing while it stays in the same
// columns on the same layer; moving, adding, removing one and changing its layer touch only
// its own lists. Entries too large for the grid, somewhere undefined or too far from the rest
// for the array (or with a slot beyond sixteen million) go to a list that every query visits.
class CollisionGrid {
public:
    explicit CollisionGrid(float cellSize = 1.0f) : _cellSize(cellSize) {}

    // Changing the size empties the grid; the caller places its entries again.
    void SetCellSize(float size);
    float CellSize() const { return _cellSize; }
    void Clear();

    // Puts the slot where its bounds are now (adding it the first time), on a layer 0-31.
    void Place(int slot, const Bounds& bounds, int layer);
    void Remove(int slot);

    // The slots on the mask's layers whose columns touch the bounds, each once, in no
    // particular order.
    void Query(const Bounds& bounds, uint32_t layerMask, std::vector<int>& out);

    // Walks the columns the ray crosses within [0, maxDistance] in order of distance. For
    // each column: visit(slots on the mask's layers, distance at which the ray enters it);
    // returning false stops the walk. Entries off the array come first with distance 0.
    // Slots may repeat.
    template <class Visit>
    void Traverse(const Ray& ray, float maxDistance, uint32_t layerMask, Visit&& visit);

private:
    // An entry in one column, in four bytes: its slot, its layer, and whether this column is
    // the entry's first in x and in z (a query reports an entry over several columns only in
    // the first one it shares with it).
    using Item = uint32_t;
    static constexpr int kSlotBits = 24;
    static constexpr uint32_t kSlotMask = (uint32_t{1} << kSlotBits) - 1;
    static constexpr uint32_t kFirstX = uint32_t{1} << 24, kFirstZ = uint32_t{1} << 25;
    static constexpr int kLayerShift = 27; // the layer in the top five bits
    static int SlotOf(Item item) { return static_cast<int>(item & kSlotMask); }
    static bool OnLayers(Item item, uint32_t layerMask) { return (layerMask >> (item >> kLayerShift)) & 1u; }
    // Each column keeps its entries apart by layer group: the first seven layers the grid
    // meets have a group each, the rest share the last. A column tells which groups it holds
    // in a byte, a bit a group, and each group has its own list in the column, so a query
    // walks only the entries of its own layers (and, in the shared group, tells those apart by
    // the entries themselves).
    static constexpr int kGroups = 8;
    int GroupOf(int layer) {
        int8_t& group = _groupOf[static_cast<size_t>(layer & 31)];
        if (group < 0) {
            group = static_cast<int8_t>(std::min(_groupsGiven, kGroups - 1));
            if (_groupsGiven < kGroups) {
                ++_groupsGiven;
                _cells.resize(static_cast<size_t>(_groupsGiven) * Columns()); // its lists, empty
            }
            _layersOf[static_cast<size_t>(group)] |= uint32_t{1} << (layer & 31);
        }
        return group;
    }
    // The groups that may hold the mask's layers, a bit each.
    uint8_t GroupsOf(uint32_t layerMask) const {
        uint8_t groups = 0;
        for (int g = 0; g < _groupsGiven; ++g) groups |= static_cast<uint8_t>(((layerMask & _layersOf[static_cast<size_t>(g)]) != 0) << g);
        return groups;
    }
    // A group's list in one column in eight bytes, eight to a cache line: a lone entry
    // inline, a crowd (two or more) in a chain of chunks of a cache line each from one pool
    // that the whole grid shares.
    static constexpr int kChunk = 15;
    struct Bin {
        int count = 0;
        uint32_t head = 0; // the entry itself when it is alone, else the first chunk
        int FirstChunk() const { return static_cast<int>(head); }
    };
    struct alignas(64) Chunk {
        Item items[kChunk] = {};
        int next = -1; // the next chunk of the list, or the next free one
    };
    // Where an entry lies, in eight bytes: eight to a cache line, read at every move. In the
    // array its first column and row keep their low sixteen bits only: the array is never
    // wider or deeper than that many columns, so the bits give the offsets from its first.
    enum class Where : uint8_t { Nowhere, InArray, Apart };
    struct Placement {
        uint32_t at = 0; // in the array: the first column's bits, the first row's above them; apart: the place in _apart
        uint8_t spanX = 0, spanZ = 0; // columns beyond the first (an entry in the array has at most 256)
        uint8_t layer = 0;
        Where where = Where::Nowhere;
    };
    static_assert(sizeof(Placement) == 8, "a placement is eight bytes");
    static constexpr int kMaxSide = 1 << 16;
    static uint32_t Packed(int x0, int z0) {
        return (static_cast<uint32_t>(x0) & 0xFFFFu) | (static_cast<uint32_t>(z0) << 16);
    }
    // The columns an entry in the array covers, first and last.
    struct Footprint {
        int x0, z0, x1, z1;
    };
    Footprint FootprintOf(const Placement& p) const {
        const int x0 = _area.x + static_cast<uint16_t>(p.at - static_cast<uint32_t>(_area.x));
        const int z0 = _area.z + static_cast<uint16_t>((p.at >> 16) - static_cast<uint32_t>(_area.z));
        return {x0, z0, x0 + p.spanX, z0 + p.spanZ};
    }
    struct Area {
        int x = 0, z = 0;         // first column and row
        int width = 0, depth = 0; // in columns
        bool Holds(int x0, int x1, int z0, int z1) const {
            return x0 >= x && x1 < x + width && z0 >= z && z1 < z + depth;
        }
    };
    int Column(float v) const;
    size_t Index(int x, int z) const {
        return static_cast<size_t>(z - _area.z) * static_cast<size_t>(_area.width) + static_cast<size_t>(x - _area.x);
    }
    size_t Columns() const { return static_cast<size_t>(_area.width) * static_cast<size_t>(_area.depth); }
    // A group's list in the column at this index.
    Bin& BinOf(int group, size_t at) { return _cells[static_cast<size_t>(group) * Columns() + at]; }
    // Grows the array to hold the columns, with room to spare; false when it would grow too big.
    bool Cover(int x0, int x1, int z0, int z1);
    void Insert(int slot, const Footprint& c, int layer);
    // Calls f(item) for each entry of the list.
    template <class F> void ForEachItem(const Bin& c, F&& f) const;
    template <class F> void ForEachItem(Bin& c, F&& f); // the entries as places to write
    // The k-th entry of a list of two or more.
    Item& ItemAt(Bin& c, int k);
    int TakeChunk();
    void GiveBack(int chunk) {
        _chunks[static_cast<size_t>(chunk)].next = _freeChunk;
        _freeChunk = chunk;
    }
    void Erase(int slot, const Placement& p);
    // The slots of one column on the mask's layers, into _cell.
    std::span<const int> Cell(int x, int z, uint32_t layerMask);

    float _cellSize;
    std::vector<Placement> _placements; // by slot
    Area _area;
    std::vector<Bin> _cells; // by group, then by column: each group's lists side by side
    std::vector<uint8_t> _layers; // by column: the groups it holds entries of
    std::array<int8_t, 32> _groupOf = NoGroups(); // by layer: its group, -1 before it is met
    std::array<uint32_t, kGroups> _layersOf{}; // by group: its layers
    int _groupsGiven = 0;
    static std::array<int8_t, 32> NoGroups() {
        std::array<int8_t, 32> none;
        none.fill(-1);
        return none;
    }
    // Chunks never give their memory back: a column that empties hands its chunks to the next
    // crowded one, and room for one chunk per entry is kept from the moment an entry is first
    // placed, so a steady battle's crowds come and go without allocating.
    std::vector<Chunk> _chunks;
    int _freeChunk = -1;
    std::vector<int> _apart;
    std::vector<int> _cell;
    // Where the entries in the array have been since it was last emptied; clips unlimited rays.
    Bounds _occupied;
    bool _anyPlaced = false;
};

} // namespace engine

#include "engine/physics/CollisionGrid.inl"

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

// A uniform grid of square columns over the ground plane (x, z), kept as one dense array over
// the area where entries have been placed: a query reads its columns in rows, side by side in
// memory. Entries are slots of the caller's table; an entry lies in every column its bounds
// touch, with its layer beside it. Which layers each column holds is kept in an array of
// its own, a byte a column, so a query reads a whole row of them in one cache line and opens
// only the columns that may hold its layers. Placing an entry
// again costs nothing while it stays in the same columns; moving, adding and removing one
// touch only its own columns. Entries too large for the grid, somewhere undefined or too far
// from the rest for the array (or with a slot beyond sixteen million) go to a list that every
// query visits.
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
    static int LayerOf(Item item) { return static_cast<int>(item >> kLayerShift); }
    static bool OnLayers(Item item, uint32_t layerMask) { return (layerMask >> (item >> kLayerShift)) & 1u; }
    // A column tells its layers in a byte, a bit for each of the first seven layers the grid
    // meets and one for all the others: a query whose mask meets a shared bit tells those
    // apart by the entries themselves.
    uint8_t GroupOf(int layer) {
        uint8_t& group = _groupOf[static_cast<size_t>(layer & 31)];
        if (group == 0) {
            group = static_cast<uint8_t>(1u << std::min(_groupsGiven++, 7));
            _layersOf[static_cast<size_t>(std::countr_zero(group))] |= uint32_t{1} << (layer & 31);
            _maskAsked = 0; // its groups may have changed
            _groupsAsked = 0;
        }
        return group;
    }
    // The group of an entry in the grid: its layer has one already.
    uint8_t GroupOfEntry(Item item) const { return _groupOf[static_cast<size_t>(LayerOf(item))]; }
    // The groups that may hold the mask's layers; queries mostly ask with the mask of the last.
    uint8_t GroupsOf(uint32_t layerMask) {
        if (layerMask == _maskAsked) return _groupsAsked;
        uint8_t groups = 0;
        for (size_t g = 0; g < _layersOf.size(); ++g) groups |= static_cast<uint8_t>(((layerMask & _layersOf[g]) != 0) << g);
        _maskAsked = layerMask;
        _groupsAsked = groups;
        return groups;
    }
    // A column in sixteen bytes, four to a cache line: its first entries inline, the rest (a
    // crowded column) in a chain of chunks of a cache line each from one pool that the whole
    // grid shares.
    static constexpr int kInline = 2;
    static constexpr int kChunk = 15;
    struct Bin {
        int count = 0;
        int more = -1; // first chunk once the inline room is full
        Item items[kInline] = {};
    };
    struct alignas(64) Chunk {
        Item items[kChunk] = {};
        int next = -1; // the next chunk of the column, or the next free one
    };
    // Where an entry lies, in sixteen bytes: four to a cache line, read at every move.
    struct Placement {
        int x0 = 0, z0 = 0;
        uint8_t spanX = 0, spanZ = 0; // columns beyond the first (an entry in the array has at most 256)
        uint8_t layer = 0;
        bool placed = false;
        int apartAt = -1; // its place in _apart, when it is kept there rather than in the array
        int x1() const { return x0 + spanX; }
        int z1() const { return z0 + spanZ; }
    };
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
    // Grows the array to hold the columns, with room to spare; false when it would grow too big.
    bool Cover(int x0, int x1, int z0, int z1);
    void Insert(int slot, const Placement& p);
    // Calls f(item) for each entry of the column, inline ones first.
    template <class F> void ForEachItem(const Bin& c, F&& f) const;
    template <class F> void ForEachItem(Bin& c, F&& f); // the entries as places to write
    Item& ItemAt(Bin& c, int k);
    int TakeChunk();
    void Erase(int slot, const Placement& p);
    // The slots of one column on the mask's layers, into _cell.
    std::span<const int> Cell(int x, int z, uint32_t layerMask);

    float _cellSize;
    std::vector<Placement> _placements; // by slot
    Area _area;
    std::vector<Bin> _cells; // by column
    std::vector<uint8_t> _layers; // by column: the groups of the layers of the entries in it
    std::array<uint8_t, 32> _groupOf{}; // by layer: its group's bit, 0 before it is met
    std::array<uint32_t, 8> _layersOf{}; // by group: its layers
    int _groupsGiven = 0;
    uint32_t _maskAsked = 0; // the last mask asked about, and its groups
    uint8_t _groupsAsked = 0;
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

#include "engine/physics/CollisionGrid.h"

#include "engine/ListRoom.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// An entry touching more columns than this is kept apart.
constexpr int64_t kMaxColumnsPerEntry = 256;
static_assert(kMaxColumnsPerEntry <= 256, "a placement keeps its spans in a byte each");
// The array never holds more columns than this (a few megabytes); what lies further out is
// kept apart.
constexpr int64_t kMaxColumns = int64_t{1} << 18;
// Room added on a side the array grows towards, so that entries walking out of it do not
// make it grow column by column.
constexpr int kMinGrowth = 8;

bool Finite(const Bounds& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) && std::isfinite(b.max.x) &&
           std::isfinite(b.max.y) && std::isfinite(b.max.z);
}
} // namespace

void CollisionGrid::SetCellSize(float size) {
    _cellSize = size > 0.05f ? size : 0.05f;
    Clear();
}

void CollisionGrid::Clear() {
    _placements.clear();
    _area = Area{};
    _cells.clear();
    _layers.clear();
    _groupOf = NoGroups();
    _layersOf = {};
    _groupsGiven = 0;
    _chunks.clear();
    _freeChunk = -1;
    _apart.clear();
    _anyPlaced = false;
}

int CollisionGrid::Column(float v) const {
    // Far beyond any battle field; keeps the column index a sane integer. Rounded down by hand:
    // a float that far out is a whole number already, and one nearer converts exactly.
    const float q = std::clamp(v / _cellSize, -1.0e8f, 1.0e8f);
    const int c = static_cast<int>(q);
    return static_cast<float>(c) > q ? c - 1 : c;
}

bool CollisionGrid::Cover(int x0, int x1, int z0, int z1) {
    if (_area.Holds(x0, x1, z0, z1)) return true;
    const bool empty = _area.width == 0;
    const int64_t ux0 = empty ? x0 : std::min(x0, _area.x), uz0 = empty ? z0 : std::min(z0, _area.z);
    const int64_t ux1 = empty ? x1 : std::max<int64_t>(x1, int64_t{_area.x} + _area.width - 1);
    const int64_t uz1 = empty ? z1 : std::max<int64_t>(z1, int64_t{_area.z} + _area.depth - 1);
    const int64_t w = ux1 - ux0 + 1, d = uz1 - uz0 + 1;
    if (w * d > kMaxColumns || w > kMaxSide || d > kMaxSide) return false;
    // Half as much again on each side it grew towards, when that still fits: so that a battle
    // whose projectiles fly out a little further now and then seldom grows it mid-battle.
    const int64_t growX = std::max<int64_t>(kMinGrowth, w / 2), growZ = std::max<int64_t>(kMinGrowth, d / 2);
    const bool left = empty || x0 < _area.x, right = empty || x1 >= _area.x + _area.width;
    const bool near = empty || z0 < _area.z, far = empty || z1 >= _area.z + _area.depth;
    int64_t nx0 = ux0 - (left ? growX : 0), nx1 = ux1 + (right ? growX : 0);
    int64_t nz0 = uz0 - (near ? growZ : 0), nz1 = uz1 + (far ? growZ : 0);
    if ((nx1 - nx0 + 1) * (nz1 - nz0 + 1) > kMaxColumns || nx1 - nx0 + 1 > kMaxSide || nz1 - nz0 + 1 > kMaxSide) {
        nx0 = ux0;
        nx1 = ux1;
        nz0 = uz0;
        nz1 = uz1;
    }
    Area next;
    next.x = static_cast<int>(nx0);
    next.z = static_cast<int>(nz0);
    next.width = static_cast<int>(nx1 - nx0 + 1);
    next.depth = static_cast<int>(nz1 - nz0 + 1);
    const size_t columns = static_cast<size_t>(next.width) * static_cast<size_t>(next.depth);
    std::vector<Bin> cells(static_cast<size_t>(_groupsGiven) * columns);
    std::vector<uint8_t> layers(columns, 0u);
    for (int z = 0; z < _area.depth; ++z) {
        for (int x = 0; x < _area.width; ++x) {
            const size_t from = static_cast<size_t>(z) * static_cast<size_t>(_area.width) + static_cast<size_t>(x);
            const size_t to = static_cast<size_t>(z + _area.z - next.z) * static_cast<size_t>(next.width) +
                              static_cast<size_t>(x + _area.x - next.x);
            layers[to] = _layers[from];
            for (int g = 0; g < _groupsGiven; ++g) cells[static_cast<size_t>(g) * columns + to] = BinOf(g, from);
        }
    }
    _area = next;
    _cells = std::move(cells);
    _layers = std::move(layers);
    return true;
}

int CollisionGrid::TakeChunk() {
    if (_freeChunk >= 0) {
        const int chunk = _freeChunk;
        _freeChunk = _chunks[static_cast<size_t>(chunk)].next;
        _chunks[static_cast<size_t>(chunk)].next = -1;
        return chunk;
    }
    _chunks.emplace_back();
    return static_cast<int>(_chunks.size()) - 1;
}

CollisionGrid::Item& CollisionGrid::ItemAt(Bin& c, int k) {
    int chunk = c.FirstChunk();
    for (; k >= kChunk; k -= kChunk) chunk = _chunks[static_cast<size_t>(chunk)].next;
    return _chunks[static_cast<size_t>(chunk)].items[k];
}

void CollisionGrid::Insert(int slot, const Footprint& p, int layer) {
    const Item item = static_cast<Item>(slot) | (static_cast<Item>(layer) << kLayerShift);
    const int group = GroupOf(layer);
    const uint8_t bit = static_cast<uint8_t>(1u << group);
    for (int z = p.z0; z <= p.z1; ++z) {
        const Item inRow = z == p.z0 ? item | kFirstZ : item;
        for (int x = p.x0; x <= p.x1; ++x) {
            const Item here = x == p.x0 ? inRow | kFirstX : inRow;
            const size_t at = Index(x, z);
            Bin& c = BinOf(group, at);
            _layers[at] |= bit;
            const int k = c.count++;
            if (k == 0) {
                c.head = here;
                continue;
            }
            if (k == 1) {
                // No longer alone: both go to a chunk.
                const int chunk = TakeChunk();
                _chunks[static_cast<size_t>(chunk)].items[0] = c.head;
                _chunks[static_cast<size_t>(chunk)].items[1] = here;
                c.head = static_cast<uint32_t>(chunk);
                continue;
            }
            if (k % kChunk == 0) {
                // The list's chunks are full: one more at the end of its chain, this its first.
                const int chunk = TakeChunk();
                int* link = &_chunks[static_cast<size_t>(c.FirstChunk())].next;
                while (*link >= 0) link = &_chunks[static_cast<size_t>(*link)].next;
                *link = chunk;
                _chunks[static_cast<size_t>(chunk)].items[0] = here;
                continue;
            }
            ItemAt(c, k) = here;
        }
    }
}

void CollisionGrid::Erase(int slot, const Placement& p) {
    if (p.where == Where::Apart) {
        const int last = _apart.back();
        _apart[p.at] = last;
        _placements[static_cast<size_t>(last)].at = p.at;
        _apart.pop_back();
        return;
    }
    const int group = _groupOf[p.layer];
    const Footprint columns = FootprintOf(p);
    for (int z = columns.z0; z <= columns.z1; ++z) {
        for (int x = columns.x0; x <= columns.x1; ++x) {
            const size_t column = Index(x, z);
            Bin& c = BinOf(group, column);
            if (c.count == 1) {
                if (SlotOf(c.head) != slot) continue;
                c.count = 0;
                _layers[column] &= static_cast<uint8_t>(~(1u << group));
                continue;
            }
            // The last entry of the list fills the gap.
            Item* found = nullptr;
            ForEachItem(c, [&](Item& item) {
                if (SlotOf(item) == slot) found = &item;
            });
            if (!found) continue;
            *found = ItemAt(c, c.count - 1);
            --c.count;
            if (c.count == 1) {
                // Alone again: back inline, and its chunk to the pool.
                const int chunk = c.FirstChunk();
                c.head = _chunks[static_cast<size_t>(chunk)].items[0];
                GiveBack(chunk);
            } else if (c.count % kChunk == 0) {
                // The chunk after the last full one is empty now.
                int* link = &_chunks[static_cast<size_t>(c.FirstChunk())].next;
                for (int k = kChunk; k < c.count; k += kChunk) link = &_chunks[static_cast<size_t>(*link)].next;
                GiveBack(*link);
                *link = -1;
            }
        }
    }
}

void CollisionGrid::Place(int slot, const Bounds& b, int layer) {
    if (slot < 0) return;
    if (static_cast<size_t>(slot) >= _placements.size()) {
        _placements.resize(static_cast<size_t>(slot) + 1);
        // Each entry lies in a column's list at most once, and apart at most once.
        RoomAsIn(_chunks, _placements);
        RoomAsIn(_cell, _placements);
        RoomAsIn(_apart, _placements);
    }
    const uint8_t onLayer = static_cast<uint8_t>(layer & 31);
    bool apart = !Finite(b) || slot > static_cast<int>(kSlotMask);
    Footprint next{0, 0, 0, 0};
    if (!apart) {
        next = {Column(b.min.x), Column(b.min.z), Column(b.max.x), Column(b.max.z)};
        const int64_t columns = (static_cast<int64_t>(next.x1) - next.x0 + 1) * (static_cast<int64_t>(next.z1) - next.z0 + 1);
        apart = columns > kMaxColumnsPerEntry;
    }
    Placement& current = _placements[static_cast<size_t>(slot)];
    if (current.where == Where::InArray && current.layer == onLayer && !apart) {
        const Footprint now = FootprintOf(current);
        if (now.x0 == next.x0 && now.z0 == next.z0 && now.x1 == next.x1 && now.z1 == next.z1) return; // the same columns as before
    }
    if (!apart) apart = !Cover(next.x0, next.x1, next.z0, next.z1);
    if (current.where == Where::Apart && apart && current.layer == onLayer) return; // still apart
    if (current.where != Where::Nowhere) Erase(slot, current);
    Placement& placed = _placements[static_cast<size_t>(slot)];
    placed = Placement{};
    placed.layer = onLayer;
    if (apart) {
        placed.where = Where::Apart;
        placed.at = static_cast<uint32_t>(_apart.size());
        _apart.push_back(slot);
        return;
    }
    placed.where = Where::InArray;
    placed.at = Packed(next.x0, next.z0);
    placed.spanX = static_cast<uint8_t>(next.x1 - next.x0);
    placed.spanZ = static_cast<uint8_t>(next.z1 - next.z0);
    if (!_anyPlaced) _occupied = b;
    else _occupied.Encapsulate(b);
    _anyPlaced = true;
    Insert(slot, next, onLayer);
}

void CollisionGrid::Remove(int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= _placements.size()) return;
    Placement& p = _placements[static_cast<size_t>(slot)];
    if (p.where == Where::Nowhere) return;
    Erase(slot, p);
    _placements[static_cast<size_t>(slot)] = Placement{};
}

std::span<const int> CollisionGrid::Cell(int x, int z, uint32_t layerMask) {
    _cell.clear();
    if (!_area.Holds(x, x, z, z)) return _cell;
    const size_t at = Index(x, z);
    for (uint32_t open = _layers[at] & GroupsOf(layerMask); open; open &= open - 1) {
        ForEachItem(BinOf(std::countr_zero(open), at), [&](Item item) {
            if (OnLayers(item, layerMask)) _cell.push_back(SlotOf(item));
        });
    }
    return _cell;
}

void CollisionGrid::Query(const Bounds& b, uint32_t layerMask, std::vector<int>& out) {
    out.clear();
    for (int slot : _apart) {
        if ((layerMask >> _placements[static_cast<size_t>(slot)].layer) & 1u) out.push_back(slot);
    }
    if (_area.width == 0 || !Finite(b)) return;
    const int x0 = std::max(Column(b.min.x), _area.x), x1 = std::min(Column(b.max.x), _area.x + _area.width - 1);
    const int z0 = std::max(Column(b.min.z), _area.z), z1 = std::min(Column(b.max.z), _area.z + _area.depth - 1);
    const uint8_t groups = GroupsOf(layerMask);
    if (!groups) return;
    const size_t columns = Columns();
    for (int z = z0; z <= z1; ++z) {
        const size_t first = Index(x0, z);
        const uint8_t* rowLayers = &_layers[first];
        for (int x = x0; x <= x1; ++x) {
            uint32_t open = rowLayers[x - x0] & groups;
            if (!open) continue;
            // An entry over several columns is reported in the first one the query shares: the
            // query's first column or row, or the entry's own.
            const Item need = (x == x0 ? 0u : kFirstX) | (z == z0 ? 0u : kFirstZ);
            const size_t at = first + static_cast<size_t>(x - x0);
            for (; open; open &= open - 1) {
                const int g = std::countr_zero(open);
                const Bin& c = _cells[static_cast<size_t>(g) * columns + at];
                if (g < kGroups - 1) {
                    // A group of one layer, and one the mask asks for.
                    ForEachItem(c, [&](Item item) {
                        if ((item & need) == need) out.push_back(SlotOf(item));
                    });
                } else {
                    ForEachItem(c, [&](Item item) {
                        if (OnLayers(item, layerMask) && (item & need) == need) out.push_back(SlotOf(item));
                    });
                }
            }
        }
    }
}

} // namespace engine

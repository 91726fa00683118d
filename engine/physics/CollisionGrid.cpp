#include "engine/physics/CollisionGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// An entry touching more columns than this is kept apart.
constexpr int64_t kMaxColumnsPerEntry = 256;
constexpr size_t kFirstBuckets = 1024;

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
    _buckets.clear();
    _bucketMask = 0;
    _items = 0;
    _oversized.clear();
    _stamps.clear();
    _stamp = 0;
    _anyPlaced = false;
}

int CollisionGrid::Column(float v) const {
    // Far beyond any battle field; keeps the column index a sane integer.
    const float c = std::clamp(std::floor(v / _cellSize), -1.0e8f, 1.0e8f);
    return static_cast<int>(c);
}

void CollisionGrid::Grow() {
    const size_t count = _buckets.empty() ? kFirstBuckets : _buckets.size() * 4;
    _buckets.assign(count, {});
    _bucketMask = static_cast<uint32_t>(count - 1);
    _items = 0;
    for (size_t slot = 0; slot < _placements.size(); ++slot) {
        const Placement& p = _placements[slot];
        if (p.placed && !p.oversized) Insert(static_cast<int>(slot), p);
    }
}

void CollisionGrid::Insert(int slot, const Placement& p) {
    for (int z = p.z0; z <= p.z1; ++z) {
        for (int x = p.x0; x <= p.x1; ++x) {
            _buckets[Bucket(x, z)].push_back({slot, p.layer, x, z});
            ++_items;
        }
    }
}

void CollisionGrid::Erase(int slot, const Placement& p) {
    if (p.oversized) {
        auto it = std::find(_oversized.begin(), _oversized.end(), slot);
        if (it != _oversized.end()) {
            *it = _oversized.back();
            _oversized.pop_back();
        }
        return;
    }
    for (int z = p.z0; z <= p.z1; ++z) {
        for (int x = p.x0; x <= p.x1; ++x) {
            auto& bucket = _buckets[Bucket(x, z)];
            for (size_t i = 0; i < bucket.size(); ++i) {
                if (bucket[i].slot == slot && bucket[i].x == x && bucket[i].z == z) {
                    bucket[i] = bucket.back();
                    bucket.pop_back();
                    --_items;
                    break;
                }
            }
        }
    }
}

void CollisionGrid::Place(int slot, const Bounds& b, uint32_t layerBit) {
    if (slot < 0) return;
    if (static_cast<size_t>(slot) >= _placements.size()) {
        _placements.resize(static_cast<size_t>(slot) + 1);
        _stamps.resize(_placements.size(), 0u);
    }
    Placement next;
    next.placed = true;
    next.layer = layerBit;
    if (!Finite(b)) {
        next.oversized = true;
    } else {
        next.x0 = Column(b.min.x);
        next.x1 = Column(b.max.x);
        next.z0 = Column(b.min.z);
        next.z1 = Column(b.max.z);
        const int64_t columns = (static_cast<int64_t>(next.x1) - next.x0 + 1) * (static_cast<int64_t>(next.z1) - next.z0 + 1);
        next.oversized = columns > kMaxColumnsPerEntry;
        if (!_anyPlaced) _occupied = b;
        else _occupied.Encapsulate(b);
        _anyPlaced = true;
    }
    Placement& current = _placements[static_cast<size_t>(slot)];
    if (current.placed && current.oversized == next.oversized && current.layer == next.layer &&
        (next.oversized || (current.x0 == next.x0 && current.x1 == next.x1 && current.z0 == next.z0 && current.z1 == next.z1))) {
        return; // the same columns as before
    }
    if (current.placed) Erase(slot, current);
    current = Placement{};
    if (next.oversized) {
        current = next;
        _oversized.push_back(slot);
        return;
    }
    // Grown before this slot counts as placed, so the rehash does not list it too.
    if (_buckets.empty() || _items > _buckets.size() * 2) Grow();
    _placements[static_cast<size_t>(slot)] = next;
    Insert(slot, next);
}

void CollisionGrid::Remove(int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= _placements.size()) return;
    Placement& p = _placements[static_cast<size_t>(slot)];
    if (!p.placed) return;
    Erase(slot, p);
    p = Placement{};
}

std::span<const int> CollisionGrid::Cell(int x, int z, uint32_t layerMask) {
    _cell.clear();
    for (const Item& item : _buckets[Bucket(x, z)]) {
        if ((item.layer & layerMask) && item.x == x && item.z == z) _cell.push_back(item.slot);
    }
    return _cell;
}

void CollisionGrid::Query(const Bounds& b, uint32_t layerMask, std::vector<int>& out) {
    out.clear();
    for (int slot : _oversized) {
        if (_placements[static_cast<size_t>(slot)].layer & layerMask) out.push_back(slot);
    }
    if (!_anyPlaced || _buckets.empty() || !Finite(b) || !b.Intersects(_occupied)) return;
    if (++_stamp == 0) {
        std::fill(_stamps.begin(), _stamps.end(), 0u);
        _stamp = 1;
    }
    // Only where anything has ever been: a vast query walks no more columns than that.
    const int x0 = Column(std::max(b.min.x, _occupied.min.x)), x1 = Column(std::min(b.max.x, _occupied.max.x));
    const int z0 = Column(std::max(b.min.z, _occupied.min.z)), z1 = Column(std::min(b.max.z, _occupied.max.z));
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            for (const Item& item : _buckets[Bucket(x, z)]) {
                if (!(item.layer & layerMask) || item.x != x || item.z != z) continue;
                auto& stamp = _stamps[static_cast<size_t>(item.slot)];
                if (stamp == _stamp) continue;
                stamp = _stamp;
                out.push_back(item.slot);
            }
        }
    }
}

} // namespace engine

#include "engine/physics/CollisionGrid.h"

#include <algorithm>

namespace engine {

namespace {
// An entry touching more columns than this is kept apart.
constexpr int kMaxColumnsPerEntry = 256;
} // namespace

int CollisionGrid::CellOf(float v) const { return static_cast<int>(std::floor(v / _cellSize)); }

void CollisionGrid::Clear(int entryCount) {
    // Columns keep their storage from step to step; a grid that has spread far is dropped.
    if (_cells.size() > static_cast<size_t>(entryCount) * 8 + 64) {
        _cells.clear();
    } else {
        for (auto& [key, list] : _cells) list.clear();
    }
    _oversized.clear();
    _stamps.assign(static_cast<size_t>(entryCount), 0u);
    _stamp = 0;
    _any = false;
}

void CollisionGrid::Insert(int index, const Bounds& b) {
    if (!_any) {
        _occupied = b;
        _any = true;
    } else {
        _occupied.Encapsulate(b);
    }
    const int x0 = CellOf(b.min.x), x1 = CellOf(b.max.x), z0 = CellOf(b.min.z), z1 = CellOf(b.max.z);
    const int64_t columns = (static_cast<int64_t>(x1) - x0 + 1) * (static_cast<int64_t>(z1) - z0 + 1);
    if (columns > kMaxColumnsPerEntry || columns <= 0) {
        _oversized.push_back(index);
        return;
    }
    for (int x = x0; x <= x1; ++x) {
        for (int z = z0; z <= z1; ++z) _cells[Key(x, z)].push_back(index);
    }
}

void CollisionGrid::Query(const Bounds& b, std::vector<int>& out) {
    out.clear();
    if (!_any) return;
    if (++_stamp == 0) {
        std::fill(_stamps.begin(), _stamps.end(), 0u);
        _stamp = 1;
    }
    auto take = [&](int i) {
        auto& s = _stamps[static_cast<size_t>(i)];
        if (s != _stamp) {
            s = _stamp;
            out.push_back(i);
        }
    };
    for (int i : _oversized) take(i);
    const int x0 = CellOf(b.min.x), x1 = CellOf(b.max.x), z0 = CellOf(b.min.z), z1 = CellOf(b.max.z);
    const int64_t columns = (static_cast<int64_t>(x1) - x0 + 1) * (static_cast<int64_t>(z1) - z0 + 1);
    if (columns > static_cast<int64_t>(_cells.size())) {
        // A query larger than what is stored: walk the stored columns instead.
        for (auto& [key, list] : _cells) {
            const int x = static_cast<int>(key >> 32), z = static_cast<int>(static_cast<int32_t>(key & 0xFFFFFFFF));
            if (x < x0 || x > x1 || z < z0 || z > z1) continue;
            for (int i : list) take(i);
        }
    } else {
        for (int x = x0; x <= x1; ++x) {
            for (int z = z0; z <= z1; ++z) {
                auto it = _cells.find(Key(x, z));
                if (it == _cells.end()) continue;
                for (int i : it->second) take(i);
            }
        }
    }
    std::sort(out.begin(), out.end());
}

} // namespace engine

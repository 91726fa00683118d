#include "engine/physics/CollisionGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// An entry touching more columns than this is kept apart.
constexpr int64_t kMaxColumnsPerEntry = 256;
// The grid never has more columns than this; a wider area gets larger columns.
constexpr int64_t kMaxColumns = 1 << 16;
} // namespace

int CollisionGrid::Column(float v, float origin, int count) const {
    const int c = static_cast<int>(std::floor((v - origin) / _step));
    return std::clamp(c, 0, count - 1);
}

void CollisionGrid::Build(const std::vector<Bounds>& bounds) {
    const int n = static_cast<int>(bounds.size());
    _oversized.clear();
    _items.clear();
    _stamps.assign(bounds.size(), 0u);
    _stamp = 0;
    _nx = _nz = 0;
    // A collider somewhere undefined (not a finite number) cannot sit in a column; it is
    // kept apart, where the exact tests simply never find it.
    auto finite = [](const Bounds& b) {
        return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) && std::isfinite(b.max.x) &&
               std::isfinite(b.max.y) && std::isfinite(b.max.z);
    };
    _any = false;
    for (const auto& b : bounds) {
        if (!finite(b)) continue;
        if (!_any) _occupied = b;
        else _occupied.Encapsulate(b);
        _any = true;
    }
    if (!_any) {
        for (int i = 0; i < n; ++i) _oversized.push_back(i);
        _any = n > 0;
        _occupied = Bounds();
        return;
    }

    // Columns of the asked size unless the area is so wide that there would be too many.
    _step = _cellSize;
    const float w = _occupied.max.x - _occupied.min.x, d = _occupied.max.z - _occupied.min.z;
    while ((static_cast<int64_t>(w / _step) + 1) * (static_cast<int64_t>(d / _step) + 1) > kMaxColumns) _step *= 2.0f;
    _originX = _occupied.min.x;
    _originZ = _occupied.min.z;
    _nx = static_cast<int>(w / _step) + 1;
    _nz = static_cast<int>(d / _step) + 1;

    // Two passes: count what each column holds, then fill one flat list.
    std::vector<int> x0(bounds.size()), x1(bounds.size()), z0(bounds.size()), z1(bounds.size());
    _start.assign(static_cast<size_t>(_nx) * static_cast<size_t>(_nz) + 1, 0);
    for (int i = 0; i < n; ++i) {
        const auto& b = bounds[static_cast<size_t>(i)];
        if (!finite(b)) {
            _oversized.push_back(i);
            x0[i] = 1;
            x1[i] = 0;
            continue;
        }
        x0[i] = Column(b.min.x, _originX, _nx);
        x1[i] = Column(b.max.x, _originX, _nx);
        z0[i] = Column(b.min.z, _originZ, _nz);
        z1[i] = Column(b.max.z, _originZ, _nz);
        const int64_t columns = (static_cast<int64_t>(x1[i]) - x0[i] + 1) * (static_cast<int64_t>(z1[i]) - z0[i] + 1);
        if (columns > kMaxColumnsPerEntry) {
            _oversized.push_back(i);
            x0[i] = 1;
            x1[i] = 0; // nothing to list below
            continue;
        }
        for (int z = z0[i]; z <= z1[i]; ++z) {
            for (int x = x0[i]; x <= x1[i]; ++x) ++_start[static_cast<size_t>(z) * static_cast<size_t>(_nx) + static_cast<size_t>(x) + 1];
        }
    }
    for (size_t c = 1; c < _start.size(); ++c) _start[c] += _start[c - 1];
    _items.resize(static_cast<size_t>(_start.back()));
    std::vector<int> fill(_start.begin(), _start.end() - 1);
    for (int i = 0; i < n; ++i) {
        for (int z = z0[i]; z <= z1[i]; ++z) {
            for (int x = x0[i]; x <= x1[i]; ++x) {
                _items[static_cast<size_t>(fill[static_cast<size_t>(z) * static_cast<size_t>(_nx) + static_cast<size_t>(x)]++)] = i;
            }
        }
    }
}

void CollisionGrid::Query(const Bounds& b, std::vector<int>& out) {
    out.clear();
    if (!_any || !b.Intersects(_occupied)) {
        if (_any) out.insert(out.end(), _oversized.begin(), _oversized.end());
        return;
    }
    if (++_stamp == 0) {
        std::fill(_stamps.begin(), _stamps.end(), 0u);
        _stamp = 1;
    }
    for (int i : _oversized) out.push_back(i);
    if (_nx == 0) return;
    const int x0 = Column(b.min.x, _originX, _nx), x1 = Column(b.max.x, _originX, _nx);
    const int z0 = Column(b.min.z, _originZ, _nz), z1 = Column(b.max.z, _originZ, _nz);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            for (int i : Cell(x, z)) {
                auto& s = _stamps[static_cast<size_t>(i)];
                if (s == _stamp) continue;
                s = _stamp;
                out.push_back(i);
            }
        }
    }
}

} // namespace engine

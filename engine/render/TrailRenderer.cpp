/*
 * Records where an object has been. LateUpdate advances the trail's own clock, drops points that
 * are too old, then adds the current position if it is far enough from the newest one. The points
 * sit in a ring in which _head is the oldest and _count the number in use; Points unrolls it and
 * works out the ages.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/render/ActiveList.h"

#include "engine/Object.h"
#include "engine/Time.h"

#include <algorithm>

namespace engine {

TrailRenderer::TrailRenderer() { ActiveList<TrailRenderer>::KeepRoomForOneMore(); }

TrailRenderer::~TrailRenderer() { ActiveList<TrailRenderer>::Gone(this); }

const std::vector<TrailRenderer*>& TrailRenderer::ActiveTrails() { return ActiveList<TrailRenderer>::Items(); }

void TrailRenderer::OnEnable() { ActiveList<TrailRenderer>::Add(this); }

void TrailRenderer::OnDisable() { ActiveList<TrailRenderer>::Remove(this); }

void TrailRenderer::Clear() {
    _head = 0;
    _count = 0;
}

void TrailRenderer::LateUpdate() {
    _clock += engine::Time::DeltaTime();
    // Points older than the trail's time fall off its old end.
    while (_count > 0 && _clock - _points[_head].born > Time) {
        _head = (_head + 1) % MaxPoints;
        --_count;
    }
    const glm::vec3 p = transform().Position();
    if (_count > 0) {
        // With _head 20 and _count 6 in a ring of 24, the newest point is at (20 + 6 - 1) % 24 =
        // 1.
        const Point& newest = _points[(_head + _count - 1) % MaxPoints];
        if (glm::distance(newest.position, p) < MinVertexDistance) return;
    }
    // A full ring gives up its oldest point, and the write below lands in that slot.
    if (_count == MaxPoints) {
        _head = (_head + 1) % MaxPoints;
        --_count;
    }
    _points[(_head + _count) % MaxPoints] = Point{p, _clock};
    ++_count;
}

void TrailRenderer::Points(std::vector<glm::vec3>& positions, std::vector<float>& ages) const {
    positions.clear();
    ages.clear();
    for (int i = 0; i < _count; ++i) {
        const Point& pt = _points[(_head + i) % MaxPoints];
        positions.push_back(pt.position);
        ages.push_back(_clock - pt.born);
    }
}

} // namespace engine

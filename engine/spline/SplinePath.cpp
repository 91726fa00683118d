/*
 * Evaluates a path of cubic Bezier segments between waypoints, open or looped. In native units the
 * whole part of a position picks the segment and the fraction is the curve parameter. Locate and
 * Controls feed the local evaluators, whose results the world versions carry through the object's
 * transform. Distances and normalized positions are converted through a table of running world
 * lengths, which EnsureCache must bring up to date before it is read. Const methods rebuild that
 * table, so threads that share a path have to be synchronised.
 */
#include "engine/spline/SplinePath.h"

#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kTiny = 1e-6f;
constexpr float kDegToRad = 0.017453292f;
} // namespace

void SplinePath::SetWaypoints(std::vector<SplineWaypoint> waypoints) {
    _waypoints = std::move(waypoints);
    InvalidateDistanceCache();
}

void SplinePath::SetWaypoint(int index, const SplineWaypoint& waypoint) {
    if (index < 0 || index >= static_cast<int>(_waypoints.size())) return;
    _waypoints[static_cast<size_t>(index)] = waypoint;
    InvalidateDistanceCache();
}

void SplinePath::SetLooped(bool looped) {
    _looped = looped;
    InvalidateDistanceCache();
}

void SplinePath::SetResolution(int samples) {
    // At least 1, because the distance table divides by it.
    _resolution = std::clamp(samples, 1, 1000);
    InvalidateDistanceCache();
}

int SplinePath::SegmentCount() const {
    const int n = static_cast<int>(_waypoints.size());
    if (n < 2) return 0;
    // A loop has one segment more, from the last waypoint back to the first: 4 waypoints make 4
    // segments looped and 3 open.
    return _looped ? n : n - 1;
}

float SplinePath::MaxPos() const { return static_cast<float>(SegmentCount()); }

float SplinePath::StandardizePos(float pos) const {
    // NaN fails the comparison and becomes 0, as minus infinity does. Plus infinity becomes the
    // end, which a loop then wraps to 0.
    if (!std::isfinite(pos)) pos = pos > 0 ? MaxPos() : 0.0f;
    const float max = MaxPos();
    if (max <= 0.0f) return 0.0f;
    if (_looped) {
        // fmod keeps the sign, so on a loop of 4 segments -0.5 stays -0.5 and becomes 3.5 by the
        // addition. Position 4 wraps to 0.
        pos = std::fmod(pos, max);
        if (pos < 0.0f) pos += max;
        return pos;
    }
    return std::clamp(pos, 0.0f, max);
}

void SplinePath::Locate(float pos, int& segment, float& t) const {
    pos = StandardizePos(pos);
    const int count = SegmentCount();
    // The end of an open path belongs to its last segment: with 3 segments, position 3 gives
    // segment 2 and t = 1.
    segment = std::min(static_cast<int>(std::floor(pos)), count - 1);
    segment = std::max(segment, 0);
    t = pos - static_cast<float>(segment);
}

void SplinePath::Controls(int segment, glm::vec3& p0, glm::vec3& p1, glm::vec3& p2, glm::vec3& p3) const {
    const auto& a = _waypoints[static_cast<size_t>(segment)];
    const auto& b = _waypoints[static_cast<size_t>((segment + 1) % static_cast<int>(_waypoints.size()))];
    p0 = a.position;
    // The tangent points along the path, so it is added on leaving a waypoint and subtracted on
    // arriving. As both sides use the same one, direction and speed carry on unbroken through the
    // waypoint.
    p1 = a.position + a.tangent;
    p2 = b.position - b.tangent;
    p3 = b.position;
}

glm::vec3 SplinePath::SegmentPoint(int segment, float t) const {
    glm::vec3 p0, p1, p2, p3;
    Controls(segment, p0, p1, p2, p3);
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

glm::vec3 SplinePath::EvaluateLocalPosition(float pos) const {
    if (_waypoints.empty()) return glm::vec3(0.0f);
    if (SegmentCount() == 0) return _waypoints[0].position;
    int seg;
    float t;
    Locate(pos, seg, t);
    return SegmentPoint(seg, t);
}

glm::vec3 SplinePath::EvaluateLocalTangent(float pos) const {
    if (SegmentCount() == 0) return _waypoints.empty() ? glm::vec3(0.0f) : _waypoints[0].tangent;
    int seg;
    float t;
    Locate(pos, seg, t);
    glm::vec3 p0, p1, p2, p3;
    Controls(seg, p0, p1, p2, p3);
    const float u = 1.0f - t;
    // The derivative of the curve in SegmentPoint by t. At t = 0 it is 3 * (p1 - p0), three times
    // the waypoint's tangent.
    return 3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

glm::vec3 SplinePath::SafeDirection(float pos) const {
    glm::vec3 d = EvaluateLocalTangent(pos);
    if (glm::length(d) > kTiny) return glm::normalize(d);
    const int count = SegmentCount();
    if (count == 0) return glm::vec3(0, 0, 1);
    int seg;
    float t;
    Locate(pos, seg, t);
    // A stretch where the curve stands still: take the way of the nearest segment that moves,
    // looking ahead first.
    for (int step = 0; step < count; ++step) {
        for (int s : {seg + step, seg - step}) {
            // The search does not wrap around, not even on a looped path.
            if (s < 0 || s >= count) continue;
            glm::vec3 p0, p1, p2, p3;
            Controls(s, p0, p1, p2, p3);
            // The chord comes first; the legs between control points still give a direction when
            // both ends of the segment coincide.
            for (const glm::vec3& v : {p3 - p0, p1 - p0, p3 - p2, p2 - p1}) {
                if (glm::length(v) > kTiny) return glm::normalize(v);
            }
        }
    }
    return glm::vec3(0, 0, 1);
}

float SplinePath::LocalRoll(float pos) const {
    if (SegmentCount() == 0) return _waypoints.empty() ? 0.0f : _waypoints[0].roll;
    int seg;
    float t;
    Locate(pos, seg, t);
    const float a = _waypoints[static_cast<size_t>(seg)].roll;
    const float b = _waypoints[static_cast<size_t>((seg + 1) % static_cast<int>(_waypoints.size()))].roll;
    // Degrees are blended as plain numbers: from 350 to 10 the roll passes through 180, not across
    // 360.
    return a + (b - a) * t;
}

glm::quat SplinePath::EvaluateLocalOrientation(float pos) const {
    glm::quat q = LookRotation(SafeDirection(pos), glm::vec3(0, 1, 0));
    // Multiplied on the right, the roll turns about the path's own forward axis, not that of the
    // object.
    return q * glm::angleAxis(LocalRoll(pos) * kDegToRad, glm::vec3(0, 0, 1));
}

glm::vec3 SplinePath::EvaluatePosition(float pos) const { return transform().TransformPoint(EvaluateLocalPosition(pos)); }

glm::vec3 SplinePath::EvaluateTangent(float pos) const { return transform().Rotation() * EvaluateLocalTangent(pos); }

glm::quat SplinePath::EvaluateOrientation(float pos) const {
    return glm::normalize(transform().Rotation() * EvaluateLocalOrientation(pos));
}

void SplinePath::EvaluatePositionAndForward(float pos, glm::vec3& position, glm::vec3& forward) const {
    position = EvaluatePosition(pos);
    // The roll turns about the forward direction and leaves it as it is.
    forward = transform().Rotation() * SafeDirection(pos);
}

glm::vec3 SplinePath::EvaluatePositionAtUnit(float pos, PositionUnits units) const {
    return EvaluatePosition(ToNativePathUnits(pos, units));
}

glm::vec3 SplinePath::EvaluateTangentAtUnit(float pos, PositionUnits units) const {
    return EvaluateTangent(ToNativePathUnits(pos, units));
}

glm::quat SplinePath::EvaluateOrientationAtUnit(float pos, PositionUnits units) const {
    return EvaluateOrientation(ToNativePathUnits(pos, units));
}

void SplinePath::EnsureCache() const {
    // Distances are measured where positions are given: in world space, so the path object's
    // scale stretches them too.
    const glm::mat3 linear(transform().LocalToWorldMatrix());
    // Only the 3x3 part is compared. Moving the object keeps the table, as lengths do not change,
    // while a new scale or rotation rebuilds it.
    if (_cacheValid && linear == _measuredIn) return;
    _measuredIn = linear;
    BuildCache();
}

void SplinePath::BuildCache() const {
    const glm::mat3 linear = _measuredIn;
    const int count = SegmentCount();
    const int samples = count * _resolution;
    // One entry for each sample and one for the start: 3 segments at resolution 20 need 61.
    // Without segments the single 0 remains and the length is 0.
    _distances.assign(static_cast<size_t>(samples + 1), 0.0f);
    glm::vec3 prev = EvaluateLocalPosition(0.0f);
    float total = 0.0f;
    for (int k = 1; k <= samples; ++k) {
        // Sample by segment and parameter so a looped path's end is not wrapped to 0.
        const int seg = std::min((k - 1) / _resolution, count - 1);
        // At resolution 20, k = 40 gives segment 1 with t = 1, and k = 41 gives segment 2 with t =
        // 0.05.
        const float t = static_cast<float>(k - seg * _resolution) / static_cast<float>(_resolution);
        const glm::vec3 p = SegmentPoint(seg, t);
        // Adds up straight chords, so the length comes out slightly short on curves and gets
        // closer with a higher resolution.
        total += glm::length(linear * (p - prev));
        _distances[static_cast<size_t>(k)] = total;
        prev = p;
    }
    _length = total;
    _cacheValid = true;
}

float SplinePath::PathLength() const {
    EnsureCache();
    return _length;
}

float SplinePath::PosToDistance(float pos) const {
    EnsureCache();
    if (SegmentCount() == 0) return 0.0f;
    const float max = MaxPos();
    // On a loop the exact end is left unwrapped, so it maps to the full length and not to 0.
    if (!_looped) pos = std::clamp(pos, 0.0f, max);
    else if (pos != max) pos = StandardizePos(pos);
    const float scaled = pos * static_cast<float>(_resolution);
    // Capped so that entry k + 1 exists. The end of the path then falls in the last interval with
    // f = 1.
    const int k = std::min(static_cast<int>(std::floor(scaled)), static_cast<int>(_distances.size()) - 2);
    const float f = scaled - static_cast<float>(k);
    const float a = _distances[static_cast<size_t>(k)], b = _distances[static_cast<size_t>(k + 1)];
    return a + (b - a) * f;
}

float SplinePath::DistanceToPos(float distance) const {
    EnsureCache();
    if (SegmentCount() == 0 || _length <= kTiny) return 0.0f;
    if (_looped) {
        distance = std::fmod(distance, _length);
        if (distance < 0.0f) distance += _length;
    } else {
        distance = std::clamp(distance, 0.0f, _length);
    }
    // Finds the first entry beyond the distance; the interval starts one before it. With entries
    // 0, 2, 5 and distance 3, k is 1 and f is 1/3, which at resolution 2 gives position 0.667.
    auto it = std::upper_bound(_distances.begin(), _distances.end(), distance);
    int k = static_cast<int>(it - _distances.begin()) - 1;
    k = std::clamp(k, 0, static_cast<int>(_distances.size()) - 2);
    const float a = _distances[static_cast<size_t>(k)], b = _distances[static_cast<size_t>(k + 1)];
    // An interval almost without length would divide by nearly zero, so its start is taken.
    const float f = b - a > kTiny ? (distance - a) / (b - a) : 0.0f;
    return (static_cast<float>(k) + std::clamp(f, 0.0f, 1.0f)) / static_cast<float>(_resolution);
}

float SplinePath::ToNativePathUnits(float pos, PositionUnits units) const {
    // Large finite numbers stand in for infinities, since fmod of an infinity is NaN. An open path
    // then clamps them to one of its ends.
    if (!std::isfinite(pos)) pos = pos > 0 ? 1e30f : -1e30f;
    switch (units) {
    case PositionUnits::PathUnits: return StandardizePos(pos);
    case PositionUnits::Distance: return DistanceToPos(pos);
    case PositionUnits::Normalized: {
        const float len = PathLength();
        // Without any length the fraction is spread over the segments instead: 0.5 on 4 segments
        // gives position 2.
        if (len <= kTiny) return StandardizePos(pos * MaxPos());
        if (!_looped) pos = std::clamp(pos, 0.0f, 1.0f);
        return DistanceToPos(pos * len);
    }
    }
    return 0.0f;
}

float SplinePath::FromPathNativeUnits(float pos, PositionUnits units) const {
    switch (units) {
    case PositionUnits::PathUnits: return StandardizePos(pos);
    case PositionUnits::Distance: return PosToDistance(pos);
    case PositionUnits::Normalized: {
        const float len = PathLength();
        if (len <= kTiny) return MaxPos() > 0.0f ? StandardizePos(pos) / MaxPos() : 0.0f;
        return PosToDistance(pos) / len;
    }
    }
    return 0.0f;
}

// Going to native units and back brings a value into range in its own unit: distance 12 on a path
// 10 long becomes about 2 when looped and 10 when open.
float SplinePath::StandardizeUnit(float pos, PositionUnits units) const {
    return FromPathNativeUnits(ToNativePathUnits(pos, units), units);
}

} // namespace engine

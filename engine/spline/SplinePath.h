#pragma once

#include "engine/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine {

// One point of a path, in the path object's own frame. The tangent is the handle of the
// curve at the point: the curve leaves towards position + tangent and arrives from
// position - tangent. Roll turns the path's up about its forward direction (degrees).
struct SplineWaypoint {
    glm::vec3 position{0.0f};
    glm::vec3 tangent{0.0f};
    float roll = 0.0f;

    bool operator==(const SplineWaypoint&) const = default;
};

// How a position along a path is counted: in waypoints (0 = first, 1 = second, ...), in
// distance along the curve, or as a share of the whole length (0..1).
enum class PositionUnits { PathUnits, Distance, Normalized };

// A smooth path through waypoints (cubic Bezier segments). Positions outside the path are
// clamped to its ends, or wrap round on a looped path. Distances are in world units (the
// path object's scale stretches them) and come from a cache of samples that is rebuilt
// after the waypoints or the path's scale change.
class SplinePath : public Component {
public:
    const std::vector<SplineWaypoint>& Waypoints() const { return _waypoints; }
    void SetWaypoints(std::vector<SplineWaypoint> waypoints);
    void SetWaypoint(int index, const SplineWaypoint& waypoint);
    bool Looped() const { return _looped; }
    void SetLooped(bool looped);
    // Samples per segment for measuring distances.
    int Resolution() const { return _resolution; }
    void SetResolution(int samples);

    float MinPos() const { return 0.0f; }
    // The last waypoint's path unit; a looped path ends back at its first waypoint.
    float MaxPos() const;
    float PathLength() const;

    float StandardizePos(float pathUnits) const;
    float StandardizeUnit(float pos, PositionUnits units) const;
    float ToNativePathUnits(float pos, PositionUnits units) const;
    float FromPathNativeUnits(float pathUnits, PositionUnits units) const;

    // In the path's own frame, at a position in path units.
    glm::vec3 EvaluateLocalPosition(float pathUnits) const;
    // The curve's derivative; zero where waypoints coincide.
    glm::vec3 EvaluateLocalTangent(float pathUnits) const;
    // Looks along the path (never undefined: coincident points borrow a neighbour's way).
    glm::quat EvaluateLocalOrientation(float pathUnits) const;

    // In world space.
    glm::vec3 EvaluatePosition(float pathUnits) const;
    glm::vec3 EvaluateTangent(float pathUnits) const;
    glm::quat EvaluateOrientation(float pathUnits) const;
    glm::vec3 EvaluatePositionAtUnit(float pos, PositionUnits units) const;
    glm::vec3 EvaluateTangentAtUnit(float pos, PositionUnits units) const;
    glm::quat EvaluateOrientationAtUnit(float pos, PositionUnits units) const;
    // In world space, at a position in path units: the point and the way the path looks there
    // (the forward direction of EvaluateOrientation, without building the rotation and its
    // roll), for a walker that needs only where it is and which way it heads.
    void EvaluatePositionAndForward(float pathUnits, glm::vec3& position, glm::vec3& forward) const;

    void InvalidateDistanceCache() { _cacheValid = false; }
    bool DistanceCacheValid() const { return _cacheValid; }

private:
    int SegmentCount() const;
    // The segment and the parameter inside it for a standardised position.
    void Locate(float pathUnits, int& segment, float& t) const;
    void Controls(int segment, glm::vec3& p0, glm::vec3& p1, glm::vec3& p2, glm::vec3& p3) const;
    glm::vec3 SegmentPoint(int segment, float t) const;
    glm::vec3 SafeDirection(float pathUnits) const;
    float LocalRoll(float pathUnits) const;
    void EnsureCache() const;
    void BuildCache() const;
    float DistanceToPos(float distance) const;
    float PosToDistance(float pathUnits) const;

    std::vector<SplineWaypoint> _waypoints;
    bool _looped = false;
    int _resolution = 20;
    mutable bool _cacheValid = false;
    mutable std::vector<float> _distances; // cumulative, one per sample
    mutable float _length = 0.0f;
    mutable glm::mat3 _measuredIn{1.0f}; // the linear part of the world pose the cache was measured in
};

} // namespace engine

/*
 * Checks a spline path component against shapes whose answers follow from geometry: a straight
 * line, a quarter circle, a closed square and degenerate point lists. The fixture puts a new
 * component into a reset world, a test gives it waypoints, then asks for lengths, positions,
 * tangents and orientations. A place on the path can be given in path units, as a distance or as a
 * share of the length. The last two depend on a cached length, so several tests change the
 * waypoints or the transform between queries to see that no stale length is used.
 */
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/spline/SplinePath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;
// Handle length that makes a cubic segment follow a quarter circle.
constexpr float kQuarterCircle = 0.5522847f;

// Waypoints are written as position, handle, roll. The handle points along the direction of travel
// at both ends of a segment, so the control points between waypoints a and b are a plus its handle
// and b minus its handle.
class SplinePathTest : public ::testing::Test {
protected:
    // Not owned by the fixture, which never deletes it. SetUp replaces it before each test.
    SplinePath* path = nullptr;
    void SetUp() override {
        World::Reset();
        path = Object::Create("path")->AddComponent<SplinePath>();
    }
    void TearDown() override { World::Reset(); }

    // Straight along +z, 10 long, evenly paced.
    void Straight() { path->SetWaypoints({{{0, 0, 0}, {0, 0, 10.0f / 3}, 0}, {{0, 0, 10}, {0, 0, 10.0f / 3}, 0}}); }
    // A quarter circle of radius r from (r, 0, 0) to (0, 0, r) about the origin.
    void Arc(float r) {
        // For r = 4 this is about 2.209. The inner control points become (4, 0, 2.209) and (2.209,
        // 0, 4), the second being (0, 0, 4) minus the handle (-2.209, 0, 0).
        const float h = r * kQuarterCircle;
        path->SetWaypoints({{{r, 0, 0}, {0, 0, h}, 0}, {{0, 0, r}, {-h, 0, 0}, 0}});
    }
    // A NaN coordinate fails too, because no comparison with NaN holds. The check is an EXPECT, so
    // a table loop goes on to its other cases and the label tells which one failed.
    static void Near(glm::vec3 a, glm::vec3 b, float tol, const char* what) {
        EXPECT_LT(glm::length(a - b), tol) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
    }
};

TEST_F(SplinePathTest, LengthOfAStraightAndACurvedPath) {
    Straight();
    EXPECT_NEAR(path->PathLength(), 10.0f, 1e-3f);
    Arc(4.0f);
    // A quarter of the circumference 2 * pi * 4 is 2 * pi, about 6.283. The tolerance is wider
    // than for the straight because a cubic only approximates a circle.
    EXPECT_NEAR(path->PathLength(), 2.0f * kPi, 0.01f);
    // Two arcs and a straight joined: the lengths add up.
    const float h = 4.0f * kQuarterCircle;
    // Three waypoints make two segments: the quarter circle, about 6.283 long, and 6 units along
    // -x from (0, 0, 4) to (-6, 0, 4). The bounds below therefore let the length lie between about
    // 12.273 and 12.883.
    path->SetWaypoints({{{4, 0, 0}, {0, 0, h}, 0}, {{0, 0, 4}, {-h, 0, 0}, 0}, {{-6, 0, 4}, {-h, 0, 0}, 0}});
    EXPECT_GT(path->PathLength(), 2.0f * kPi + 6.0f - 0.01f);
    EXPECT_LT(path->PathLength(), 2.0f * kPi + 6.0f + 0.6f) << "the straight bows a little with these handles";
}

TEST_F(SplinePathTest, PositionAtADistanceAndAtAShareOfTheLength) {
    Straight();
    struct Case {
        float pos;
        PositionUnits units;
        glm::vec3 expected;
    };
    // With a length of 10, a share of 0.25 is the distance 2.5. Path unit 0.5 is half way through
    // the only segment, and lands on z = 5 because the handles of a third of the length pace it
    // evenly.
    for (const Case& c : {Case{0, PositionUnits::Distance, {0, 0, 0}}, Case{4, PositionUnits::Distance, {0, 0, 4}},
                          Case{9.99f, PositionUnits::Distance, {0, 0, 9.99f}}, Case{0.25f, PositionUnits::Normalized, {0, 0, 2.5f}},
                          Case{0.5f, PositionUnits::PathUnits, {0, 0, 5}}}) {
        Near(path->EvaluatePositionAtUnit(c.pos, c.units), c.expected, 1e-3f, "straight");
    }
    Arc(4.0f);
    const float half = path->PathLength() * 0.5f;
    // Half the arc's length is 45 degrees round the circle, so the point is about (2.828, 0,
    // 2.828).
    Near(path->EvaluatePositionAtUnit(half, PositionUnits::Distance), {4 * std::cos(kPi / 4), 0, 4 * std::sin(kPi / 4)}, 0.01f,
         "middle of the arc");
    Near(path->EvaluatePositionAtUnit(0.5f, PositionUnits::Normalized), path->EvaluatePositionAtUnit(half, PositionUnits::Distance),
         1e-4f, "normalised half is the distance half");
    // A round trip from distance to path units and back must return the distance it began with.
    EXPECT_NEAR(path->FromPathNativeUnits(path->ToNativePathUnits(2.5f, PositionUnits::Distance), PositionUnits::Distance),
                2.5f, 1e-3f);
}

TEST_F(SplinePathTest, PositionsBeyondTheEndsAreClampedOrWrapped) {
    Straight();
    struct Case {
        float pos;
        PositionUnits units;
        glm::vec3 expected;
    };
    // The straight path has one segment, so path unit 7 lies far beyond its end at 1. Infinity is
    // included because arithmetic on it easily turns into NaN instead of the last waypoint.
    for (const Case& c : {Case{-3, PositionUnits::Distance, {0, 0, 0}}, Case{25, PositionUnits::Distance, {0, 0, 10}},
                          Case{1.5f, PositionUnits::Normalized, {0, 0, 10}}, Case{-1, PositionUnits::Normalized, {0, 0, 0}},
                          Case{7, PositionUnits::PathUnits, {0, 0, 10}}, Case{INFINITY, PositionUnits::Distance, {0, 0, 10}}}) {
        Near(path->EvaluatePositionAtUnit(c.pos, c.units), c.expected, 1e-3f, "clamped");
    }
    // The clamped position comes back in the unit it was given in: distance 25 becomes 10.
    EXPECT_FLOAT_EQ(path->StandardizeUnit(25, PositionUnits::Distance), path->PathLength());
    // A position equal to the length in waypoint units reaches the last waypoint too.
    Near(path->EvaluatePosition(path->PathLength()), {0, 0, 10}, 1e-4f, "path units past the end");

    // A closed square wraps round.
    path->SetWaypoints({{{0, 0, 0}, {0, 0, 1}, 0}, {{0, 0, 3}, {1, 0, 0}, 0}, {{3, 0, 3}, {0, 0, -1}, 0}, {{3, 0, 0}, {-1, 0, 0}, 0}});
    // Must precede the reading of the length below, which has to include the segment from the last
    // waypoint back to the first.
    path->SetLooped(true);
    const float len = path->PathLength();
    Near(path->EvaluatePositionAtUnit(len + 0.5f, PositionUnits::Distance), path->EvaluatePositionAtUnit(0.5f, PositionUnits::Distance),
         1e-3f, "looped");
    Near(path->EvaluatePositionAtUnit(-0.5f, PositionUnits::Distance), path->EvaluatePositionAtUnit(len - 0.5f, PositionUnits::Distance),
         1e-3f, "looped backwards");
    // One path unit per segment: four waypoints closed into a ring have four segments.
    EXPECT_FLOAT_EQ(path->MaxPos(), 4.0f);
}

TEST_F(SplinePathTest, ChangingTheWaypointsInvalidatesTheDistanceCache) {
    Straight();
    // Setting waypoints measures nothing. The cache is filled by the first query that needs it,
    // here PathLength.
    EXPECT_FALSE(path->DistanceCacheValid());
    EXPECT_NEAR(path->PathLength(), 10.0f, 1e-3f);
    EXPECT_TRUE(path->DistanceCacheValid());
    // Extending the path as a joined path piece does: the end and the lookups move with it.
    auto points = path->Waypoints();
    // This is a copy of the list, so the path keeps its two waypoints until SetWaypoints is
    // called.
    points.push_back({{0, 0, 16}, {0, 0, 2}, 0});
    path->SetWaypoints(points);
    EXPECT_FALSE(path->DistanceCacheValid());
    EXPECT_NEAR(path->PathLength(), 16.0f, 0.05f);
    Near(path->EvaluatePositionAtUnit(16, PositionUnits::Distance), {0, 0, 16}, 1e-3f, "new end");
    // Replaces only the last waypoint. A stale cache would still answer 16 below, and distance 15
    // would miss the middle of the segment from 10 to 20.
    path->SetWaypoint(2, {{0, 0, 20}, {0, 0, 10.0f / 3}, 0});
    EXPECT_NEAR(path->PathLength(), 20.0f, 1e-3f);
    Near(path->EvaluatePositionAtUnit(15, PositionUnits::Distance), {0, 0, 15}, 1e-3f, "moved end");
    path->InvalidateDistanceCache();
    EXPECT_FALSE(path->DistanceCacheValid());
    EXPECT_NEAR(path->PathLength(), 20.0f, 1e-3f);
}

TEST_F(SplinePathTest, OrientationFollowsThePathAndItsRoll) {
    Arc(4.0f);
    glm::quat start = path->EvaluateOrientationAtUnit(0, PositionUnits::Normalized);
    // An orientation turns the local +z axis into the direction of travel, so applying it to (0,
    // 0, 1) gives the heading.
    Near(start * glm::vec3(0, 0, 1), {0, 0, 1}, 1e-4f, "leaves along +z");
    glm::quat end = path->EvaluateOrientationAtUnit(1, PositionUnits::Normalized);
    Near(end * glm::vec3(0, 0, 1), {-1, 0, 0}, 1e-4f, "arrives along -x");
    Straight();
    auto points = path->Waypoints();
    // Both ends get the same roll, so it is 90 degrees at the sampled middle too. Rolling about
    // the +z heading by 90 degrees carries up, (0, 1, 0), to (-1, 0, 0).
    points[0].roll = points[1].roll = 90.0f;
    path->SetWaypoints(points);
    Near(path->EvaluateOrientation(0.5f) * glm::vec3(0, 1, 0), {-1, 0, 0}, 1e-4f, "rolled up");
}

// The point and heading a walker reads together are the path's position and the forward
// direction of its orientation, rolled, turned with the path object, or on coincident points.
TEST_F(SplinePathTest, PositionAndForwardTogetherAreThePositionAndTheOrientationsForward) {
    struct Case {
        const char* name;
        // Run inside the loop rather than while the table is built, because all cases share the
        // one path component.
        std::function<void()> shape;
    };
    const Case cases[] = {
        {"arc", [&] { Arc(4.0f); }},
        {"rolled", [&] {
             Straight();
             auto points = path->Waypoints();
             // Unequal rolls make the roll change along the way, which must leave the forward
             // direction alone.
             points[0].roll = 30.0f;
             points[1].roll = 90.0f;
             path->SetWaypoints(points);
         }},
        {"turned and moved", [&] {
             Arc(3.0f);
             path->transform().SetPosition({5, 1, -2});
             path->transform().SetEulerAngles({0, 120, 0});
         }},
        {"doubled start", [&] {
             // The first segment has no length and no handles, so its own derivative is zero and
             // cannot supply a heading.
             path->SetWaypoints({{{1, 0, 1}, {0, 0, 0}, 0}, {{1, 0, 1}, {0, 0, 0}, 0}, {{4, 0, 1}, {0, 0, 0}, 0}});
         }},
    };
    for (const Case& c : cases) {
        // The shapes replace the waypoints but not the transform, so without this reset the last
        // case would inherit the 120 degree turn of the one before.
        path->transform().SetPosition({0, 0, 0});
        path->transform().SetEulerAngles({0, 0, 0});
        c.shape();
        // MaxPos repeats 1 for the two-point shapes. For the doubled start it is 2, the only
        // sample beyond the first segment.
        for (float at : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f, path->MaxPos()}) {
            // Left uninitialised: the call has to write both on every route, coincident points
            // included.
            glm::vec3 position, forward;
            path->EvaluatePositionAndForward(at, position, forward);
            Near(position, path->EvaluatePosition(at), 1e-5f, c.name);
            Near(forward, path->EvaluateOrientation(at) * glm::vec3(0, 0, 1), 1e-4f, c.name);
        }
    }
}

TEST_F(SplinePathTest, TheWorldFrameOfThePathObjectApplies) {
    Straight();
    path->transform().SetPosition({5, 1, 0});
    path->transform().SetEulerAngles({0, 90, 0});
    // A yaw of 90 degrees turns the local point (0, 0, 4) into (4, 0, 0), and the object's
    // position (5, 1, 0) is added after that.
    Near(path->EvaluatePositionAtUnit(4, PositionUnits::Distance), {9, 1, 0}, 1e-3f, "turned path");
    Near(glm::normalize(path->EvaluateTangent(0.5f)), {1, 0, 0}, 1e-4f, "tangent turns too");
    Near(path->EvaluateOrientation(0.5f) * glm::vec3(0, 0, 1), {1, 0, 0}, 1e-4f, "orientation turns too");
}

TEST_F(SplinePathTest, AScaledPathIsMeasuredInTheSpaceItsPositionsAreIn) {
    Straight();
    path->transform().SetLocalScale({2, 2, 2});
    EXPECT_NEAR(path->PathLength(), 20.0f, 1e-3f);
    // A distance along it is a distance in the world: the end is reached at 20, not at 10.
    Near(path->EvaluatePositionAtUnit(10, PositionUnits::Distance), {0, 0, 10}, 1e-3f, "half way");
    Near(path->EvaluatePositionAtUnit(20, PositionUnits::Distance), {0, 0, 20}, 1e-3f, "the end");
    // A scale on a parent counts as well, and the length follows a change of it.
    Object* parent = Object::Create("parent");
    path->transform().SetParent(&parent->transform(), false);
    // Back to 1, so that only the parent's scale can lengthen the path.
    path->transform().SetLocalScale({1, 1, 1});
    parent->transform().SetLocalScale({1, 1, 3});
    // The parent stretches z, the path's own direction, by 3, so 10 becomes 30. No waypoint was
    // set and no cache invalidated since the last measurement, so the length has to notice the
    // scale by itself.
    EXPECT_NEAR(path->PathLength(), 30.0f, 1e-3f);
}

TEST_F(SplinePathTest, CoincidentWaypointsNeverGiveNaN) {
    auto finite = [](glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    auto finiteQ = [](glm::quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); };
    const std::vector<std::vector<SplineWaypoint>> shapes = {
        {{{0, 0, 0}, {0, 0, 0}, 0}, {{0, 0, 0}, {0, 0, 0}, 0}},                             // all in one spot
        {{{0, 0, 0}, {0, 0, 1}, 0}, {{0, 0, 3}, {0, 0, 0}, 0}, {{0, 0, 3}, {0, 0, 0}, 0}},   // doubled end
        {{{1, 0, 1}, {0, 0, 0}, 0}, {{1, 0, 1}, {0, 0, 0}, 0}, {{4, 0, 1}, {0, 0, 0}, 0}},   // doubled start
        {{{2, 0, 2}, {0, 0, 0}, 0}},                                                      // a single point
        {},                                                                               // no points
    };
    for (size_t s = 0; s < shapes.size(); ++s) {
        path->SetWaypoints(shapes[s]);
        EXPECT_TRUE(std::isfinite(path->PathLength())) << s;
        // Values before, inside and past the range. With a total length of zero, a share or
        // distance divided by the length would be 0 / 0.
        for (float f : {-1.0f, 0.0f, 0.3f, 0.5f, 1.0f, 2.0f}) {
            for (PositionUnits u : {PositionUnits::PathUnits, PositionUnits::Distance, PositionUnits::Normalized}) {
                EXPECT_TRUE(finite(path->EvaluatePositionAtUnit(f, u))) << s << " at " << f;
                EXPECT_TRUE(finite(path->EvaluateTangentAtUnit(f, u))) << s << " at " << f;
                glm::quat q = path->EvaluateOrientationAtUnit(f, u);
                EXPECT_TRUE(finiteQ(q)) << s << " at " << f;
                // Finite is not enough: a quaternion of zeros would pass that check and still not
                // be a rotation.
                EXPECT_NEAR(glm::length(q), 1.0f, 1e-4f) << s << " at " << f;
                EXPECT_TRUE(std::isfinite(path->FromPathNativeUnits(path->ToNativePathUnits(f, u), u))) << s;
            }
        }
    }
    // On the doubled start the way is taken from where the path goes next.
    path->SetWaypoints(shapes[2]);
    // Path unit 0.2 lies in the segment whose points all coincide at (1, 0, 1). The next segment
    // leads to (4, 0, 1), hence +x.
    Near(path->EvaluateOrientation(0.2f) * glm::vec3(0, 0, 1), {1, 0, 0}, 1e-4f, "borrowed direction");
}

} // namespace

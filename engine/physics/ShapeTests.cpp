/*
 * Decides whether spheres, boxes and capsules overlap, and where a ray first enters one of them.
 * Overlap puts a pair into a fixed order of kinds and hands it to the matching test: squared
 * distances against radii where a sphere or capsule takes part, separating axes for two boxes.
 * Boxes that are not turned take cheaper paths that skip the rotation. Raycast reports only
 * entries from outside, so a ray starting within a shape does not hit it. Nothing is kept between
 * calls.
 */
#include "engine/physics/ShapeTests.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

Bounds WorldShape::AABB() const {
    switch (kind) {
    case Kind::Sphere: return Bounds::FromCenterExtents(center, glm::vec3(radius));
    case Kind::Capsule: return Bounds(glm::min(a, b) - glm::vec3(radius), glm::max(a, b) + glm::vec3(radius));
    case Kind::Box: {
        if (Unturned()) return Bounds::FromCenterExtents(center, halfExtents);
        glm::mat3 m = glm::mat3_cast(rotation);
        glm::vec3 e;
        for (int i = 0; i < 3; ++i) {
            // Columns of m are the box's axes, so this adds up how far each one reaches along
            // world axis i. A box with half extents of 1 turned 45 degrees about z reaches 0.707 +
            // 0.707 = 1.414 along x.
            e[i] = std::abs(m[0][i]) * halfExtents.x + std::abs(m[1][i]) * halfExtents.y + std::abs(m[2][i]) * halfExtents.z;
        }
        return Bounds::FromCenterExtents(center, e);
    }
    }
    return {};
}

// Half the shape's width along dir, measured from its middle (for a capsule, midway between a and
// b). dir must have unit length, because the radius is added unscaled.
float WorldShape::SupportExtent(const glm::vec3& dir) const {
    switch (kind) {
    case Kind::Sphere: return radius;
    case Kind::Capsule: return radius + std::abs(glm::dot(dir, (b - a) * 0.5f));
    case Kind::Box: {
        glm::mat3 m = glm::mat3_cast(rotation);
        return std::abs(glm::dot(dir, m[0])) * halfExtents.x + std::abs(glm::dot(dir, m[1])) * halfExtents.y +
               std::abs(glm::dot(dir, m[2])) * halfExtents.z;
    }
    }
    return 0.0f;
}

float ShapeTests::SegmentSegmentDistanceSq(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                                           const glm::vec3& q2) {
    // Closest points of two segments (Ericson, Real-Time Collision Detection 5.1.9).
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    const float eps = 1e-12f;
    // Both segments are points, so r is already the whole gap; the later branches divide by a or e
    // and need at least one real length.
    if (a <= eps && e <= eps) return glm::dot(r, r);
    if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments make denom vanish; any s can then start the search, and 0 is
            // taken. The clamping of t below corrects s where needed.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Beyond an end of the second segment, t is pinned to that end and s is solved again
            // for it. From (0,0,0)-(4,0,0) to (1,1,0)-(1,3,0), t comes out as -0.5, becomes 0, and
            // s = 4/16 = 0.25, giving a squared distance of 1.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    glm::vec3 c1 = p1 + d1 * s, c2 = p2 + d2 * t;
    glm::vec3 d = c1 - c2;
    return glm::dot(d, d);
}

namespace {
// The closest point of a box to p, for a box known to be turned or not.
template <bool Turned> glm::vec3 ClosestOnBox(const WorldShape& box, const glm::vec3& p) {
    return ShapeTests::ClosestPointOnBox<Turned>(box.center, box.halfExtents, box.rotation, p);
}
} // namespace

glm::vec3 ShapeTests::ClosestPointOnBox(const WorldShape& box, const glm::vec3& p) {
    return box.Unturned() ? ClosestOnBox<false>(box, p) : ClosestOnBox<true>(box, p);
}

namespace {
template <bool Turned> float SegmentToBoxSq(const WorldShape& box, const glm::vec3& a, const glm::vec3& b, float enough) {
    // The distance from a point moving along the segment to a convex box is convex in the
    // segment parameter, so a golden-section search finds its minimum. A point of the segment
    // found within `enough` of the box ends it: an overlap test needs no nearer one.
    auto distSq = [&](float t) {
        glm::vec3 p = a + (b - a) * t;
        glm::vec3 q = ClosestOnBox<Turned>(box, p);
        glm::vec3 d = p - q;
        return glm::dot(d, d);
    };
    // With this ratio one inner point of the shortened interval coincides with an old one: after
    // hi drops to 0.618, the new x2 is 0.382, the old x1. Each round thus needs only one new
    // distance.
    const float g = 0.618034f;
    float lo = 0.0f, hi = 1.0f;
    float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    float f1 = distSq(x1), f2 = distSq(x2);
    for (int i = 0; i < 40; ++i) {
        // Both sides are squared distances, so callers pass a squared radius as `enough`.
        if (std::min(f1, f2) <= enough) return std::min(f1, f2);
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = distSq(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = distSq(x2);
        }
    }
    // The inner points never reach the ends of the segment, so both ends are measured as well, in
    // case the nearest point is one of them.
    return std::min({distSq(0.0f), distSq(1.0f), distSq((lo + hi) * 0.5f)});
}
} // namespace

float ShapeTests::SegmentBoxDistanceSq(const WorldShape& box, const glm::vec3& a, const glm::vec3& b) {
    // No squared distance is as low as -1, so the search never stops early and the result is the
    // minimum rather than just a value that is near enough.
    return SegmentBoxDistanceSq(box, a, b, -1.0f);
}

float ShapeTests::SegmentBoxDistanceSq(const WorldShape& box, const glm::vec3& a, const glm::vec3& b, float enough) {
    // The choice is made once here, so the many distance samples of the search need not ask again
    // whether the box is turned.
    return box.Unturned() ? SegmentToBoxSq<false>(box, a, b, enough) : SegmentToBoxSq<true>(box, a, b, enough);
}

namespace {
// Whether the point, given from the box's centre, lies in the box whose axes are the columns.
bool Within(const glm::mat3& axes, const glm::vec3& halfExtents, const glm::vec3& fromCenter) {
    for (int i = 0; i < 3; ++i) {
        // The dot product is the point's coordinate along that box axis; a point exactly on a face
        // counts as inside.
        if (std::abs(glm::dot(fromCenter, axes[i])) > halfExtents[i]) return false;
    }
    return true;
}

glm::mat3 AxesOf(const WorldShape& box) { return box.Unturned() ? glm::mat3(1.0f) : glm::mat3_cast(box.rotation); }

// Separating axes: three face normals of each box and their nine cross products.
bool NoAxisSeparates(const WorldShape& s, const glm::mat3& A, const WorldShape& t, const glm::mat3& B) {
    const glm::vec3 d = t.center - s.center;
    auto separated = [&](const glm::vec3& axis) {
        float len2 = glm::dot(axis, axis);
        // Nearly parallel edges give a cross product close to zero, onto which everything projects
        // to almost nothing. Such an axis proves nothing and is passed over.
        if (len2 < 1e-10f) return false;
        float ra = 0.0f, rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            ra += std::abs(glm::dot(A[i], axis)) * s.halfExtents[i];
            rb += std::abs(glm::dot(B[i], axis)) * t.halfExtents[i];
        }
        // The axis is not normalized, so both sides grow with its length and the tolerance is
        // scaled to match. Boxes that merely touch count as overlapping.
        return std::abs(glm::dot(d, axis)) > ra + rb + 1e-6f * std::sqrt(len2);
    };
    for (int i = 0; i < 3; ++i) {
        if (separated(A[i]) || separated(B[i])) return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (separated(glm::cross(A[i], B[j]))) return false;
        }
    }
    // For two convex boxes these fifteen axes suffice: if none shows a gap, they overlap.
    return true;
}
} // namespace

bool ShapeTests::BoxBox(const WorldShape& s, const WorldShape& t) {
    const glm::vec3 d = t.center - s.center;
    // Most pairs a query meets overlap plainly: the centre of one lies in the other (a small
    // enemy in a tower's range), which settles it before any separating axis is tried.
    const glm::mat3 A = AxesOf(s);
    // Each shortcut here finds a point that both boxes share, so it can only answer yes; a failed
    // one proves nothing and leaves the decision to the axes.
    if (Within(A, s.halfExtents, d)) return true;
    const glm::mat3 B = AxesOf(t);
    if (Within(B, t.halfExtents, -d)) return true;
    // Or the point of an unturned box nearest the other's centre lies in the other: a walker
    // standing on a floor tile.
    if (s.Unturned() && Within(B, t.halfExtents, ClosestOnBox<false>(s, t.center) - t.center)) return true;
    if (t.Unturned() && Within(A, s.halfExtents, ClosestOnBox<false>(t, s.center) - s.center)) return true;
    return NoAxisSeparates(s, A, t, B);
}

bool ShapeTests::BoxBoxOnEveryAxis(const WorldShape& s, const WorldShape& t) {
    return NoAxisSeparates(s, AxesOf(s), t, AxesOf(t));
}

bool ShapeTests::OverlapSphere(const WorldShape& s, const glm::vec3& center, float radius) {
    using K = WorldShape::Kind;
    auto within = [](float d2, float r) { return d2 <= r * r; };
    switch (s.kind) {
    case K::Sphere: {
        const glm::vec3 d = center - s.center;
        return within(glm::dot(d, d), radius + s.radius);
    }
    case K::Box: return SphereMeetsBox(center, radius, s.center, s.halfExtents, s.rotation);
    // Growing the sphere by the capsule's radius reduces the capsule to its bare segment.
    case K::Capsule: return SphereMeetsSegment(center, radius + s.radius, s.a, s.b);
    }
    return false;
}

bool ShapeTests::Overlap(const WorldShape& s, const WorldShape& t) {
    using K = WorldShape::Kind;
    // Relies on the enum's order of kinds. The swapped call is already in order, so it recurses at
    // most once, and the cases below need to handle only a t of the same or a later kind.
    if (s.kind > t.kind) return Overlap(t, s); // order: sphere, box, capsule
    auto within = [](float d2, float r) { return d2 <= r * r; };
    switch (s.kind) {
    case K::Sphere: return OverlapSphere(t, s.center, s.radius);
    case K::Box:
        if (t.kind == K::Box) return BoxBox(s, t);
        // The search may stop at the first point within the radius: for a radius of 0.5, at a
        // squared distance of 0.25 or less.
        return within(SegmentBoxDistanceSq(s, t.a, t.b, t.radius * t.radius), t.radius);
    case K::Capsule: return within(SegmentSegmentDistanceSq(s.a, s.b, t.a, t.b), s.radius + t.radius);
    }
    return false;
}

namespace {
// Nearest t >= 0 where the ray enters the sphere; false when it misses or starts inside.
bool RaySphere(const Ray& ray, const glm::vec3& c, float r, float& t) {
    glm::vec3 m = ray.origin - c;
    // The quadratic is solved with a leading coefficient of 1, which holds only for a ray
    // direction of unit length.
    float b = glm::dot(m, ray.direction);
    float cc = glm::dot(m, m) - r * r;
    if (cc <= 0.0f) return false; // inside
    if (b > 0.0f) return false;   // pointing away
    float disc = b * b - cc;
    if (disc < 0.0f) return false;
    // The smaller root is the entry point. From (0,0,-5) along +z towards a unit sphere at the
    // origin, b = -5, cc = 24 and disc = 1, so t = 4.
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}
} // namespace

bool ShapeTests::Raycast(const WorldShape& s, const Ray& ray, float maxDistance, float& distance, glm::vec3& normal) {
    if (glm::dot(ray.direction, ray.direction) < 1e-12f) return false;
    using K = WorldShape::Kind;
    switch (s.kind) {
    case K::Sphere: {
        float t;
        if (!RaySphere(ray, s.center, s.radius, t) || t > maxDistance) return false;
        distance = t;
        normal = glm::normalize(ray.GetPoint(t) - s.center);
        return true;
    }
    case K::Box: {
        // In the box's own frame its faces line up with the axes, so each axis becomes a pair of
        // parallel planes that the ray enters and leaves.
        glm::vec3 o = s.InverseRotation() * (ray.origin - s.center);
        glm::vec3 d = s.InverseRotation() * ray.direction;
        float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
        int axis = -1;
        float sign = 0.0f;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to these two faces never crosses them: it misses if it starts outside
            // them, otherwise this axis sets no limit. This also avoids dividing by zero.
            if (std::abs(d[i]) < 1e-9f) {
                if (o[i] < -s.halfExtents[i] || o[i] > s.halfExtents[i]) return false;
                continue;
            }
            float t1 = (-s.halfExtents[i] - o[i]) / d[i];
            float t2 = (s.halfExtents[i] - o[i]) / d[i];
            float sg = -1.0f;
            if (t1 > t2) {
                std::swap(t1, t2);
                sg = 1.0f;
            }
            // The ray is inside only once it has entered all pairs, so the latest entry gives the
            // distance and the face hit. With half extents of 1, a ray from (-5,0.5,0) along +x
            // enters at 4 through the face with normal (-1,0,0).
            if (t1 > tmin) {
                tmin = t1;
                axis = i;
                sign = sg;
            }
            tmax = std::min(tmax, t2);
            // Leaving one pair of planes before entering another means the ray passes the box by.
            if (tmin > tmax) return false;
        }
        if (axis < 0 || tmin < 0.0f || tmin > maxDistance) return false; // inside, or behind
        glm::vec3 n(0.0f);
        n[axis] = sign;
        distance = tmin;
        normal = s.rotation * n;
        return true;
    }
    case K::Capsule: {
        glm::vec3 onAxis = ClosestPointOnSegment(ray.origin, s.a, s.b);
        if (glm::dot(ray.origin - onAxis, ray.origin - onAxis) <= s.radius * s.radius) return false;
        float best = std::numeric_limits<float>::infinity();
        float t;
        // Whole spheres can stand in for the caps: where a ray enters one inside the capsule's
        // body, it has already met the outer surface sooner, and the smaller distance wins.
        if (RaySphere(ray, s.a, s.radius, t)) best = std::min(best, t);
        if (RaySphere(ray, s.b, s.radius, t)) best = std::min(best, t);
        // The side of the cylinder between the caps.
        glm::vec3 axis = s.b - s.a;
        float len = glm::length(axis);
        if (len > 1e-6f) {
            glm::vec3 u = axis / len;
            glm::vec3 m = ray.origin - s.a;
            // Removing the parts along the axis leaves a ray against a circle in the plane across
            // it.
            glm::vec3 dp = ray.direction - u * glm::dot(ray.direction, u);
            glm::vec3 mp = m - u * glm::dot(m, u);
            float qa = glm::dot(dp, dp), qb = 2.0f * glm::dot(dp, mp), qc = glm::dot(mp, mp) - s.radius * s.radius;
            float disc = qb * qb - 4.0f * qa * qc;
            // A ray along the axis has no qa to divide by and can only enter through a cap.
            if (qa > 1e-12f && disc >= 0.0f) {
                float tc = (-qb - std::sqrt(disc)) / (2.0f * qa);
                float h = glm::dot(m + ray.direction * tc, u);
                // Beyond either end of the segment the endless cylinder is not part of the
                // capsule, and the cap spheres decide there.
                if (tc >= 0.0f && h >= 0.0f && h <= len) best = std::min(best, tc);
            }
        }
        // Nothing met stays at infinity, which an unlimited ray must not take for a hit.
        if (best == std::numeric_limits<float>::infinity() || !(best <= maxDistance)) return false;
        distance = best;
        glm::vec3 p = ray.GetPoint(best);
        // The direction away from the nearest axis point is right for both the side and the caps,
        // so it does not matter which one was hit.
        normal = glm::normalize(p - ClosestPointOnSegment(p, s.a, s.b));
        return true;
    }
    }
    return false;
}

} // namespace engine

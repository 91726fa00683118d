#include "engine/physics/ShapeTests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

using namespace engine;

namespace {

struct Randomly {
    std::mt19937 rng{4242};
    std::uniform_real_distribution<float> along{-3.0f, 3.0f}, size{0.05f, 2.0f}, angle{-3.2f, 3.2f};
    glm::vec3 Point() { return {along(rng), along(rng), along(rng)}; }
    glm::vec3 Half() { return {size(rng), size(rng), size(rng)}; }
    glm::quat Turn() {
        const glm::vec3 axis(along(rng), along(rng), along(rng));
        return glm::dot(axis, axis) < 1e-4f ? glm::quat(1, 0, 0, 0) : glm::angleAxis(angle(rng), glm::normalize(axis));
    }
    // Most often about the vertical only, as walkers turn; sometimes any way; sometimes not at all.
    glm::quat SomeTurn() {
        const int k = static_cast<int>(rng() % 4);
        if (k == 0) return glm::quat(1, 0, 0, 0);
        if (k == 1) return Turn();
        return glm::angleAxis(angle(rng), glm::vec3(0, 1, 0));
    }
};

// Most pairs are settled early (the centre of one inside the other): the answer is the one
// that trying every separating axis gives.
TEST(ShapeTestsTest, BoxesSettledEarlyAnswerAsTryingEveryAxis) {
    Randomly r;
    int overlapping = 0;
    for (int k = 0; k < 20000; ++k) {
        const WorldShape s = WorldShape::Box(r.Point(), r.Half() * (k % 5 == 0 ? 3.0f : 1.0f), r.SomeTurn());
        WorldShape t = WorldShape::Box(r.Point(), r.Half(), r.SomeTurn());
        if (k % 7 == 0 && s.Unturned()) {
            // Face to face, just touching: touching counts as overlapping.
            t = WorldShape::Box(s.center + glm::vec3(s.halfExtents.x + 0.5f, 0, 0), {0.5f, 0.5f, 0.5f}, glm::quat(1, 0, 0, 0));
        }
        const bool expected = ShapeTests::BoxBoxOnEveryAxis(s, t);
        overlapping += expected ? 1 : 0;
        ASSERT_EQ(ShapeTests::Overlap(s, t), expected) << "pair " << k;
        ASSERT_EQ(ShapeTests::Overlap(t, s), expected) << "pair " << k << " the other way";
    }
    // Both answers are met often.
    EXPECT_GT(overlapping, 2000);
    EXPECT_LT(overlapping, 18000);
}

// A box that is not turned skips its rotations; the same box given a rotation that turns
// nothing (the negated unit quaternion) goes the long way. Every test answers the same.
TEST(ShapeTestsTest, AnUnturnedBoxAnswersAsTheSameBoxTurnedByNothing) {
    Randomly r;
    for (int k = 0; k < 5000; ++k) {
        const glm::vec3 c = r.Point(), half = r.Half();
        const WorldShape plain = WorldShape::Box(c, half, glm::quat(1, 0, 0, 0));
        const WorldShape longWay = WorldShape::Box(c, half, glm::quat(-1, 0, 0, 0));
        ASSERT_TRUE(plain.Unturned());
        ASSERT_FALSE(longWay.Unturned());
        const std::string at = "case " + std::to_string(k);

        const Bounds a = plain.AABB(), b = longWay.AABB();
        ASSERT_EQ(a.min, b.min) << at;
        ASSERT_EQ(a.max, b.max) << at;
        const glm::vec3 p = r.Point() * 1.5f;
        ASSERT_EQ(ShapeTests::ClosestPointOnBox(plain, p), ShapeTests::ClosestPointOnBox(longWay, p)) << at;

        const WorldShape others[] = {WorldShape::Sphere(r.Point(), r.size(r.rng)),
                                     WorldShape::Box(r.Point(), r.Half(), r.SomeTurn()),
                                     WorldShape::Capsule(r.Point(), r.Point(), r.size(r.rng) * 0.5f)};
        for (const WorldShape& o : others) {
            ASSERT_EQ(ShapeTests::Overlap(plain, o), ShapeTests::Overlap(longWay, o)) << at << " kind " << static_cast<int>(o.kind);
        }

        const Ray ray(r.Point() * 2.0f, r.Point());
        float d1 = -1.0f, d2 = -1.0f;
        glm::vec3 n1(0.0f), n2(0.0f);
        const bool hit1 = ShapeTests::Raycast(plain, ray, 100.0f, d1, n1);
        const bool hit2 = ShapeTests::Raycast(longWay, ray, 100.0f, d2, n2);
        ASSERT_EQ(hit1, hit2) << at;
        if (hit1) {
            EXPECT_FLOAT_EQ(d1, d2) << at;
            EXPECT_NEAR(glm::length(n1 - n2), 0.0f, 1e-6f) << at;
        }
    }
}

// A capsule against a box ends its search for the nearest points at the first point of its
// segment close enough to the box: the answer is the one the whole search gives, for boxes
// turned or not, capsules through them, beside them and far off.
TEST(ShapeTestsTest, ACapsuleAndABoxSettledEarlyAnswerAsTheWholeSearch) {
    Randomly r;
    int overlapping = 0;
    for (int k = 0; k < 20000; ++k) {
        const WorldShape box = WorldShape::Box(r.Point(), r.Half(), r.SomeTurn());
        const glm::vec3 a = r.Point() * (k % 3 == 0 ? 2.0f : 1.0f);
        const WorldShape capsule = WorldShape::Capsule(a, k % 11 == 0 ? a : r.Point() * 2.0f, r.size(r.rng) * 0.5f);
        const bool expected = ShapeTests::SegmentBoxDistanceSq(box, capsule.a, capsule.b) <= capsule.radius * capsule.radius;
        overlapping += expected ? 1 : 0;
        ASSERT_EQ(ShapeTests::Overlap(box, capsule), expected) << "pair " << k;
        ASSERT_EQ(ShapeTests::Overlap(capsule, box), expected) << "pair " << k << " the other way";
    }
    EXPECT_GT(overlapping, 2000);
    EXPECT_LT(overlapping, 18000);
}

} // namespace

/*
 * Drives the transform animations with small fixed steps of game time and compares position and
 * scale at chosen moments, such as the top of a jump. Each test creates its objects, starts one
 * animation with a callback that counts its calls, then alternates between running time on and
 * checking. The times given to Run add up within a test, so changing one of them shifts the checks
 * after it.
 */
#include "core/utils/TransformAnimations.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

using namespace varnok;

namespace {

class TransformAnimationsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::World::Reset(); }
    void TearDown() override { engine::World::Reset(); }
    // These run on game time only.
    static void Run(float seconds, float step = 0.01f) {
        // The small tolerance keeps rounding in the summed steps from adding one more tick, so
        // 0.25 s at 0.01 gives 25 ticks.
        for (float t = 0.0f; t < seconds - 1e-6f; t += step) engine::Tweens::Manager().Tick(step, 0.0f);
    }
    static void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }
};

TEST_F(TransformAnimationsTest, JellyJumpStretchesUpSquashesDownAndSettles) {
    engine::Object* o = engine::Object::Create("jelly");
    o->transform().SetPosition({2, 3, 4});
    int done = 0;
    TransformAnimations::ScaleWithJellyJumpBounce(o->transform(), [&] { ++done; });
    Run(0.25f);
    ExpectNear(o->transform().Position(), {2, 4, 4});
    ExpectNear(o->transform().LocalScale(), {0.6f, 1.4f, 0.6f});
    Run(0.25f);
    ExpectNear(o->transform().Position(), {2, 3, 4});
    ExpectNear(o->transform().LocalScale(), {1.4f, 0.6f, 1.4f});
    // This brings the time to 1.2 s, where the callback must still be waiting; the next 0.06 s
    // brings it, once.
    Run(0.7f);
    EXPECT_EQ(done, 0);
    Run(0.06f);
    EXPECT_EQ(done, 1);
    ExpectNear(o->transform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(TransformAnimationsTest, JumpWithFaceFrontPeaksAboveTheHigherEndAndKeepsTheScale) {
    engine::Object* o = engine::Object::Create("hopper");
    engine::Object* target = engine::Object::Create("spot");
    o->transform().SetPosition({0, 1, 0});
    o->transform().SetLocalScale(glm::vec3(0.5f));
    target->transform().SetPosition({4, 2, 8});
    target->transform().SetEulerAngles({0, 90, 0});
    int done = 0;
    TransformAnimations::JumpToTargetWithFaceFront(o->transform(), target->transform(), 1.0f, [&] { ++done; });
    // Checked before the first tick: the facing is taken over at the call, not turned during the
    // jump.
    ExpectNear(o->transform().Forward(), target->transform().Forward());
    Run(0.5f);
    // Half-way in x and z, while y is 0.8 above the higher end at 2, not above the start at 1.
    ExpectNear(o->transform().Position(), {2, 2.8f, 4});
    Run(0.51f);
    ExpectNear(o->transform().Position(), {4, 2, 8});
    EXPECT_EQ(done, 1);
    ExpectNear(o->transform().LocalScale(), glm::vec3(0.5f));
}

TEST_F(TransformAnimationsTest, JumpWithScaleDoublesAtTheTopAndRestoresAtTheEnd) {
    engine::Object* o = engine::Object::Create("card");
    o->transform().SetPosition({0, 5, 0});
    int done = 0;
    TransformAnimations::JumpToTargetWithScale(o->transform(), {2, 1, -2}, [&] { ++done; });
    Run(0.25f);
    // Here the start at 5 is the higher end, so the top is 5 + 2 = 7.
    ExpectNear(o->transform().Position(), {1, 7, -1});
    ExpectNear(o->transform().LocalScale(), glm::vec3(2.0f));
    Run(0.26f);
    ExpectNear(o->transform().Position(), {2, 1, -2});
    ExpectNear(o->transform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(done, 1);
}

TEST_F(TransformAnimationsTest, ScatterBouncesTwiceOnTheWayAndLeavesRemovalToDone) {
    engine::Object* o = engine::Object::Create("coin");
    int done = 0;
    TransformAnimations::ScatterAroundAndDestroy(o->transform(), {10, 0, 0}, [&] { ++done; });
    Run(0.25f);
    EXPECT_NEAR(o->transform().Position().y, 1.5f, 1e-3f);
    Run(0.2f);
    EXPECT_NEAR(o->transform().Position().y, 0.0f, 1e-3f);
    Run(0.15f);
    EXPECT_NEAR(o->transform().Position().y, 1.0f, 1e-3f);
    Run(0.1f);
    EXPECT_NEAR(o->transform().Position().y, 0.0f, 1e-3f);
    // The way along x is even: 0.7 s at 10 per second gives 7, whatever the bounces do to y.
    EXPECT_NEAR(o->transform().Position().x, 7.0f, 1e-2f);
    EXPECT_EQ(done, 0);
    Run(0.31f);
    EXPECT_EQ(done, 1);
    // The callback only counts, so the object must outlive the animation in spite of the method's
    // name.
    EXPECT_TRUE(o->IsAlive());
}

TEST_F(TransformAnimationsTest, RemovingTheObjectStopsTheAnimationWithoutCallingBack) {
    engine::Object* o = engine::Object::Create("gone");
    int done = 0;
    auto s = TransformAnimations::ScatterAroundAndDestroy(o->transform(), {1, 0, 0}, [&] { ++done; });
    Run(0.3f);
    engine::Object::DestroyImmediate(o);
    Run(1.0f);
    EXPECT_EQ(done, 0);
    // The handle can still be asked after its object is gone, and must report that nothing runs
    // any more.
    EXPECT_FALSE(s->IsActive());
}

} // namespace

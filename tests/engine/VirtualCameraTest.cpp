/*
 * Checks how a brain component drives the real camera from a set of virtual cameras: which one is
 * live, how a switch blends, and how following, group framing and noise shape the result. The
 * fixture puts the camera and its brain on one object, and each test adds virtual cameras and
 * ticks the brain by hand. Results are mostly read back from the real camera's position and
 * orthographic size. A changed priority, target or gain therefore shows up there after the next
 * tick.
 */
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class VirtualCameraTest : public ::testing::Test {
protected:
    Camera* cam = nullptr;
    CameraBrain* brain = nullptr;
    // The portrait screen size matters to the group test, which divides by its aspect of 0.5625.
    // The one-second blend equals eight default steps.
    void SetUp() override {
        World::Reset();
        Screen::Set(540, 960);
        Object* o = Object::Create("Main Camera");
        cam = o->AddComponent<Camera>();
        cam->SetOrthographic(true);
        brain = o->AddComponent<CameraBrain>();
        brain->SetDefaultBlend(CameraBrain::BlendStyle::EaseInOut, 1.0f);
    }
    void TearDown() override { World::Reset(); }

    // Cameras made without a priority tie at 10, so the one made last takes over on the next tick.
    VirtualCamera* Make(const std::string& name, glm::vec3 at, float size, int priority = 10) {
        Object* o = Object::Create(name);
        o->transform().SetPosition(at);
        o->transform().SetEulerAngles({50, 0, 0});
        auto* v = o->AddComponent<VirtualCamera>();
        v->Lens().orthographicSize = size;
        v->SetPriority(priority);
        return v;
    }
    // 0.125 has an exact binary form, so eight ticks add up to exactly one second with no
    // rounding.
    void Step(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) brain->Tick(dt);
    }
    glm::vec3 At() const { return cam->transform().Position(); }
};

TEST_F(VirtualCameraTest, TheHighestPriorityThenTheLatestActivatedIsLive) {
    VirtualCamera* swipe = Make("Swipe", {0, 10, -8}, 6);
    VirtualCamera* focus = Make("Focus", {5, 10, -8}, 4);
    Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), focus) << "equal priority: activated last";
    focus->gameObject()->SetActive(false);
    Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), swipe);
    // Switching it back on makes it the latest activated again, which wins the tie at 10.
    focus->gameObject()->SetActive(true);
    Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), focus);
    swipe->SetPriority(20);
    Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), swipe);
    swipe->gameObject()->SetActive(false);
    focus->gameObject()->SetActive(false);
    // The last switch was a single tick ago, well short of the one-second blend, so the camera
    // must hold wherever that tick left it.
    const glm::vec3 before = At();
    Step(2);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(At(), before) << "with no virtual camera the camera stays put";
}

TEST_F(VirtualCameraTest, SwitchingBlendsPositionAndZoomOverTheBlendTime) {
    VirtualCamera* a = Make("A", {0, 10, -8}, 6);
    Step(1);
    EXPECT_EQ(At(), glm::vec3(0, 10, -8)) << "the first camera is cut to";
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 6.0f);
    // B ties with A at 10 and is newer, so it takes over: halfway, x goes from 0 to 4 and size
    // from 6 to 5.
    Make("B", {8, 10, -8}, 4);
    Step(4); // half of the 1 s blend: an ease in and out is half way
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(At().x, 4.0f, 1e-4f);
    EXPECT_NEAR(cam->OrthographicSize(), 5.0f, 1e-4f);
    Step(4);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(At().x, 8.0f, 1e-5f);
    // Going back half way through a blend starts from where the picture is.
    a->SetPriority(30);
    Step(4);
    const float mid = At().x;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 8.0f);
    // 5 falls below B's 10, so B is live again. Starting over from A's x of 0 would miss `mid` by
    // about 4, far beyond the 0.6 allowed.
    a->SetPriority(5);
    Step(1);
    EXPECT_NEAR(At().x, mid, 0.6f) << "no jump when the blend turns round";
    brain->SetDefaultBlend(CameraBrain::BlendStyle::Cut, 1.0f);
    a->SetPriority(30);
    Step(1);
    EXPECT_EQ(At(), glm::vec3(0, 10, -8));
}

TEST_F(VirtualCameraTest, AFollowingCameraKeepsItsOffsetFromTheTarget) {
    Object* base = Object::Create("Base");
    base->transform().SetPosition({2, 0, 3});
    VirtualCamera* focus = Make("Focus", {0, 0, 0}, 5);
    focus->SetFollowOffset({0, 9, -7.5f});
    // The offset is added along the world axes, not turned by the camera's 50 degree tilt: (2, 0,
    // 3) + (0, 9, -7.5) = (2, 9, -4.5).
    focus->SetFollow(&base->transform());
    Step(1);
    EXPECT_EQ(At(), glm::vec3(2, 9, -4.5f));
    EXPECT_EQ(focus->transform().Position(), glm::vec3(2, 9, -4.5f)) << "its own object moves too";
    base->transform().SetPosition({-1, 0, 0});
    Step(1);
    EXPECT_EQ(At(), glm::vec3(-1, 9, -7.5f));
    // With damping it catches up over time instead.
    focus->SetFollowDamping(1.0f);
    base->transform().SetPosition({5, 0, 0});
    Step(1);
    EXPECT_GT(At().x, -1.0f);
    EXPECT_LT(At().x, 5.0f);
    // Forty ticks are 5 s, in which the gap of up to 6 units must shrink below 0.001.
    Step(40);
    EXPECT_NEAR(At().x, 5.0f, 1e-3f);
}

TEST_F(VirtualCameraTest, AGroupIsFramedByItsWeightedMembers) {
    Object* groupObject = Object::Create("Group");
    auto* group = groupObject->AddComponent<CameraTargetGroup>();
    Object* left = Object::Create("Left");
    left->transform().SetPosition({-4, 0, 0});
    Object* right = Object::Create("Right");
    right->transform().SetPosition({4, 0, 0});
    Object* far = Object::Create("Far");
    far->transform().SetPosition({100, 0, 0});
    group->AddMember(&left->transform(), 1, 0);
    group->AddMember(&right->transform(), 1, 0.5f);
    group->AddMember(&far->transform(), 0, 0); // weight 0: not framed
    // Were it counted, the extra weight would pull the centre left of 0.
    group->AddMember(&left->transform(), 5, 5); // already there: ignored
    EXPECT_EQ(group->Members().size(), 3u);

    VirtualCamera* map = Make("Map", {0, 0, 0}, 5);
    // Without the tilt, the view's width runs along world x.
    map->transform().SetEulerAngles({0, 0, 0});
    map->SetFollowOffset({0, 0, -20});
    map->SetFollow(&groupObject->transform());
    map->SetOrthographicSizeLimits(2, 50);
    Step(1);
    // Equal weights centre on 0, not on 0.25, the middle of the span from -4 to 4.5. The expected
    // size is 4.5 / 0.5625 / 0.8 = 10, inside the limits.
    EXPECT_NEAR(At().x, 0.0f, 1e-5f);
    // Half width 4.5 over the aspect (540/960), filling 80 % of the view.
    EXPECT_NEAR(cam->OrthographicSize(), 4.5f / (540.0f / 960.0f) / 0.8f, 1e-3f);
    group->RemoveMember(&right->transform());
    Step(1);
    EXPECT_NEAR(At().x, -4.0f, 1e-5f);
    EXPECT_NEAR(cam->OrthographicSize(), 2.0f, 1e-5f) << "a single point is held at the smallest zoom";
    // The weightless far member is still listed, yet the group counts as empty.
    group->RemoveMember(&left->transform());
    groupObject->transform().SetPosition({7, 0, 0});
    Step(1);
    EXPECT_TRUE(group->IsEmpty());
    EXPECT_NEAR(At().x, 7.0f, 1e-5f) << "an empty group frames its own spot";
}

TEST_F(VirtualCameraTest, NoiseShakesThePictureOnlyWhileItsGainsAreUp) {
    VirtualCamera* swipe = Make("Swipe", {0, 10, -8}, 6);
    auto* noise = swipe->gameObject()->AddComponent<CameraNoise>();
    noise->SetAmplitudeGain(0);
    noise->SetFrequencyGain(0);
    Step(5);
    EXPECT_EQ(At(), glm::vec3(0, 10, -8));
    noise->SetAmplitudeGain(2);
    noise->SetFrequencyGain(4);
    float largest = 0.0f;
    bool moved = false;
    glm::vec3 last = At();
    // Forty short ticks sample 0.8 s of shake, keeping the largest distance from rest.
    for (int i = 0; i < 40; ++i) {
        Step(1, 0.02f);
        largest = std::max(largest, glm::length(At() - glm::vec3(0, 10, -8)));
        moved = moved || At() != last;
        last = At();
    }
    EXPECT_TRUE(moved);
    EXPECT_GT(largest, 0.01f);
    EXPECT_LE(largest, glm::length(noise->PositionAmplitude) * 2.0f + 1e-4f) << "bounded by the profile times the gain";
    // The shake is added to the real camera alone, so it cannot build up from tick to tick.
    EXPECT_EQ(swipe->transform().Position(), glm::vec3(0, 10, -8)) << "the virtual camera itself does not drift";
    noise->SetAmplitudeGain(0);
    noise->SetFrequencyGain(0);
    Step(1);
    EXPECT_EQ(At(), glm::vec3(0, 10, -8));
}

} // namespace

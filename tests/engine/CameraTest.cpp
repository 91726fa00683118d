/*
 * Checks that a Camera's conversions between world, screen, viewport and rays agree with one
 * another, rather than against fixed numbers. The parameterised tests run once for each Pose
 * listed further down, with the fixture building a fresh world and camera from it. A separate test
 * covers how the main camera is picked by tag and activity.
 */
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

struct Pose {
    const char* name;
    bool orthographic;
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec4 rect;
};

class CameraTest : public ::testing::TestWithParam<Pose> {
protected:
    Camera* cam = nullptr;
    void SetUp() override {
        World::Reset();
        // Set to a fixed size because the conversions to pixels depend on it.
        Screen::Set(540, 960);
        const Pose& p = GetParam();
        Object* o = Object::Create("Main Camera");
        o->SetTag("MainCamera");
        cam = o->AddComponent<Camera>();
        cam->SetOrthographic(p.orthographic);
        cam->SetOrthographicSize(6.0f);
        cam->SetFieldOfView(50.0f);
        cam->SetRect(p.rect);
        o->transform().SetPosition(p.position);
        o->transform().SetEulerAngles(p.euler);
    }
    void TearDown() override { World::Reset(); }
    // Takes away the part of d that runs along the ray and measures what is left. For a ray from
    // the origin along z and the point (3, 0, 4) that leaves (3, 0, 0), a distance of 3. It is
    // right only for a direction of unit length, and it treats the ray as a line without an end.
    static float DistanceToRay(const Ray& r, const glm::vec3& p) {
        const glm::vec3 d = p - r.origin;
        return glm::length(d - r.direction * glm::dot(d, r.direction));
    }
};

TEST_P(CameraTest, WorldToScreenAndBackRoundTrips) {
    // Points must lie in front of the camera in all the poses; a new pose or point that breaks
    // this stops at the assertion below.
    const glm::vec3 points[] = {{0, 0, 0}, {2, 0, 3}, {-3, 1.5f, -1}, {4, 0, 8}, {0.5f, 2, -4}};
    for (const auto& p : points) {
        const glm::vec3 s = cam->WorldToScreenPoint(p);
        ASSERT_GT(s.z, 0.0f) << "in front of the camera";
        // The z of a screen point is its depth in front of the camera, and the way back needs it:
        // x and y alone give a whole ray.
        EXPECT_LT(glm::length(cam->ScreenToWorldPoint(s) - p), 1e-3f);
        // The ray through that pixel passes through the point.
        const Ray ray = cam->ScreenPointToRay({s.x, s.y});
        EXPECT_LT(DistanceToRay(ray, p), 1e-3f);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Viewport and screen agree.
        const glm::vec3 v = cam->WorldToViewportPoint(p);
        EXPECT_LT(glm::length(cam->ViewportToScreenPoint(v) - s), 1e-2f);
        EXPECT_LT(glm::length(cam->ScreenToViewportPoint(s) - v), 1e-5f);
    }
}

TEST_P(CameraTest, TheViewportCentreLooksStraightAheadAndUpIsUp) {
    const Ray centre = cam->ViewportPointToRay({0.5f, 0.5f});
    EXPECT_LT(glm::length(centre.direction - cam->transform().Forward()), 1e-4f);
    const glm::vec3 ahead = cam->transform().Position() + cam->transform().Forward() * 10.0f;
    const glm::vec3 a = cam->WorldToViewportPoint(ahead);
    EXPECT_NEAR(a.x, 0.5f, 1e-4f);
    EXPECT_NEAR(a.y, 0.5f, 1e-4f);
    EXPECT_NEAR(a.z, 10.0f, 1e-3f);
    // Screen y grows upwards and x to the right, as the camera sees the world.
    const glm::vec3 up = cam->WorldToScreenPoint(ahead + cam->transform().Up());
    const glm::vec3 right = cam->WorldToScreenPoint(ahead + cam->transform().Right());
    const glm::vec3 mid = cam->WorldToScreenPoint(ahead);
    // The margin is one pixel, so rounding alone cannot pass for a movement.
    EXPECT_GT(up.y, mid.y + 1.0f);
    EXPECT_GT(right.x, mid.x + 1.0f);
    // Orthographic rays all run along the view; perspective ones fan out.
    const Ray corner = cam->ViewportPointToRay({0.0f, 1.0f});
    const float spread = glm::length(corner.direction - centre.direction);
    // The distance between two unit directions is 0 when they are parallel.
    if (cam->Orthographic()) EXPECT_LT(spread, 1e-4f);
    else EXPECT_GT(spread, 0.1f);
}

// SplitScreen alone has a rect other than the full one, so it is the pose that shows an offset or
// scale lost between viewport and screen. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Poses, CameraTest,
                         ::testing::Values(Pose{"BattleOrtho", true, {0, 12, -10}, {50, 0, 0}, {0, 0, 1, 1}},
                                           Pose{"TurnedPerspective", false, {3, 6, -8}, {30, -20, 0}, {0, 0, 1, 1}},
                                           Pose{"SplitScreen", false, {0, 5, -9}, {25, 10, 5}, {0.25f, 0.5f, 0.5f, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraMainTest, TheMainCameraIsTheFirstActiveOneTaggedSo) {
    World::Reset();
    EXPECT_EQ(Camera::Main(), nullptr);
    Object* plain = Object::Create("Overlay");
    plain->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr);
    Object* main = Object::Create("Main Camera");
    main->SetTag("MainCamera");
    Camera* c = main->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), c);
    main->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // Two cameras exist, but the one on the inactive object is left out.
    EXPECT_EQ(Camera::AllCameras().size(), 1u);
    World::Reset();
    EXPECT_TRUE(Camera::AllCameras().empty());
}

} // namespace

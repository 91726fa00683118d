/*
 * Checks that foot placement pulls a walker's feet to their ground goals when the box below is
 * tagged walkable, and leaves them at their animated height when it is not. One helper builds the
 * box, the animator with its two weight parameters and the feet; a test then runs one frame and
 * reads the goals and foot positions back. Physics state is static, so it is reset on both sides
 * of a test.
 */
#include "battle/misc/IKFootPlacement.h"
#include "engine/Object.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "support/GameTestFixture.h"

#include <memory>

namespace {

using namespace varnok;

// A walker whose feet hang 0.3 above a ground box; the left foot's weight is 1, the right's 0.5.
class FootPlacementTest : public testsupport::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        engine::Physics::ResetForTests();
    }
    void TearDown() override {
        GameTestFixture::TearDown();
        engine::Physics::ResetForTests();
    }
    IKFootPlacement* Walker(const std::string& groundTag) {
        engine::Object* ground = engine::Object::Create("Ground");
        ground->SetTag(groundTag);
        // A box 1 high centred at -0.5 has its top at y = 0, so the ray hits at 0 and the goal
        // lies at 0 + 0.4.
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->SetSize({10.0f, 1.0f, 10.0f});
        engine::Object* walker = engine::Object::Create("Walker");
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddState({"Walk", 1.0f, {}});
        controller->AddParameter("IKLeftFootWeight", engine::AnimatorParameterType::Float, 1.0f);
        controller->AddParameter("IKRightFootWeight", engine::AnimatorParameterType::Float, 0.5f);
        walker->AddComponent<engine::Animator>()->SetController(controller);
        auto* feet = walker->AddComponent<IKFootPlacement>();
        feet->DistanceToGround = 0.4f; // the ray reaches 0.4 below a foot
        for (auto [name, x] : {std::pair{"LeftFoot", -0.2f}, std::pair{"RightFoot", 0.2f}}) {
            engine::Object* foot = engine::Object::Create(name, walker);
            foot->transform().SetLocalPosition({x, 0.3f, 0.0f});
            (x < 0 ? feet->LeftFoot : feet->RightFoot).Reset(foot);
        }
        return feet;
    }
};

TEST_F(FootPlacementTest, WalkableGroundPlantsEachFootByItsWeight) {
    IKFootPlacement* feet = Walker("Walkable");
    Frames(1);
    EXPECT_TRUE(feet->LeftGoal().planted);
    EXPECT_NEAR(feet->LeftGoal().position.y, 0.4f, 1.0e-4f); // the hit point raised by the distance
    EXPECT_NEAR(feet->LeftFoot->transform().Position().y, 0.4f, 1.0e-4f);   // weight 1: on the goal
    // From the animated 0.3, half the way to the goal: 0.3 + 0.5 * (0.4 - 0.3) = 0.35.
    EXPECT_NEAR(feet->RightFoot->transform().Position().y, 0.35f, 1.0e-4f); // weight 0.5: half way
    EXPECT_FLOAT_EQ(feet->RightGoal().weight, 0.5f);
}

TEST_F(FootPlacementTest, GroundThatIsNotWalkableLeavesTheAnimatedPose) {
    IKFootPlacement* feet = Walker("Untagged");
    Frames(1);
    EXPECT_FALSE(feet->LeftGoal().planted);
    EXPECT_FALSE(feet->RightGoal().planted);
    EXPECT_FLOAT_EQ(feet->LeftGoal().weight, 1.0f); // the weights still apply
    // This foot's weight is 1, so a goal applied without being planted would move it; staying at
    // 0.3 shows that the planted flag decides.
    EXPECT_NEAR(feet->LeftFoot->transform().Position().y, 0.3f, 1.0e-4f);
    EXPECT_NEAR(feet->RightFoot->transform().Position().y, 0.3f, 1.0e-4f);
}

} // namespace

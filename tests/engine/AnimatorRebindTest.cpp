// A pool that grows in a battle makes a new enemy copy, whose animator finds its parts at its
// first tick: that costs a list's room at most, and finding them again costs nothing.
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"

#include "support/Allocations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

TEST(AnimatorRebindTest, BindingAModelsPartsTakesOneRoomPerListAndBindingAgainNothing) {
    World::Reset();
    constexpr int kParts = 12;
    auto controller = std::make_shared<AnimatorController>();
    AnimatorState pose{"Pose", 1.0f, {}};
    pose.clip.length = 1.0f;
    for (int i = 0; i < kParts; ++i) {
        AnimationChannel ch;
        ch.part = "Part" + std::to_string(i);
        ch.property = AnimationChannel::Property::PositionX;
        ch.shape = AnimationChannel::Shape::Constant;
        ch.offset = 1.0f;
        pose.clip.channels.push_back(ch);
    }
    controller->SetDefaultState(controller->AddState(pose));
    Object* root = Object::Create("Model");
    std::vector<Object*> parts;
    // A chain, as a model's parts hang from one another; one part the model lacks.
    Object* under = root;
    for (int i = 0; i < kParts; ++i) {
        if (i == 5) continue;
        under = Object::Create("Part" + std::to_string(i), under);
        parts.push_back(under);
    }
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(controller);
    EXPECT_LE(allocations::During([&] { animator->Rebind(); }), 2);
    EXPECT_EQ(allocations::During([&] { animator->Rebind(); }), 0);
    animator->Tick(0.125f);
    for (Object* p : parts) EXPECT_EQ(p->transform().LocalPosition().x, 1.0f) << p->Name();
    World::Reset();
}

// A model of more animated parts than an animator poses on the stack: every part still gets
// its own channel, and a cross-fade between two such poses blends each part.
TEST(AnimatorRebindTest, AModelOfManyPartsMovesEachPartAndBlendsThemInACrossFade) {
    World::Reset();
    constexpr int kParts = 20;
    auto controller = std::make_shared<AnimatorController>();
    AnimatorState still{"Still", 1.0f, {}}, moved{"Moved", 1.0f, {}};
    still.clip.length = moved.clip.length = 1.0f;
    for (int i = 0; i < kParts; ++i) {
        AnimationChannel ch;
        ch.part = "Part" + std::to_string(i);
        ch.property = AnimationChannel::Property::PositionX;
        ch.shape = AnimationChannel::Shape::Constant;
        ch.offset = static_cast<float>(i + 1);
        still.clip.channels.push_back(ch);
        ch.offset = -static_cast<float>(i + 1);
        moved.clip.channels.push_back(ch);
    }
    const int from = controller->AddState(still), to = controller->AddState(moved);
    controller->SetDefaultState(from);
    const int go = controller->AddParameter("Go", AnimatorParameterType::Trigger);
    controller->AddTransition({from, to, {{go, AnimatorCondition::Mode::If, 0}}, false, 1.0f, 1.0f});
    Object* root = Object::Create("Model");
    std::vector<Object*> parts;
    for (int i = 0; i < kParts; ++i) parts.push_back(Object::Create("Part" + std::to_string(i), root));
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(controller);
    animator->Tick(0.125f);
    for (int i = 0; i < kParts; ++i) EXPECT_EQ(parts[static_cast<size_t>(i)]->transform().LocalPosition().x, static_cast<float>(i + 1)) << i;
    animator->SetTrigger(go);
    animator->Tick(0.5f); // halfway through the one-second fade
    ASSERT_TRUE(animator->IsInTransition());
    for (int i = 0; i < kParts; ++i) EXPECT_NEAR(parts[static_cast<size_t>(i)]->transform().LocalPosition().x, 0.0f, 1e-5f) << i;
    animator->Tick(0.75f);
    for (int i = 0; i < kParts; ++i) EXPECT_EQ(parts[static_cast<size_t>(i)]->transform().LocalPosition().x, -static_cast<float>(i + 1)) << i;
    World::Reset();
}

} // namespace

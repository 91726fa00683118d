/*
 * Ticks an Animator by hand through a small three-state controller and checks the state it is in,
 * the events it raises and where the clips put the model's part. The fixture builds a root with
 * one part and records each event together with the number of the running tick, so a test can
 * state timing as plain strings such as "4:OnAttackOccured". That number runs on through a test,
 * even where the event list is cleared halfway. The last test needs no model: it feeds broken JSON
 * to the controller's reader and names the field each refusal must point at.
 */
#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"

#include "support/DataFileErrors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Walk (looping bob with a step), Ready, Attack (lunge with a hit); the enemies' pattern.
std::shared_ptr<AnimatorController> EnemyLike() {
    // Ids follow the order of the Add calls: DoAttackMove is parameter 1, Walk is state 0 and
    // Attack is state 2. ACrossFadeBlendsTheTwoPoses writes these numbers out, so anything added
    // in front of them changes what that test connects.
    auto c = std::make_shared<AnimatorController>();
    const int start = c->AddParameter("StartAttackMove", AnimatorParameterType::Trigger);
    const int doAttack = c->AddParameter("DoAttackMove", AnimatorParameterType::Trigger);
    c->AddParameter("Angry", AnimatorParameterType::Bool);

    AnimatorState walk{"Walk", 1.0f, {}};
    // A round of 0.5 s is four ticks of 1/8 s, and Step at 0.25 s falls on the second of them. The
    // tick numbers expected by the tests rest on this.
    walk.clip.length = 0.5f;
    walk.clip.loop = true;
    walk.clip.events = {{0.25f, "Step"}};
    AnimationChannel bob;
    bob.part = "Body";
    bob.property = AnimationChannel::Property::PositionY;
    bob.shape = AnimationChannel::Shape::Bounce;
    bob.amplitude = 0.2f;
    walk.clip.channels = {bob};

    AnimatorState ready{"Ready", 1.0f, {}};
    ready.clip.length = 1.0f;
    ready.clip.loop = false;
    ready.clip.events = {{0.0f, "Braced"}};

    AnimatorState attack{"Attack", 1.0f, {}};
    attack.clip.length = 1.0f;
    attack.clip.loop = false;
    // The later moment stands first in the list; the events must still come by their times, the
    // hit at 0.375 s before Done at 1 s.
    attack.clip.events = {{1.0f, "Done"}, {0.375f, "OnAttackOccured"}};
    AnimationChannel lunge;
    lunge.part = "Body";
    lunge.property = AnimationChannel::Property::PositionZ;
    lunge.shape = AnimationChannel::Shape::Pulse;
    lunge.amplitude = 0.5f;
    // The lunge is confined to 0.25 to 0.75 s of the one-second clip, so it peaks at 0.5 s and
    // leaves the part at rest outside that window.
    lunge.start = 0.25f;
    lunge.end = 0.75f;
    attack.clip.channels = {lunge};

    const int w = c->AddState(walk), r = c->AddState(ready), a = c->AddState(attack);
    c->SetDefaultState(w);
    // The last number is the fade in seconds. At 0 the new state takes over within one tick, so
    // IsInTransition stays out of the way of the tests on states and events.
    c->AddTransition({w, r, {{start, AnimatorCondition::Mode::If, 0}}, false, 1.0f, 0.0f});
    c->AddTransition({r, a, {{doAttack, AnimatorCondition::Mode::If, 0}}, false, 1.0f, 0.0f});
    // No condition here: the exit time of 1 lets Attack leave by itself once its clip has run to
    // the end. Ready has no such way out and stays until DoAttackMove is set.
    c->AddTransition({a, r, {}, true, 1.0f, 0.0f});
    return c;
}

// The three pointers lead to objects made in the World, so they hold until World::Reset. TearDown
// resets it while the fixture still exists, which matters because the subscriber below writes to
// the fixture's members through this.
class AnimatorTest : public ::testing::Test {
protected:
    Object* root = nullptr;
    Object* body = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> events;
    int tick = 0;
    void SetUp() override {
        World::Reset();
        root = Object::Create("Wolf");
        body = Object::Create("Body", root);
        // Placed before the first tick, this is the rest pose the clips add to. With y at 1, a bob
        // of 0.2 is expected as 1.2, and a part put back to rest must read (0, 1, 0) rather than
        // zero.
        body->transform().SetLocalPosition({0, 1, 0});
        animator = root->AddComponent<Animator>();
        animator->SetController(EnemyLike());
        animator->AnimationEventRaised.Subscribe([this](const std::string& e) { events.push_back(std::to_string(tick) + ":" + e); });
    }
    void TearDown() override { World::Reset(); }
    // Steps of 1/8 s are exact in binary, so the moments below are exact too.
    void Ticks(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) {
            // Counted before the call, so that an event raised inside Tick is recorded with the
            // number of that same tick.
            ++tick;
            animator->Tick(dt);
        }
    }
};

// The tick that enters a state also advances its clip: Attack stands at 0.125 s after tick 2 and
// therefore at 0.375 s after tick 4.
TEST_F(AnimatorTest, AnAttackHitFiresOnceAtItsMoment) {
    animator->SetTrigger("StartAttackMove");
    Ticks(1);
    EXPECT_EQ(animator->CurrentStateName(), "Ready");
    // Drops the Braced that Ready raised on entry at tick 1, so the list below holds just what
    // follows the attack trigger.
    events.clear();
    animator->SetTrigger("DoAttackMove");
    Ticks(12);
    // Entered Attack at tick 2; 0.375 s in is reached at tick 4, the end (1 s) at tick 9,
    // then the exit time takes it back to Ready, whose moment 0 fires on entry.
    EXPECT_EQ(events, (std::vector<std::string>{"4:OnAttackOccured", "9:Done", "10:Braced"}));
    EXPECT_EQ(animator->CurrentStateName(), "Ready");
    events.clear();
    Ticks(16);
    EXPECT_TRUE(events.empty()) << "no second attack without a new trigger";
}

TEST_F(AnimatorTest, ALoopingClipFiresItsEventOncePerRoundEvenInOneLongStep) {
    Ticks(16); // 2 s of a 0.5 s loop with a step at 0.25
    EXPECT_EQ(events, (std::vector<std::string>{"2:Step", "6:Step", "10:Step", "14:Step"}));
    events.clear();
    // Tick 16 ended exactly on a round's start, so this second covers two whole rounds and passes
    // 0.25 s in each. Both events carry the number 17 because a single call raises them.
    Ticks(1, 1.0f); // two more rounds at once
    EXPECT_EQ(events, (std::vector<std::string>{"17:Step", "17:Step"}));
    events.clear();
    Ticks(3, 0.0f);
    EXPECT_TRUE(events.empty()) << "standing still passes no moment";
}

TEST_F(AnimatorTest, TriggersAreConsumedAndBoolsStay) {
    animator->SetTrigger("DoAttackMove"); // not usable from Walk: it waits
    Ticks(2);
    EXPECT_EQ(animator->CurrentStateName(), "Walk");
    animator->SetTrigger("StartAttackMove");
    Ticks(1);
    EXPECT_EQ(animator->CurrentStateName(), "Ready");
    // Both triggers were already set during the tick before, yet it stopped at Ready. One tick
    // takes one transition here, so Attack needs a tick of its own.
    Ticks(1);
    EXPECT_EQ(animator->CurrentStateName(), "Attack") << "the waiting trigger takes effect";
    animator->ResetTrigger("DoAttackMove");
    // Attack was at 0.125 s, so seven ticks bring it to its end and the eighth takes it back to
    // Ready. With the trigger used up, the next eight ticks must leave it there.
    Ticks(8);
    EXPECT_EQ(animator->CurrentStateName(), "Ready");
    Ticks(8);
    EXPECT_EQ(animator->CurrentStateName(), "Ready");
    animator->SetBool("Angry", true);
    EXPECT_TRUE(animator->GetBool("Angry"));
    Ticks(3);
    EXPECT_TRUE(animator->GetBool("Angry"));
}

TEST_F(AnimatorTest, ParametersSetByAnIdResolvedOnceActLikeByName) {
    const int start = animator->ParameterId("StartAttackMove");
    const int angry = animator->ParameterId("Angry");
    ASSERT_GE(start, 0);
    EXPECT_EQ(animator->ParameterId("Nope"), -1);
    animator->SetTrigger(start);
    Ticks(1);
    EXPECT_EQ(animator->CurrentStateName(), "Ready");
    animator->SetBool(angry, true);
    EXPECT_TRUE(animator->GetBool("Angry"));
    // An id of another kind or out of range changes nothing.
    animator->SetFloat(angry, 0.0f);
    animator->SetBool(-1, false);
    animator->SetBool(99, false);
    EXPECT_TRUE(animator->GetBool("Angry"));
}

TEST_F(AnimatorTest, ClipsMoveTheNamedPartFromItsRestPose) {
    for (int i = 0; i < 6; ++i) {
        Ticks(1);
        // The fraction of the round that has passed. At tick 2 it is 0.25 / 0.5 = 0.5, the top of
        // the bob at y = 1.2; at tick 4 it wraps to 0 and the part is back at y = 1.
        const float u = std::fmod(tick * 0.125f, 0.5f) / 0.5f;
        EXPECT_NEAR(body->transform().LocalPosition().y, 1.0f + 0.2f * std::abs(std::sin(3.14159265f * u)), 1e-5f) << tick;
    }
    animator->SetTrigger("StartAttackMove");
    animator->SetTrigger("DoAttackMove");
    Ticks(2); // into Attack at 0.125 s
    Ticks(2); // 0.375 s: halfway up the lunge
    // At 0.375 s a quarter of the lunge's window has passed and the pulse stands at half its
    // amplitude of 0.5, which gives z = 0.25.
    EXPECT_NEAR(body->transform().LocalPosition().z, 0.5f * 0.5f, 1e-4f);
    EXPECT_NEAR(body->transform().LocalPosition().y, 1.0f, 1e-6f) << "the bob is gone in Attack";
    Ticks(1); // 0.5 s: the peak
    EXPECT_NEAR(body->transform().LocalPosition().z, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, ACrossFadeBlendsTheTwoPoses) {
    auto c = EnemyLike();
    auto ctl = std::make_shared<AnimatorController>(*c);
    // Leads straight from Walk to Attack on DoAttackMove, past Ready, with a fade of half a
    // second. StartAttackMove is never set in this test, so the way through Ready stays shut.
    ctl->AddTransition({0, 2, {{1, AnimatorCondition::Mode::If, 0}}, false, 1.0f, 0.5f});
    animator->SetController(ctl);
    animator->SetTrigger("DoAttackMove");
    Ticks(2); // a quarter second into the half-second fade
    EXPECT_TRUE(animator->IsInTransition());
    // Half the walk's bob (at its top, 0.2) and half the attack's pose (no bob).
    EXPECT_NEAR(body->transform().LocalPosition().y, 1.0f + 0.5f * 0.2f, 1e-5f);
    Ticks(2); // 0.5 s: faded in
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->CurrentStateName(), "Attack");
}

TEST_F(AnimatorTest, ADeactivatedModelReturnsToRestAndStartsAgainWhenBack) {
    animator->SetTrigger("StartAttackMove");
    animator->SetTrigger("DoAttackMove");
    // Tick 1 reaches Ready and tick 2 Attack; tick 5 then stands at 0.5 s, the peak of the lunge,
    // so the part is well away from rest when the model is switched off.
    Ticks(5);
    ASSERT_EQ(animator->CurrentStateName(), "Attack");
    ASSERT_GT(body->transform().LocalPosition().z, 0.1f);
    root->SetActive(false);
    EXPECT_EQ(body->transform().LocalPosition(), glm::vec3(0, 1, 0));
    root->SetActive(true);
    EXPECT_EQ(animator->CurrentStateName(), "Walk");
    events.clear();
    Ticks(2);
    // Step comes on the second tick after the return, which holds only if Walk's clock began again
    // at 0.
    EXPECT_EQ(events, (std::vector<std::string>{std::to_string(tick) + ":Step"}));
}

TEST_F(AnimatorTest, UnknownParametersWarnOnceAndChangeNothing) {
    std::vector<std::string> warnings;
    int sink = Debug::AddSink([&](Debug::Level l, const std::string& m) {
        if (l == Debug::Level::Warning) warnings.push_back(m);
    });
    for (int i = 0; i < 5; ++i) animator->SetTrigger("Fire");
    animator->SetFloat("Angry", 2.0f); // a bool, not a float
    // The sink writes to a local vector by reference, so it has to be removed before the test
    // returns. Doing it ahead of the checks also keeps later messages out of the list.
    Debug::RemoveSink(sink);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Parameter 'Fire' does not exist.", "Parameter 'Angry' does not exist."}));
    EXPECT_FALSE(animator->GetBool("Angry"));
}

// A controller with no states, or whose first state or a transition's target is not among
// them, leaves the animator idle: ticking, triggering and playing change nothing.
TEST_F(AnimatorTest, AControllerWithoutStatesDoesNothing) {
    // The name expected below is "Still" in the last case alone. In the second case the trigger's
    // target 0 does exist, but without a valid first state the animator must not move to it.
    struct Case {
        const char* name;
        bool withState;
        int first;
        int target;
    } cases[] = {{"no state at all", false, 0, 0}, {"a first state past the list", true, 3, 0}, {"a target past the list", true, 0, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto controller = std::make_shared<AnimatorController>();
        const int go = controller->AddParameter("Go", AnimatorParameterType::Trigger);
        if (c.withState) {
            AnimatorState still{"Still", 1.0f, {}};
            still.clip.length = 1.0f;
            controller->AddState(still);
        }
        controller->SetDefaultState(c.first);
        controller->AddTransition({AnimatorTransition::AnyState, c.target, {{go, AnimatorCondition::Mode::If, 0}}, false, 1.0f, 0.0f});
        animator->SetController(controller);
        animator->SetTrigger("Go");
        Ticks(4);
        // Walk belongs to the fixture's first controller and not to this one, so it names no state
        // here.
        animator->Play("Walk");
        Ticks(1);
        EXPECT_EQ(animator->CurrentStateName(), c.first == 0 && c.withState ? "Still" : "");
        EXPECT_FALSE(animator->IsInTransition());
        EXPECT_EQ(body->transform().LocalPosition(), glm::vec3(0, 1, 0));
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(AnimatorTest, AHandlerMayDestroyTheModel) {
    // Step is raised from inside the second tick, so the model goes while its own animator is
    // still at work.
    animator->AnimationEventRaised.Subscribe([this](const std::string&) { Object::DestroyImmediate(root); });
    Ticks(3);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(AnimatorTest, ADestroyedPartIsLeftAloneAndWhatTakesItsPlaceIsNotMoved) {
    // Another object going changes nothing for the model.
    Object::Destroy(Object::Create("Crate"));
    World::Get().FlushDestroyQueue();
    Ticks(1);
    EXPECT_NEAR(body->transform().LocalPosition().y, 1.0f + 0.2f * std::abs(std::sin(3.14159265f * 0.25f)), 1e-5f);
    // The part goes; a new object made right after is likely given its memory.
    Object::Destroy(body);
    World::Get().FlushDestroyQueue();
    Object* newcomer = Object::Create("Newcomer", root);
    // Every value here except the rotation differs from a fresh object's pose, so a write of a
    // rest pose or a bob would be seen.
    newcomer->transform().SetLocalPose({5, 5, 5}, glm::quat(1, 0, 0, 0), glm::vec3(2.0f));
    Ticks(3);
    EXPECT_EQ(newcomer->transform().LocalPosition(), glm::vec3(5, 5, 5));
    EXPECT_EQ(newcomer->transform().LocalScale(), glm::vec3(2.0f));
}

// A controller shared by several models moves parts that one model may lack: the parts it
// has each get their own channel, whatever comes before them in the controller's list.
TEST_F(AnimatorTest, AModelWithoutSomeOfTheControllersPartsMovesEachOfTheOthersByItsOwnChannel) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorState pose{"Pose", 1.0f, {}};
    pose.clip.length = 1.0f;
    struct Move {
        const char* part;
        float offset;
    };
    // Arm and Leg come before the parts the model has, and Leg again between them.
    const Move moves[] = {{"Arm", 1.0f}, {"Leg", 2.0f}, {"Head", 3.0f}, {"Leg", 4.0f}, {"Tail", 5.0f}};
    for (const Move& m : moves) {
        AnimationChannel ch;
        ch.part = m.part;
        ch.property = AnimationChannel::Property::PositionX;
        ch.shape = AnimationChannel::Shape::Constant;
        ch.offset = m.offset;
        pose.clip.channels.push_back(ch);
    }
    c->SetDefaultState(c->AddState(pose));
    Object* head = Object::Create("Head", root);
    // Hung below Body and not below the root, so the search for parts has to go deeper than the
    // root's own children.
    Object* tail = Object::Create("Tail", body);
    animator->SetController(c);
    Ticks(1);
    // Head must get 3, the offset of its own channel. Were the channels dealt out in the order of
    // the parts found, it would get Arm's 1.
    EXPECT_EQ(head->transform().LocalPosition(), glm::vec3(3, 0, 0));
    EXPECT_EQ(tail->transform().LocalPosition(), glm::vec3(5, 0, 0));
    EXPECT_EQ(body->transform().LocalPosition(), glm::vec3(0, 1, 0)) << "no channel of its own";
    root->SetActive(false);
    EXPECT_EQ(head->transform().LocalPosition(), glm::vec3(0, 0, 0)) << "back to rest";
    EXPECT_EQ(tail->transform().LocalPosition(), glm::vec3(0, 0, 0));
}

// Each pair is a document and the path its error must name. An event at 2 s lies beyond its clip
// of 1 s. A transition with neither a condition nor an exit time is refused as a whole entry,
// since no single field of it is wrong.
TEST(AnimatorControllerTest, BrokenControllersNameTheField) {
    ExpectEachRefused({
        {R"({"states": []})", "states"},
        {R"({"states": [{"name": "A", "length": 0}]})", "states[0].length"},
        {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 2, "name": "X"}]}]})", "states[0].events[0].time"},
        {R"({"states": [{"name": "A", "length": 1, "channels": [{"part": "B", "property": "colour"}]}]})",
         "states[0].channels[0].property"},
        {R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "Nope", "exitTime": 1}]})",
         "transitions[0].to"},
        {R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "A"}]})", "transitions[0]"},
        {R"({"parameters": [{"name": "P", "type": "trigger"}], "states": [{"name": "A", "length": 1}],
            "transitions": [{"from": "Any", "to": "A", "conditions": [{"parameter": "Q"}]}]})",
         "transitions[0].conditions[0].parameter"},
        {R"({"states": [{"name": "A", "length": 1}], "defaultState": "B"})", "defaultState"},
    }, "animations/Test.json", AnimatorController::FromJson);
}

} // namespace

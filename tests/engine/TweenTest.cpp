/*
 * Drives the tween manager by hand with chosen time steps and checks the values written and the
 * callbacks run after each step. Tweens are created through the factory functions, configured by
 * chained setters, and advanced by the manager's Tick, which writes through a setter function or a
 * transform. A tween placed in a sequence is advanced by that sequence, so only the sequence
 * counts as active. Most tests use the linear ease so that the expected value is plain proportion.
 * Counts of active tweens are checked on the shared manager, so they need a start without
 * leftovers.
 */
#include "engine/Object.h"
#include "engine/RandomSource.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The helper tweens capture this fixture and write to its value, so they must not be ticked once
// the test is over.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Time::Reset();
    }
    void TearDown() override { World::Reset(); }
    // Moves game and real time by the same step.
    void Step(float dt, int times = 1) {
        // Each repeat is an update of its own: Step(0.1f, 2000) is 2000 small ticks, not one tick
        // of 200 seconds.
        for (int i = 0; i < times; ++i) Tweens::Manager().Tick(dt, dt);
    }
    float value = 0.0f;
    std::shared_ptr<Tweener> FloatTween(float end, float duration) {
        // The getter is called when the tween starts, not here, so a change of value before that
        // moves the starting point.
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

TEST(EaseTest, EveryEaseRunsFromZeroToOne) {
    // Walks the enum by number and relies on InOutBounce having the highest one. An ease placed
    // after it would go untested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(Easing::Evaluate(e, 0.0f), 0.0f) << Easing::Name(e);
        EXPECT_FLOAT_EQ(Easing::Evaluate(e, 1.0f), 1.0f) << Easing::Name(e);
    }
}

TEST(EaseTest, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The values follow from the usual formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125,
    // OutSine at 0.5 is the sine of 45 degrees, and OutBounce first touches 1 at t = 1 / 2.75,
    // where 7.5625 * t * t is exactly 1.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << Easing::Name(c.ease);
    // Back eases swing past their ends; the out-back used by presses overshoots 1 before settling.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.0f);
}

TEST_F(TweenTest, ValueTweenUsesTheDefaultEaseAndEndsExactly) {
    auto t = FloatTween(10.0f, 1.0f);
    int completes = 0;
    t->OnComplete([&] { ++completes; });
    Step(0.5f);
    // No ease was set on this tween, so the default one applies.
    EXPECT_NEAR(value, 10.0f * Easing::Evaluate(Easing::DefaultEase, 0.5f), 1e-4f);
    // Brings the elapsed time to 1.1, past the duration. The surplus must not carry the value
    // beyond 10.
    Step(0.6f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    // The test still holds the tween, so its state can be read after the manager has let go of it.
    EXPECT_FALSE(t->IsActive());
    EXPECT_TRUE(t->IsComplete());
    // Another tick after the end must not report completion a second time.
    Step(1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::Manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, ZeroLengthTweenCompletesAtItsFirstUpdateEvenWithoutTimePassing) {
    std::vector<std::string> calls;
    auto t = FloatTween(5.0f, 0.0f);
    t->OnStart([&] { calls.push_back("start"); }).OnComplete([&] { calls.push_back("complete"); });
    // A tick of zero seconds still counts as an update. Progress taken as elapsed over duration
    // would be 0 / 0 here, so a zero duration has to go straight to the end value.
    Step(0.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, KillWithoutCompletingNeverCallsBackAndKillWithCompletingEnds) {
    std::vector<std::string> calls;
    auto a = FloatTween(10.0f, 1.0f);
    a->SetEase(Ease::Linear).OnUpdate([&] { calls.push_back("a-update"); }).OnComplete([&] { calls.push_back("a-done"); });
    Step(0.25f);
    // Drops the update logged by the step above, so that anything in the list later was called
    // after the kill.
    calls.clear();
    a->Kill();
    Step(1.0f);
    // A plain kill leaves the value where it stood: a quarter of the way to 10.
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(a->IsComplete());

    float other = 0.0f;
    auto b = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 4.0f, 1.0f);
    b->OnComplete([&] { calls.push_back("b-done"); });
    Step(0.1f);
    // Passing true jumps to the end value and calls OnComplete within this call. No tick follows
    // before the checks.
    b->Kill(true);
    EXPECT_FLOAT_EQ(other, 4.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"b-done"}));
    EXPECT_FALSE(b->IsActive());
}

TEST_F(TweenTest, GameTimeStopsWithTheTimeScaleRealTimeDoesNot) {
    float game = 0.0f;
    float real = 0.0f;
    Tweens::To([&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f)->SetEase(Ease::Linear);
    Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
        ->SetEase(Ease::Linear)
        .SetUpdate(TweenTime::Real);
    // Set before BeginFrame, so that this frame passes 0 seconds of game time and 0.25 of real
    // time.
    Time::SetTimeScale(0.0f);
    Time::BeginFrame(0.25f);
    // Without arguments, the tick takes both steps from Time instead of from the test.
    Tweens::Manager().Tick();
    EXPECT_FLOAT_EQ(game, 0.0f);
    EXPECT_FLOAT_EQ(real, 0.25f);
}

TEST_F(TweenTest, DestroyingTheLinkedObjectKillsTheTweenSilently) {
    Object* o = Object::Create("box");
    int calls = 0;
    // No link is set by hand: moving a transform ties the tween to that transform's object.
    auto t = Tweens::LocalMove(o->transform(), glm::vec3(10, 0, 0), 1.0f);
    t->OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Step(0.2f);
    EXPECT_EQ(calls, 1);
    // From here on the transform is gone, so the next tick has to drop the tween before writing to
    // it. Neither OnUpdate nor OnComplete may run.
    Object::DestroyImmediate(o);
    Step(0.2f);
    Step(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(Tweens::Manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayComesBeforeTheStartAndTheStartValueIsReadThen) {
    int starts = 0;
    auto t = FloatTween(10.0f, 1.0f);
    t->SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
    Step(0.4f);
    EXPECT_EQ(starts, 0);
    value = 6.0f; // changed during the delay: the tween starts from here
    // The delay of 0.5 is now used up, so the tween starts and reads 6.
    Step(0.1f);
    EXPECT_EQ(starts, 1);
    Step(0.5f);
    // Half way from 6 to 10. Had the start been read at creation, the result would be 5.
    EXPECT_FLOAT_EQ(value, 8.0f);
}

TEST_F(TweenTest, RelativeTweensAddToTheStart) {
    Object* o = Object::Create("o");
    o->transform().SetLocalPosition({1, 2, 3});
    // The end is taken as an offset: (1, 2, 3) plus (0, 5, 0) gives (1, 7, 3). Without SetRelative
    // the object would go to (0, 5, 0).
    Tweens::LocalMove(o->transform(), glm::vec3(0, 5, 0), 1.0f)->SetRelative();
    Step(1.0f);
    EXPECT_EQ(o->transform().LocalPosition(), glm::vec3(1, 7, 3));
}

TEST_F(TweenTest, LoopKindsThroughThreeCycles) {
    struct Case {
        LoopType type;
        std::vector<float> expected; // at 0.25, 1.25, 2.25 and 3 seconds
    };
    // At 1.25 seconds the second cycle is a quarter done. Restart begins again and gives 0.25,
    // Yoyo runs backwards and gives 0.75, Incremental carries on from the first end and gives
    // 1.25. With three cycles Yoyo finishes forwards, at 1.
    const Case cases[] = {
        {LoopType::Restart, {0.25f, 0.25f, 0.25f, 1.0f}},
        {LoopType::Yoyo, {0.25f, 0.75f, 0.25f, 1.0f}},
        {LoopType::Incremental, {0.25f, 1.25f, 2.25f, 3.0f}},
    };
    for (const auto& c : cases) {
        World::Reset();
        // The tween reads its start from value, which the previous case left at its end.
        value = 0.0f;
        int steps = 0;
        auto t = FloatTween(1.0f, 1.0f);
        t->SetEase(Ease::Linear).SetLoops(3, c.type).OnStepComplete([&] { ++steps; });
        std::vector<float> seen;
        for (float dt : {0.25f, 1.0f, 1.0f, 0.75f}) {
            Step(dt);
            seen.push_back(value);
        }
        // Exact comparison works because quarters are represented exactly in binary floating
        // point.
        EXPECT_EQ(seen, c.expected) << static_cast<int>(c.type);
        // The end of the last cycle counts as a step as well.
        EXPECT_EQ(steps, 3) << static_cast<int>(c.type);
        EXPECT_FALSE(t->IsActive());
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompleted) {
    int steps = 0;
    int completes = 0;
    auto t = FloatTween(1.0f, 0.5f);
    t->SetEase(Ease::Linear).SetLoops(Tween::InfiniteLoops, LoopType::Yoyo);
    t->OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    // 200 seconds in cycles of 0.5 make 400 steps. The check asks for 399 because the summed 0.1
    // steps may round to just short of the last one.
    Step(0.1f, 2000);
    EXPECT_TRUE(t->IsActive());
    EXPECT_GE(steps, 399);
    EXPECT_EQ(completes, 0);
    // The only way this tween completes: it has no last cycle to reach.
    t->Complete();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, SequencePlacesTweensIntervalsAndCallbacksOnOneTimeline) {
    std::vector<std::string> log;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    auto ta = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f);
    auto tb = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f);
    auto tc = Tweens::To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 0.5f);
    ta->SetEase(Ease::Linear).OnComplete([&] { log.push_back("a done"); });
    tb->SetEase(Ease::Linear).OnStart([&] { log.push_back("b start"); });
    tc->SetEase(Ease::Linear).OnStart([&] { log.push_back("c start"); });
    auto s = Tweens::NewSequence();
    // The timeline is: first callback at 0, ta from 0 to 1, tb joined at ta's start from 0 to 0.5,
    // the interval from 1 to 1.5, the second callback at 1.5. Insert puts tc at 0.25 to 0.75
    // without moving the end, so the duration stays 1.5.
    s->AppendCallback([&] { log.push_back("first"); })
        .Append(ta)
        .Join(tb)
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("after interval"); })
        .Insert(0.25f, tc)
        .OnComplete([&] { log.push_back("sequence done"); });
    EXPECT_FLOAT_EQ(s->Duration(), 1.5f);
    // Three tweens were created, but adding them to the sequence takes them out of the manager's
    // own list.
    EXPECT_EQ(Tweens::Manager().ActiveCount(), 1u);

    // A step of zero runs what sits at time 0. The inserted tween starts at 0.25 and so is missing
    // from the log.
    Step(0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "b start"}));
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    // At 0.5 the inserted tween has run 0.25 of its 0.5 seconds.
    EXPECT_FLOAT_EQ(c, 0.5f);
    Step(0.6f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    // Reaches 1.5, the very end. A callback placed there still runs, and before the sequence's own
    // OnComplete.
    Step(0.4f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "b start", "c start", "a done", "after interval", "sequence done"}));
    EXPECT_FALSE(s->IsActive());
}

TEST_F(TweenTest, OneLongStepRunsEveryCallbackOnTheWayInOrder) {
    std::vector<int> order;
    auto s = Tweens::NewSequence();
    // The index is captured by value because the callbacks run after the loop is over. They sit at
    // 0.25, 0.5, 0.75 and 1.
    for (int i = 0; i < 4; ++i) s->AppendInterval(0.25f).AppendCallback([&order, i] { order.push_back(i); });
    Step(5.0f);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(TweenTest, PrependShiftsWhatWasPlacedBefore) {
    std::vector<std::string> log;
    auto s = Tweens::NewSequence();
    s->AppendCallback([&] { log.push_back("was first"); });
    s->PrependInterval(0.5f);
    // The interval has moved the callback to 0.5. This delayed call goes in front of that and
    // pushes it to 0.75, while firing itself at 0.25.
    s->Prepend(Tweens::DelayedCall(0.25f, [&] { log.push_back("prepended"); }));
    EXPECT_FLOAT_EQ(s->Duration(), 0.75f);
    Step(0.3f);
    EXPECT_EQ(log, (std::vector<std::string>{"prepended"}));
    Step(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"prepended", "was first"}));
}

TEST_F(TweenTest, RestartLoopsOfASequencePlayItsCallbacksAndTweensAgain) {
    int calls = 0;
    auto inner = FloatTween(2.0f, 1.0f);
    inner->SetEase(Ease::Linear);
    auto s = Tweens::NewSequence();
    s->AppendCallback([&] { ++calls; }).Append(inner).SetLoops(3);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // The inner tween must go back to its first start value of 0 for the new cycle. Starting from
    // the 2 it had reached would give 2 here.
    Step(1.0f); // half into the second cycle
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(calls, 2);
    // 3.5 seconds in all, past the end of the third cycle at 3.
    Step(2.0f);
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(s->IsActive());
}

TEST_F(TweenTest, KillingASequenceFromItsOwnCallbackStopsIt) {
    std::vector<int> order;
    std::shared_ptr<Sequence> s = Tweens::NewSequence();
    // Captures the pointer by reference. A copy stored in the sequence's own callback would make
    // the sequence keep itself alive.
    s->AppendCallback([&] {
        order.push_back(1);
        s->Kill();
    });
    s->AppendInterval(0.1f).AppendCallback([&] { order.push_back(2); });
    s->OnComplete([&] { order.push_back(3); });
    // Long enough to reach the callback at 0.1 and the end in the same tick, so the kill has to
    // stop an update that is already under way.
    Step(1.0f);
    EXPECT_EQ(order, (std::vector<int>{1}));
}

TEST_F(TweenTest, TweensMadeByACallbackFirstMoveAtTheNextUpdate) {
    float later = 0.0f;
    auto first = FloatTween(1.0f, 0.0f);
    // Creates a tween while the manager is in the middle of its tick. It has no length, so it
    // would finish at once if that same tick included it.
    first->OnComplete([&] {
        Tweens::To([&] { return later; }, [&](float v) { later = v; }, 1.0f, 0.0f);
    });
    Step(0.0f);
    EXPECT_FLOAT_EQ(later, 0.0f);
    Step(0.0f);
    EXPECT_FLOAT_EQ(later, 1.0f);
}

TEST_F(TweenTest, KillTweensOfFindsTheTargetsTweens) {
    Object* o = Object::Create("o");
    Object* p = Object::Create("p");
    Tweens::Scale(o->transform(), 2.0f, 1.0f);
    Tweens::LocalMove(o->transform(), glm::vec3(1), 1.0f);
    Tweens::Scale(p->transform(), 2.0f, 1.0f);
    // Tweens are matched by the address of the transform. Passing true completes them, so the
    // scale below is already 2, and the return value counts those killed.
    EXPECT_EQ(Tweens::KillTweensOf(&o->transform(), true), 2);
    EXPECT_EQ(o->transform().LocalScale(), glm::vec3(2.0f));
    EXPECT_EQ(Tweens::Manager().ActiveCount(), 1u);
}

TEST_F(TweenTest, JumpRisesAboveTheLineAndLandsOnTheEnd) {
    Object* o = Object::Create("o");
    // Two hops of height 2 in one second take 0.5 seconds each, so the first peak is at 0.25,
    // where x has covered a quarter of 4.
    auto t = Tweens::Jump(o->transform(), glm::vec3(4, 0, 0), 2.0f, 2, 1.0f);
    t->SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_NEAR(o->transform().Position().y, 2.0f, 1e-4f); // top of the first hop
    EXPECT_NEAR(o->transform().Position().x, 1.0f, 1e-4f);
    Step(0.25f);
    EXPECT_NEAR(o->transform().Position().y, 0.0f, 1e-4f); // between the hops
    Step(0.5f);
    EXPECT_EQ(o->transform().Position(), glm::vec3(4, 0, 0));
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
    // A fixed seed makes the random shake the same on every run, so the bounds below cannot fail
    // by chance.
    RandomSource::SetSharedSeed(7);
    Object* o = Object::Create("o");
    o->transform().SetLocalPosition({5, 5, 0});
    Tweens::ShakePosition(o->transform(), 1.0f, glm::vec3(1.0f, 1.0f, 0.0f), 20, 90.0f);
    float largest = 0.0f;
    // 50 steps of 0.02 cover the whole second.
    for (int i = 0; i < 50; ++i) {
        Step(0.02f);
        glm::vec3 d = o->transform().LocalPosition() - glm::vec3(5, 5, 0);
        EXPECT_FLOAT_EQ(d.z, 0.0f);
        largest = std::max(largest, glm::length(d));
    }
    // Shows that the object moved at all. The upper bound is the length of the strength vector (1,
    // 1, 0).
    EXPECT_GT(largest, 0.3f);
    EXPECT_LE(largest, std::sqrt(2.0f) + 1e-4f);
    EXPECT_EQ(o->transform().LocalPosition(), glm::vec3(5, 5, 0));
}

TEST_F(TweenTest, PunchSwingsOutFirstAndSettlesBack) {
    Object* o = Object::Create("o");
    Tweens::PunchScale(o->transform(), glm::vec3(0.5f), 1.0f, 4, 0.5f);
    float highest = 1.0f;
    float lowest = 1.0f;
    for (int i = 0; i < 100; ++i) {
        Step(0.01f);
        float s = o->transform().LocalScale().x;
        // During the first 0.05 seconds the scale may only grow.
        if (i < 5) {
            EXPECT_GE(s, 1.0f);
        }
        highest = std::max(highest, s);
        lowest = std::min(lowest, s);
    }
    EXPECT_GT(highest, 1.3f);
    EXPECT_LT(lowest, 1.0f);
    EXPECT_GT(lowest, 1.0f - 0.5f * 0.5f - 1e-4f); // backswings are limited by the elasticity
    EXPECT_EQ(o->transform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(TweenTest, RotationTakesTheShortWayAndRelativeTurnsWholeCircles) {
    Object* o = Object::Create("o");
    auto t = Tweens::LocalRotate(o->transform(), glm::vec3(0, 270, 0), 1.0f);
    t->SetEase(Ease::Linear);
    Step(0.5f);
    // 270 degrees is the same rotation as -90, so half way is -45, read back as 315.
    EXPECT_NEAR(o->transform().LocalEulerAngles().y, 315.0f, 0.01f); // -45, not 135
    Step(0.5f);
    World::Reset();
    Object* p = Object::Create("p");
    auto r = Tweens::LocalRotate(p->transform(), glm::vec3(0, 360, 0), 1.0f);
    // Taken as an absolute target, 360 degrees equals the start and nothing would turn. As a
    // relative turn it is a full circle, 180 at the middle.
    r->SetEase(Ease::Linear).SetRelative();
    Step(0.5f);
    EXPECT_NEAR(p->transform().LocalEulerAngles().y, 180.0f, 0.01f);
}

TEST_F(TweenTest, SnappingRoundsToWholeUnits) {
    glm::vec2 v(0.0f);
    Tweens::To([&] { return v; }, [&](const glm::vec2& x) { v = x; }, glm::vec2(10, 3), 1.0f)
        ->SetEase(Ease::Linear)
        .SetSnapping();
    // The unrounded value is (3.3, 0.99). It rounds to the nearest whole number: cutting off the
    // fraction would give 0 for y.
    Step(0.33f);
    EXPECT_EQ(v, glm::vec2(3, 1));
}

} // namespace

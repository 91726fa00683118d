/*
 * Checks how a curve built from keyframes is evaluated. A key holds a position, a value, and the
 * slopes arriving and leaving. Evaluate clamps the position to 0 to 1, finds the segment and
 * blends its two ends with a cubic that uses the slopes. Positions outside the keys take the
 * nearest key's value.
 */
#include "engine/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurveTest, ALinearCurveIsExactAndClampedToZeroOne) {
    const AnimationCurve rising = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    struct Case {
        float position;
        float expected;
    };
    const Case cases[] = {{0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 1.0f}, {0.9f, 1.8f}, {1.0f, 2.0f}, {-3.0f, 0.0f}, {7.0f, 2.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(rising.Evaluate(c.position), c.expected) << c.position;
    // NaN gives 0 here instead of spreading into the result.
    EXPECT_FLOAT_EQ(rising.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(AnimationCurveTest, ValuesOutsideTheKeysAreHeldFlat) {
    const AnimationCurve middle = AnimationCurve::Linear(0.2f, 1.0f, 0.6f, 3.0f);
    EXPECT_FLOAT_EQ(middle.Evaluate(0.0f), 1.0f);
    // Halfway between 0.2 and 0.6 the value is halfway between 1 and 3.
    EXPECT_FLOAT_EQ(middle.Evaluate(0.4f), 2.0f);
    EXPECT_FLOAT_EQ(middle.Evaluate(1.0f), 3.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0.0f, 1.0f, 4.0f).Evaluate(0.37f), 4.0f);
    // A curve without keys gives 0, and one with a single key gives that key's value everywhere.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve({{0.5f, 9.0f, 0.0f, 0.0f}}).Evaluate(0.1f), 9.0f);
}

TEST(AnimationCurveTest, FlatTangentsEaseInAndOutAndStepsHoldTheirValue) {
    // Zero tangents give the smoothstep shape between the two values.
    const AnimationCurve eased({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(eased.Evaluate(0.5f), 0.5f);
    // With flat slopes the blend is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(eased.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(eased.Evaluate(0.75f), 0.84375f);

    // A steep start overshoots the straight line early on.
    const AnimationCurve steep({{0.0f, 0.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    // The leaving slope of 3 adds 3 x 0.140625 to 0.15625, about 0.578.
    EXPECT_GT(steep.Evaluate(0.25f), 0.25f);

    const float inf = std::numeric_limits<float>::infinity();
    // An infinite slope turns a segment into a step, which holds the left value until the next key
    // is reached exactly. The last segment steps although its arriving slope is 0.
    const AnimationCurve step({{0.0f, 1.0f, 0.0f, inf}, {0.5f, 2.0f, inf, inf}, {1.0f, 3.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.49f), 1.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 2.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 3.0f);
}

TEST(AnimationCurveTest, ThreeKeysFollowEachSegment) {
    // The slopes equal those of the straight segments, 1 / 0.5 = 2 and 3 / 0.5 = 6, so both stay
    // linear. The middle key needs separate slopes for its two sides.
    const AnimationCurve rise({{0.0f, 0.0f, 2.0f, 2.0f}, {0.5f, 1.0f, 2.0f, 6.0f}, {1.0f, 4.0f, 6.0f, 6.0f}});
    EXPECT_FLOAT_EQ(rise.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(rise.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(rise.Evaluate(0.75f), 2.5f);
}

TEST(AnimationCurveTest, KeysOutOfOrderAreRefused) {
    // Equal positions are refused as well, since a segment needs a length above zero.
    EXPECT_THROW(AnimationCurve({{0.5f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}}), std::invalid_argument);
    EXPECT_THROW(AnimationCurve({{0.8f, 0.0f, 0.0f, 0.0f}, {0.2f, 1.0f, 0.0f, 0.0f}}), std::invalid_argument);
}

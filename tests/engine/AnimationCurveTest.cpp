/*
 * Evaluates small keyframe curves and compares the results with values worked out by hand. Curves
 * are built from keys whose first two numbers are time and value and whose last is the outgoing
 * slope. The tangent helpers rewrite the keys of an existing curve in place, so a test can apply
 * one after another to the same curve and evaluate again.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using eng::AnimationCurve;

// Stays at 1 from -90 to 0 and then eases down to 0 at 90, with flat tangents throughout.
AnimationCurve FlatThreeKeys() { return AnimationCurve({{-90, 1, 0, 0}, {0, 1, 0, 0}, {90, 0, 0, 0}}); }

TEST(AnimationCurveTest, PassesThroughKeysAndHoldsEndsOutside) {
    AnimationCurve c = FlatThreeKeys();
    // Outside the keys the nearest end holds: -200 gives 1 and 200 gives 0. At 45, midway between
    // 1 and 0 with equal tangents, symmetry gives 0.5.
    struct Case {
        float t, expected;
    } cases[] = {{-200, 1}, {-90, 1}, {-45, 1}, {0, 1}, {45, 0.5f}, {90, 0}, {200, 0}};
    for (const Case& k : cases) EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-5f) << "t=" << k.t;
}

TEST(AnimationCurveTest, FlatTangentsGiveZeroSlopeAtKeysAndMonotoneEasing) {
    AnimationCurve c = FlatThreeKeys();
    const float h = 0.01f;
    for (float t : {0.0f, 90.0f}) {
        // A central difference. At 90 its right-hand sample lies beyond the last key, where the
        // value is held.
        float slope = (c.Evaluate(t + h) - c.Evaluate(t - h)) / (2 * h);
        EXPECT_NEAR(slope, 0.0f, 1e-3f) << "t=" << t;
    }
    float previous = c.Evaluate(0);
    for (float t = 1; t <= 90; t += 1) {
        float v = c.Evaluate(t);
        EXPECT_LT(v, previous) << "t=" << t;
        previous = v;
    }
}

TEST(AnimationCurveTest, TangentsShapeTheSegment) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
    for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) EXPECT_NEAR(line.Evaluate(t), t, 1e-6f);
    // A steep start overshoots the straight line early on.
    AnimationCurve steep({{0, 0, 0, 3}, {1, 1, 0, 0}});
    EXPECT_GT(steep.Evaluate(0.2f), 0.2f);
}

TEST(AnimationCurveTest, SortsKeysAndCopesWithDegenerateInput) {
    // Sorted by time, these are the keys of FlatThreeKeys, hence the same 0.5 at 45.
    AnimationCurve unsorted({{90, 0, 0, 0}, {-90, 1, 0, 0}, {0, 1, 0, 0}});
    EXPECT_NEAR(unsorted.Evaluate(45), 0.5f, 1e-5f);
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
    AnimationCurve single({{2, 7, 0, 0}});
    EXPECT_EQ(single.Evaluate(-1), 7.0f);
    EXPECT_EQ(single.Evaluate(5), 7.0f);
    // A NaN time must give an ordinary key value, not spread into the result.
    EXPECT_EQ(FlatThreeKeys().Evaluate(std::nanf("")), 1.0f);
}

TEST(AnimationCurveTest, TangentHelpers) {
    // Both segments climb 10 per unit of time though one is twice as long, so linear tangents give
    // 5 at 0.5 and 25 at 2.5.
    AnimationCurve c({{0, 0, 0, 0}, {1, 10, 0, 0}, {3, 30, 0, 0}});
    c.SetLinearTangents();
    EXPECT_NEAR(c.Evaluate(0.5f), 5, 1e-4f);
    EXPECT_NEAR(c.Evaluate(2.5f), 25, 1e-4f);
    // A step holds the left key's value up to the next key's time: 0 at 0.99, 10 from 1.0 on.
    c.SetStepTangents();
    EXPECT_EQ(c.Evaluate(0.99f), 0);
    EXPECT_EQ(c.Evaluate(1.0f), 10);
    EXPECT_EQ(c.Evaluate(2.9f), 10);
    EXPECT_EQ(c.Evaluate(3.0f), 30);
}

TEST(AnimationCurveTest, SmoothLoopRunsOnAcrossTheSeam) {
    // The ends share the value 0, so the curve can loop. Across the seam it climbs from -1 at 0.75
    // to 1 at 0.25, which is why the start must slope upward.
    AnimationCurve c({{0, 0, 0, 0}, {0.25f, 1, 0, 0}, {0.75f, -1, 0, 0}, {1, 0, 0, 0}});
    c.SetSmoothTangents(true);
    const float h = 1e-3f;
    float slopeAtEnd = (c.Evaluate(1) - c.Evaluate(1 - h)) / h;
    float slopeAtStart = (c.Evaluate(h) - c.Evaluate(0)) / h;
    EXPECT_GT(slopeAtStart, 1);
    EXPECT_NEAR(slopeAtEnd, slopeAtStart, 0.05f);
    c.SetSmoothTangents(false);
    EXPECT_NEAR(c.Evaluate(h), 0, 1e-4f) << "an open curve starts flat";
    EXPECT_NEAR(c.Evaluate(0.25f), 1, 1e-6f);
}

}  // namespace

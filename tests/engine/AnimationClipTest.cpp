// A clip's track skips the curves that are 0 everywhere and still gives, bit for bit, what its
// three curves give.
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace eng;

enum class Shape { Smooth, Linear, Step };

// Keys stand 0.4 s apart, so four values span 0 to 1.2 s. The tangents start at 0 and are then
// replaced by the helper that the shape picks.
AnimationCurve Curve(const std::vector<float>& values, Shape shape) {
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < values.size(); ++i) keys.push_back({0.4f * float(i), values[i], 0, 0});
    AnimationCurve c(std::move(keys));
    if (shape == Shape::Smooth) c.SetSmoothTangents(true);
    if (shape == Shape::Linear) c.SetLinearTangents();
    if (shape == Shape::Step) c.SetStepTangents();
    return c;
}

// Compares bytes because == takes 0 and -0 for equal, while a skipped curve must match its
// evaluated one down to the sign of zero.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(AnimationClipTest, ATrackSkipsItsZeroCurvesAndGivesWhatItsCurvesGive) {
    const std::vector<float> zeros{0, 0, 0, 0}, turn{0, 35, -20, 0}, constant{12.5f, 12.5f, 12.5f, 12.5f},
        negativeZero{0, -0.0f, 0, 0};
    struct Case {
        const char* what;
        std::vector<float> x, y, z;
        Shape shape;
        bool zeroX, zeroY, zeroZ;
    } cases[] = {
        {"a turn about one axis, smooth", zeros, turn, zeros, Shape::Smooth, true, false, true},
        {"a turn about one axis, linear", turn, zeros, zeros, Shape::Linear, false, true, true},
        {"held keys", zeros, zeros, turn, Shape::Step, true, true, false},
        {"still all through", zeros, zeros, zeros, Shape::Smooth, true, true, true},
        {"a constant that is not 0", constant, zeros, turn, Shape::Smooth, false, true, false},
        {"a key at -0 is evaluated", negativeZero, turn, zeros, Shape::Linear, false, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ClipTrack track;
        track.curves = {Curve(k.x, k.shape), Curve(k.y, k.shape), Curve(k.z, k.shape)};
        // Set by hand: Curve spaces its keys alike and the lists of a case have four values each,
        // so the three curves do share their key times.
        track.sharedTimes = true;
        // The flags are worked out from the curves, so this has to follow their assignment.
        track.FindZeros();
        EXPECT_EQ(track.zero[0], k.zeroX);
        EXPECT_EQ(track.zero[1], k.zeroY);
        EXPECT_EQ(track.zero[2], k.zeroZ);
        // Starts before the first key and ends past the last one at 1.2, so the held ends are
        // compared as well as the segments.
        for (float t = -0.5f; t < 2.0f; t += 0.013f) {
            const Vec3 v = track.Evaluate(t);
            for (int i = 0; i < 3; ++i)
                ASSERT_TRUE(SameBits(v[i], track.curves[size_t(i)].Evaluate(t))) << "t=" << t << " axis " << i;
        }
    }
    // Zero values with a slope are no zero curve: the segment bulges.
    ClipTrack sloped;
    sloped.curves = {Curve(zeros, Shape::Smooth), Curve(zeros, Shape::Smooth), Curve(zeros, Shape::Smooth)};
    // Changed after Curve, whose tangent helper would overwrite it, and before FindZeros, which
    // has to see it. The slope leaves the key at 0.4 s, and 0.6 below is the middle of that
    // segment.
    sloped.curves[1].keys[1].outTangent = 3;
    sloped.sharedTimes = true;
    sloped.FindZeros();
    EXPECT_FALSE(sloped.zero[1]);
    EXPECT_GT(sloped.Evaluate(0.6f).y, 0.0f);
}

}  // namespace

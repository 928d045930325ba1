/*
 * Checks the arithmetic that turns a source's settings and the poses of source and listener into
 * gain, pitch, direction and spread, with no engine or device running. The distance curve and the
 * Doppler shift are first tried alone, then through Hear, which mixes them according to the
 * spatial blend. The tests share no state, and the expected numbers follow from a speed of sound
 * of 343.
 */
#include "engine/audio/AudioSpatial.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(AudioSpatial, DistanceGainFollowsTheRolloffCurves) {
    using M = AudioRolloffMode;
    struct Case {
        M mode;
        float min, max, distance, gain;
    };
    // Logarithmic is min / distance, so 5 / 25 = 0.2, held at 1 inside min and at min / max beyond
    // max. Linear runs from 1 at min to 0 at max. With min equal to max that slope has no width,
    // so it becomes a plain step from 1 to 0.
    const Case cases[] = {
        {M::Logarithmic, 5, 50, 0, 1},       {M::Logarithmic, 5, 50, 5, 1},
        {M::Logarithmic, 5, 50, 10, 0.5f},   {M::Logarithmic, 5, 50, 25, 0.2f},
        {M::Logarithmic, 5, 50, 50, 0.1f},   {M::Logarithmic, 5, 50, 500, 0.1f},  // no fall past max
        {M::Logarithmic, 0, 50, 10, 0},      {M::Logarithmic, 5, 2, 10, 1},       // max inside min
        {M::Linear, 5, 50, 5, 1},            {M::Linear, 5, 50, 27.5f, 0.5f},
        {M::Linear, 5, 50, 50, 0},           {M::Linear, 5, 50, 80, 0},
        {M::Linear, 10, 10, 10.5f, 0},       {M::Linear, 10, 10, 9, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DistanceGain(c.mode, c.min, c.max, c.distance), c.gain, 1e-5f)
            << (c.mode == M::Linear ? "linear" : "log") << " min " << c.min << " max " << c.max << " at " << c.distance;
}

TEST(AudioSpatial, DopplerRaisesApproachingAndLowersRecedingSounds) {
    const Vec3 ear{0, 0, 0}, still{}, at{0, 0, 100};
    EXPECT_NEAR(DopplerPitch(at, {0, 0, -34.3f}, ear, still, 1), 343.0f / (343.0f - 34.3f), 1e-4f);
    EXPECT_NEAR(DopplerPitch(at, {0, 0, 34.3f}, ear, still, 1), 343.0f / (343.0f + 34.3f), 1e-4f);
    // A moving listener follows another formula than a moving source: (343 + 34.3) / 343 = 1.1,
    // not 1.111.
    EXPECT_NEAR(DopplerPitch(at, still, ear, {0, 0, 34.3f}, 1), 1.1f, 1e-4f);  // listener closing in
    EXPECT_NEAR(DopplerPitch(at, {30, 0, 0}, ear, still, 1), 1, 1e-5f);           // passing sideways
    EXPECT_NEAR(DopplerPitch(at, {0, 0, -34.3f}, ear, still, 0), 1, 1e-6f);       // switched off
    // The level multiplies the speed, so 17.15 at level 2 equals 34.3 at level 1.
    EXPECT_NEAR(DopplerPitch(at, {0, 0, -17.15f}, ear, still, 2), 343.0f / (343.0f - 34.3f), 1e-4f);
    EXPECT_NEAR(DopplerPitch(ear, {0, 0, -50}, ear, still, 1), 1, 1e-6f);         // on top of the listener
    // Faster than sound stays a finite, bounded shift.
    const float sonic = DopplerPitch(at, {0, 0, -1000}, ear, still, 1);
    EXPECT_FLOAT_EQ(sonic, 4);
    // This fits a speed held at 0.9 of sound, 343 / (343 + 308.7). Approaching at that speed would
    // give 10, so the 4 above is a limit on the pitch itself.
    EXPECT_NEAR(DopplerPitch(at, {0, 0, 1000}, ear, still, 1), 1 / 1.9f, 1e-5f);
}

TEST(AudioSpatial, BlendGoesFromFlatToPositioned) {
    AudioSpatialSettings s;
    s.minDistance = 5;
    s.maxDistance = 50;
    const AudioPose listener;
    AudioPose source;
    source.position = {10, 0, 0};
    source.velocity = {-34.3f, 0, 0};

    s.spatialBlend = 0;
    AudioHearing flat = Hear(s, source, listener);
    EXPECT_FLOAT_EQ(flat.gain, 1);
    EXPECT_FLOAT_EQ(flat.pitch, 1);
    // A zero direction stands for a sound that is not placed anywhere.
    EXPECT_EQ(flat.direction, Vec3{});

    s.spatialBlend = 1;
    AudioHearing full = Hear(s, source, listener);
    EXPECT_NEAR(full.gain, 0.5f, 1e-5f);
    EXPECT_NEAR(full.pitch, 343.0f / (343.0f - 34.3f), 1e-4f);
    EXPECT_NEAR(full.direction.x, 1, 1e-5f);

    s.spatialBlend = 0.5f;
    AudioHearing half = Hear(s, source, listener);
    EXPECT_NEAR(half.gain, 0.75f, 1e-5f);
    // The blend halves the speed before the shift is worked out, giving 1.0526; halving the
    // finished shift would give 1.0556.
    EXPECT_NEAR(half.pitch, 343.0f / (343.0f - 17.15f), 1e-4f);
    EXPECT_NEAR(half.direction.x, 0.7071f, 1e-3f);  // half-way round from straight ahead
    EXPECT_NEAR(half.direction.z, 0.7071f, 1e-3f);
    s.spread = 120;
    EXPECT_FLOAT_EQ(Hear(s, source, listener).spread, 60);  // spreading is part of being placed
}

TEST(AudioSpatial, DirectionIsSeenFromTheListenersFacing) {
    AudioSpatialSettings s;
    s.spatialBlend = 1;
    s.spread = 90;
    AudioPose listener;
    listener.position = {5, 0, 5};
    listener.rotation = Quat::Euler(0, 90, 0);  // facing +x
    AudioPose source;
    source.position = {15, 0, 5};
    // The direction is in the listener's own axes, z ahead and x to the right, so a source 10
    // units along world +x comes out as +z.
    AudioHearing ahead = Hear(s, source, listener);
    EXPECT_NEAR(ahead.direction.z, 1, 1e-4f);
    EXPECT_FLOAT_EQ(ahead.spread, 90);
    source.position = {5, 0, 15};  // world +z is now on the listener's left
    EXPECT_NEAR(Hear(s, source, listener).direction.x, -1, 1e-4f);
    source.position = {5, 0, 5};   // inside the listener's head: no direction
    EXPECT_EQ(Hear(s, source, listener).direction, Vec3{});
}

}  // namespace
}  // namespace eng

/*
 * Pins down the conventions that the rest of the engine builds on: the turning direction and order
 * of Euler angles, the clip depth range, angle wrapping and seeded random numbers. The tests are
 * independent and mostly push known inputs through the static math functions, comparing with a
 * small tolerance. Rotations are compared by their effect on vectors or by the size of their dot
 * product, since q and -q turn a vector the same way. Random is the exception to statelessness:
 * its generator is shared, so that test seeds it before drawing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Geometry.h"
#include "engine/math/Mat4.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quat.h"
#include "engine/math/Random.h"
#include "support/VectorExpect.h"

using namespace eng;

namespace {

using brakk::test::ExpectNear;

// Same rotation, whatever the sign of the quaternion.
void ExpectSameRotation(const Quat& a, const Quat& b) { EXPECT_NEAR(std::fabs(Quat::Dot(a, b)), 1.0f, 1e-4f); }

TEST(MathTest, RotationConventions) {
    // Left-handed, +y up, +z forward: a positive yaw turns forward toward +x, a positive pitch looks down,
    // a positive roll turns right toward down.
    struct Case {
        // Angles are in degrees, in x, y, z order. For {90, 0, 90} the z turn first takes right to
        // up, then the x turn takes up to forward; in the opposite order right would end at up.
        Vec3 euler, input, expected;
    } cases[] = {
        {{0, 90, 0}, Vec3::Forward(), Vec3::Right()},
        {{90, 0, 0}, Vec3::Forward(), Vec3::Down()},
        {{0, 0, 90}, Vec3::Right(), Vec3::Up()},
        {{0, 180, 0}, Vec3::Forward(), Vec3::Back()},
        // z, then x, then y: roll first, yaw last.
        {{90, 90, 0}, Vec3::Forward(), Vec3::Down()},
        {{0, 90, 90}, Vec3::Right(), Vec3::Up()},
        {{90, 0, 90}, Vec3::Right(), Vec3::Forward()},
    };
    for (const auto& c : cases) ExpectNear(Quat::Euler(c.euler) * c.input, c.expected);
}

// The angles read back are not compared with the input, because different triples can describe one
// rotation and negative angles come back wrapped. The range is half open: 360 itself must read as
// 0.
TEST(MathTest, EulerAnglesRoundTripIn0To360) {
    const Vec3 angles[] = {{10, 20, 30}, {-30, 45, -60}, {80, 300, 5}, {0, 0, 0}, {350, 10, 359}, {-89, 179, 1}};
    for (const Vec3& a : angles) {
        Quat q = Quat::Euler(a);
        Vec3 e = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        ExpectSameRotation(Quat::Euler(e), q);
    }
    // A barrel pitched up by 30 degrees reads back as 330.
    EXPECT_NEAR(Quat::Euler(-30, 0, 0).EulerAngles().x, 330.0f, 1e-3f);
}

TEST(MathTest, LookRotationAndFromTo) {
    // The direction need not have unit length.
    Quat q = Quat::LookRotation({1, 0, 1});
    ExpectNear(q * Vec3::Forward(), Vec3{1, 0, 1}.Normalized());
    ExpectNear(q * Vec3::Up(), Vec3::Up());
    EXPECT_NEAR(q.EulerAngles().y, 45.0f, 1e-3f);
    // Straight up still gives a valid rotation.
    ExpectNear(Quat::LookRotation(Vec3::Up()) * Vec3::Forward(), Vec3::Up());
    ExpectNear(Quat::FromToRotation(Vec3::Right(), Vec3::Back()) * Vec3::Right(), Vec3::Back());
    // Opposite vectors have a zero cross product and so give no turning axis; the function has to
    // pick one itself.
    ExpectNear(Quat::FromToRotation(Vec3::Right(), Vec3::Left()) * Vec3::Right(), Vec3::Left());
}

TEST(MathTest, SlerpAndAngles) {
    Quat a = Quat::Euler(0, 0, 0), b = Quat::Euler(0, 90, 0);
    EXPECT_NEAR(Quat::Angle(a, Quat::Slerp(a, b, 0.5f)), 45.0f, 1e-2f);
    // The last argument is the largest turn in degrees, so this goes 10 of the 90 degrees.
    EXPECT_NEAR(Quat::Angle(a, Quat::RotateTowards(a, b, 10)), 10.0f, 1e-2f);
    EXPECT_NEAR(Vec3::Angle(Vec3::Forward(), Vec3::Right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), Vec3::Right(), Vec3::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), Vec3::Left(), Vec3::Up()), -90.0f, 1e-4f);
    // Vector slerp blends the length as well as the direction: halfway between lengths 1 and 3 is
    // 2, at 45 degrees.
    ExpectNear(Vec3::Slerp(Vec3::Forward(), Vec3::Right() * 3, 0.5f), Vec3{1, 0, 1}.Normalized() * 2.0f);
}

TEST(MathTest, MatrixInverseAndProjection) {
    Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 20, 30), {2, 3, 4});
    Vec3 p{0.5f, -1, 7};
    ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    // A point on the near plane maps to clip depth -1, on the far plane to +1.
    Mat4 proj = Mat4::Perspective(60, 16.0f / 9.0f, 0.5f, 100);
    // MultiplyPoint has to divide by w for this to hold. Points in front of the camera have
    // positive z here.
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 0.5f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 100}).z, 1.0f, 1e-3f);
}

TEST(MathTest, ScalarHelpers) {
    // The delta is the shortest signed way from a to b: 10 to 350 is 340, which wraps to -20. An
    // exact half turn comes out as +180, not -180.
    struct AngleCase {
        float a, b, delta;
    } angles[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {720, 45, 45}, {-90, 90, 180}};
    for (const auto& c : angles) EXPECT_NEAR(math::DeltaAngle(c.a, c.b), c.delta, 1e-4f);
    // The result isn't wrapped: half of the 20 degree way from 350 gives 360, not 0.
    EXPECT_NEAR(math::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_FLOAT_EQ(math::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(math::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(math::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_FLOAT_EQ(math::Clamp01(1.5f), 1.0f);
    // Smooth damp approaches without overshooting.
    float v = 0, x = 0;
    // The velocity v is carried from call to call, so it must outlive the loop body. The 200 steps
    // of 0.02 cover 4 seconds, far beyond the smoothing time of 0.3.
    for (int i = 0; i < 200; ++i) {
        x = math::SmoothDamp(x, 10, v, 0.3f, 0.02f);
        EXPECT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-2f);
}

TEST(MathTest, RayAgainstBounds) {
    // Bounds takes a centre and a full size, so the near face lies at 5 - 1 = 4. A miss is
    // reported as a negative distance.
    Bounds b({0, 0, 5}, {2, 2, 2});
    EXPECT_NEAR(b.IntersectRay(Ray({0, 0, 0}, Vec3::Forward())), 4.0f, 1e-5f);
    EXPECT_LT(b.IntersectRay(Ray({0, 3, 0}, Vec3::Forward())), 0.0f);
}

TEST(MathTest, RandomIsSeededAndInRange) {
    Random::Seed(7);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::Value());
    Random::Seed(7);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Value(), first[i]);
    bool sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer Range leaves out its upper end while RangeInclusive can return it. Over 2000
        // even draws, never seeing a 3 is practically impossible.
        int r = Random::Range(0, 3);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 3);
        int ri = Random::RangeInclusive(0, 3);
        EXPECT_LE(ri, 3);
        sawMax |= ri == 3;
        EXPECT_LE(Random::InsideUnitCircle().Length(), 1.0f + 1e-5f);
        EXPECT_LE(Random::InsideUnitSphere().Length(), 1.0f + 1e-5f);
        EXPECT_NEAR(Random::OnUnitSphere().Length(), 1.0f, 1e-4f);
        float f = Random::Range(-2.0f, 5.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 5.0f);
    }
    EXPECT_TRUE(sawMax);
}

}  // namespace

// The exact sweep of an upright capsule against a box: known answers, and Bullet's own convex cast
// and distance as the referee over many placed cases.
#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "engine/physics/CapsuleBoxSweep.h"

using namespace eng;

namespace brakk::test {
namespace {

btVector3 Bt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 Eng(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// A box as the physics world builds it from its full half extents: the core is what is left
// inside the margin.
RoundedBox Box(const Vec3& center, const Vec3& half, const Quat& rotation = Quat::Identity(), float margin = 0.04f) {
    // A half extent of 0.5 with margin 0.04 leaves a core of 0.46. The faces stay at 0.5, but
    // edges and corners are rounded by the margin, so cases that need a sharp edge or corner for
    // an exact answer pass margin 0.
    return {center, rotation, half - Vec3{margin, margin, margin}, margin};
}

// One sweep with its known answer. The fraction is the part of the path covered at the touch, the
// normal points from the box toward the capsule, and the point lies on the box. These last three
// count only when the answer is Hit.
struct Known {
    const char* what;
    UprightCapsule capsule;
    Vec3 path;
    RoundedBox box;
    BoxSweep answer;
    float fraction;
    Vec3 normal, point;
};

// A capsule that starts inside the box is a hit at fraction 0 only if the path leads further in.
// Rising out or walking along the face is a miss, so a capsule slightly sunk into the floor can
// still get away.
TEST(CapsuleBoxSweep, MeetsBoxesWhereGeometrySaysItDoes) {
    const float root2 = std::sqrt(2.0f);
    // A capsule is its centre, half the length of its inner segment, and its radius. Falling from
    // y = 2 its lowest point is 2 - 0.5 - 0.5 = 1 above the slab, half of a path of 2. Against the
    // overtopped wall the segment starts at 2.9 and the core ends at 2.96, so the touch is at
    // 2.93. Passing the wall's end 0.49 to the side, it touches when sqrt(0.25 - 0.49 * 0.49) =
    // 0.0995 short of the edge.
    const Known cases[] = {
        {"falls onto a slab", {{3, 2, 4}, 0.5f, 0.5f}, {0, -2, 0}, Box({0, -0.5f, 0}, {100, 0.5f, 100}),
         BoxSweep::Hit, 0.5f, {0, 1, 0}, {3, 0, 4}},
        {"falls onto the huge slab far out", {{1790, 1.2f, -1790}, 0.5f, 0.5f}, {0, -0.4f, 0},
         Box({0, -0.5f, 0}, {2000, 0.5f, 2000}), BoxSweep::Hit, 0.5f, {0, 1, 0}, {1790, 0, -1790}},
        {"walks into a wall", {{0, 1, 0}, 0.5f, 0.5f}, {10, 0, 0}, Box({5, 1, 0}, {0.5f, 2, 2}), BoxSweep::Hit,
         0.4f, {-1, 0, 0}, {4.5f, 1, 0}},
        {"walks into a wall it overtops: the touch is midway along the stretch they share",
         {{0, 3.4f, 0}, 0.5f, 0.5f}, {10, 0, 0}, Box({5, 1, 0}, {0.5f, 2, 2}), BoxSweep::Hit, 0.4f, {-1, 0, 0},
         {4.5f, 2.93f, 0}},
        {"walks onto the vertical edge of a box turned 45 degrees", {{-5, 0, 0}, 0.5f, 0.5f}, {10, 0, 0},
         Box({0, 0, 0}, {1, 1, 1}, Quat::Euler(0, 45, 0), 0), BoxSweep::Hit, (5 - root2 - 0.5f) / 10,
         {-1, 0, 0}, {-root2, 0, 0}},
        {"comes down on a corner with its lower cap", {{2, 2.5f, 2}, 0.5f, 0.5f}, {-1, -1, -1},
         Box({0, 0, 0}, {1, 1, 1}, Quat::Identity(), 0), BoxSweep::Hit, 1 - 0.5f / std::sqrt(3.0f),
         Vec3{1, 1, 1}.Normalized(), {1, 1, 1}},
        {"slides past a wall a hair outside its radius", {{0, 1, -2.501f}, 0.5f, 0.5f}, {10, 0, 0},
         Box({5, 1, 0}, {4, 2, 2}), BoxSweep::Miss, 0, {}, {}},
        {"clips the end of a wall it passes a hair too close", {{0, 1, -2.49f}, 0.5f, 0.5f}, {10, 0, 0},
         Box({5, 1, 0}, {4, 2, 2}, Quat::Identity(), 0), BoxSweep::Hit, (1 - std::sqrt(0.25f - 0.49f * 0.49f)) / 10,
         {-std::sqrt(0.25f - 0.49f * 0.49f), 0, -0.49f}, {1, 1, -2}},
        {"glides along the slab a skin above it", {{0, 1.08f, 0}, 0.5f, 0.5f}, {5, 0, 3},
         Box({0, -0.5f, 0}, {100, 0.5f, 100}), BoxSweep::Miss, 0, {}, {}},
        {"stands sunk into the slab and pushes down", {{0, 0.95f, 0}, 0.5f, 0.5f}, {0, -1, 0},
         Box({0, -0.5f, 0}, {100, 0.5f, 100}), BoxSweep::Hit, 0, {0, 1, 0}, {0, 0, 0}},
        {"stands sunk into the slab and rises out", {{0, 0.95f, 0}, 0.5f, 0.5f}, {0, 1, 0},
         Box({0, -0.5f, 0}, {100, 0.5f, 100}), BoxSweep::Miss, 0, {}, {}},
        {"stands sunk into the slab and walks along it", {{0, 0.95f, 0}, 0.5f, 0.5f}, {1, 0, 0},
         Box({0, -0.5f, 0}, {100, 0.5f, 100}), BoxSweep::Miss, 0, {}, {}},
        {"starts deep inside a block: out through the nearest face", {{0.8f, 0, 0}, 0.5f, 0.5f}, {-1, 0, 0},
         Box({0, 0, 0}, {1, 3, 3}), BoxSweep::Hit, 0, {1, 0, 0}, {1, 0, 0}},
        {"drops onto a plank lying on its side (its x axis upright)", {{0, 3, 0}, 0.5f, 0.5f}, {0, -2, 0},
         Box({0, 0, 0}, {0.5f, 2, 1}, Quat::Euler(0, 0, 90)), BoxSweep::Hit, 0.75f, {0, 1, 0}, {0, 0.5f, 0}},
        {"meets a ramp tilted 30 degrees: not for this sweep", {{0, 3, 0}, 0.5f, 0.5f}, {0, -2, 0},
         Box({0, 0, 0}, {2, 0.5f, 2}, Quat::Euler(30, 0, 0)), BoxSweep::Tilted, 0, {}, {}},
        {"moves away from a box behind it", {{-3, 1, 0}, 0.5f, 0.5f}, {-5, 0, 0}, Box({0, 1, 0}, {1, 1, 1}),
         BoxSweep::Miss, 0, {}, {}},
        {"stops short of a box farther than its path", {{-9, 1, 0}, 0.5f, 0.5f}, {5, 0, 0},
         Box({0, 1, 0}, {1, 1, 1}), BoxSweep::Miss, 0, {}, {}},
    };
    for (const Known& k : cases) {
        SCOPED_TRACE(k.what);
        BoxSweepHit hit;
        const BoxSweep answer = SweepCapsuleAgainstBox(k.capsule, k.path, k.box, hit);
        ASSERT_EQ(answer, k.answer);
        // Nothing is asked of the hit after a miss or a tilted box.
        if (answer != BoxSweep::Hit) continue;
        EXPECT_NEAR(hit.fraction, k.fraction, 1e-5f);
        // The table may give a normal of any length: the one at the wall's end is 0.5 long.
        EXPECT_NEAR(Vec3::Distance(hit.normal, k.normal.Normalized()), 0, 1e-3f);
        EXPECT_NEAR(Vec3::Distance(hit.point, k.point), 0, 2e-3f);
    }
}

// Bullet's pieces, built as the physics world builds them.
struct BulletPair {
    btCapsuleShape capsule;
    btBoxShape box;
    btTransform boxPose;

    // Bullet's capsule height is the distance between the centres of its two caps, without the
    // radius, hence twice the half segment.
    BulletPair(const UprightCapsule& c, const Vec3& half, float margin, const Vec3& center, const Quat& rotation)
        : capsule(c.radius, 2 * c.halfSegment), box(Bt(half)) {
        // Bullet takes the margin out of the box's half extents and keeps the outer size, the same
        // split as Box makes above.
        box.setMargin(margin);
        boxPose = btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), Bt(center));
    }
    // Bullet's plain capsule stands along y, so no rotation means upright.
    btTransform At(const Vec3& p) const { return btTransform(btQuaternion::getIdentity(), Bt(p)); }
    // Signed distance between the capsule at p and the box (negative when they overlap).
    float Distance(const Vec3& p) {
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver epa;
        // GJK alone measures shapes that are apart; the penetration solver supplies the depth when
        // they overlap, which is what makes the distance signed.
        btGjkPairDetector gjk(&capsule, &box, &simplex, &epa);
        btGjkPairDetector::ClosestPointInput in;
        in.m_transformA = At(p);
        in.m_transformB = boxPose;
        btPointCollector out;
        gjk.getClosestPoints(in, out, nullptr);
        return out.m_distance;
    }
    // Bullet's convex cast, as the world's sweep runs it.
    bool Cast(const Vec3& from, const Vec3& path, float& fraction, Vec3& normal) {
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver epa;
        btContinuousConvexCollision cast(&capsule, &box, &simplex, &epa);
        btConvexCast::CastResult r;
        // The box has the same pose at both ends, so only the capsule moves. A normal of almost no
        // length could not be normalized and counts as no touch. The outputs are written only when
        // the result is true.
        if (!cast.calcTimeOfImpact(At(from), At(from + path), boxPose, boxPose, r) || r.m_normal.length2() <= 1e-4f)
            return false;
        fraction = r.m_fraction;
        normal = Eng(r.m_normal.normalized());
        return true;
    }
};

TEST(CapsuleBoxSweep, AgreesWithBulletsConvexCastOverManyPlacedCases) {
    // The seed is fixed so that a failing case can be run again and found by its number.
    std::mt19937 random(1234);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    const Quat turns[] = {Quat::Identity(), Quat::Euler(90, 0, 0), Quat::Euler(0, 0, 90)};
    int hits = 0, misses = 0, grazes = 0;
    for (int i = 0; i < 600; ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const Vec3 half{uniform(0.2f, 3), uniform(0.2f, 3), uniform(0.2f, 3)};
        // At most a fifth of the thinnest half extent. These start at 0.2, so the margin here
        // comes to 0.04; the limit would begin to matter with thinner boxes.
        const float margin = std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.2f);
        const Vec3 center{uniform(-2, 2), uniform(-2, 2), uniform(-2, 2)};
        // The quarter turn lays the box on another of its sides and the turn about y then spins
        // it. One of its axes stays upright either way, so none of these boxes may come back as
        // Tilted.
        const Quat rotation = Quat::Euler(0, uniform(0, 360), 0) * turns[i % 3];
        // The half segment may be close to 0, which makes the capsule nearly a sphere. Values
        // inside braces are drawn from left to right, so the order of the random numbers is fixed.
        UprightCapsule capsule{{uniform(-7, 7), uniform(-7, 7), uniform(-7, 7)}, uniform(0, 0.8f),
                               uniform(0.2f, 0.6f)};
        BulletPair bullet(capsule, half, margin, center, rotation);
        if (bullet.Distance(capsule.center) < 0.01f) continue;  // starts touching: the table covers it
        const Vec3 aim = center + Vec3{uniform(-3, 3), uniform(-3, 3), uniform(-3, 3)};
        // Aims near the box but covers only 0.3 to 1.5 of the way, so some paths end short of it
        // and others run on past.
        const Vec3 path = (aim - capsule.center) * uniform(0.3f, 1.5f);

        BoxSweepHit hit;
        const BoxSweep exact = SweepCapsuleAgainstBox(capsule, path, Box(center, half, rotation, margin), hit);
        ASSERT_NE(exact, BoxSweep::Tilted);
        float fraction = 0;
        Vec3 normal;
        const bool cast = bullet.Cast(capsule.center, path, fraction, normal);
        const float length = path.Length();
        if (exact == BoxSweep::Hit) {
            // Exactly touching where it says, by Bullet's own measure.
            EXPECT_NEAR(bullet.Distance(capsule.center + path * hit.fraction), 0, 5e-4f);
            // The cosine of the angle at which the path meets the face: 1 is head-on, near 0 is a
            // glancing touch.
            const float facing = -Vec3::Dot(hit.normal, path) / length;
            if (!cast) {
                // Bullet loses only the glancing touches.
                EXPECT_LT(facing, 0.1f);
                ++grazes;
                continue;
            }
            // Bullet stops a millimetre short, measured along the normal.
            EXPECT_LE(fraction, hit.fraction + 1e-5f);
            // The gap between the two fractions is measured along the path, and facing turns it
            // into a distance along the normal. A gap of 0.01 at facing 0.1 is just 0.001 of
            // clearance.
            EXPECT_LE((hit.fraction - fraction) * length * facing, 1.2e-3f);
            // In a glancing touch the last millimetre can shift the place of contact, so the
            // normals are compared only for firmer hits.
            if (facing > 0.1f) {
                EXPECT_GT(Vec3::Dot(normal, hit.normal), 0.99f);
            }
            ++hits;
        } else {
            // Bullet counts a pass within its millimetre as a touch.
            if (cast) {
                EXPECT_LT(bullet.Distance(capsule.center + path * fraction), 1.2e-3f);
            }
            ++misses;
        }
    }
    // The cases cover both answers and few glancing ones.
    EXPECT_GT(hits, 100);
    EXPECT_GT(misses, 100);
    EXPECT_LT(grazes, 30);
}

}  // namespace
}  // namespace brakk::test

#pragma once
// Where an upright capsule moving in a straight line first touches a box, worked out exactly.
// The box has the rounded edges Bullet gives it (a sharp core grown by its margin), so the answer
// is the one Bullet's general convex cast approaches in small steps, at a small part of its cost.
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace eng {

struct RoundedBox {
    Vec3 center;
    Quat rotation;
    Vec3 core;            // half extents of the sharp core
    float rounding = 0;   // added all round: the edges' radius
};

struct UprightCapsule {
    Vec3 center;
    float halfSegment = 0;  // half the length of the axis between the caps' centres
    float radius = 0;
};

struct BoxSweepHit {
    float fraction = 0;  // of the path at the first touch; 0 when it starts touching or inside
    Vec3 normal;         // out of the box, toward the capsule
    Vec3 point;          // on the box's surface
};

enum class BoxSweep { Miss, Hit, Tilted };

// Sweeps the capsule along path. A touch the capsule starts in counts only when the path leads
// further in. Tilted: none of the box's axes is upright, so the capsule's axis crosses it at an
// angle this answer does not cover.
BoxSweep SweepCapsuleAgainstBox(const UprightCapsule& capsule, const Vec3& path, const RoundedBox& box,
                                BoxSweepHit& hit);

}  // namespace eng

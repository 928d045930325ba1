/*
 * Carries out the Vec3 operations that need special cases: projection, angles, turning, stepping
 * and damping. Near-zero lengths are caught before a division, and cosines are clamped before
 * acos, since rounding can push them past 1. Angles are in degrees except in RotateTowards, which
 * takes radians and builds on Angle and Slerp.
 */
#include "engine/math/Vec.h"

#include <algorithm>

#include "engine/math/MathUtil.h"

namespace eng {

Vec3 Vec3::LerpClamped(const Vec3& a, const Vec3& b, float t) { return Lerp(a, b, math::Clamp01(t)); }

// Dividing by the squared length lets onNormal have any length. A zero one gives zero, so
// ProjectOnPlane then returns v unchanged.
Vec3 Vec3::Project(const Vec3& v, const Vec3& onNormal) {
    float sq = onNormal.SqrLength();
    if (sq < 1e-12f) return Zero();
    return onNormal * (Dot(v, onNormal) / sq);
}

Vec3 Vec3::ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) { return v - Project(v, planeNormal); }

// normal must be unit length: (1, -1, 0) off (0, 1, 0) gives (1, 1, 0), while a longer normal
// would overshoot.
Vec3 Vec3::Reflect(const Vec3& v, const Vec3& normal) { return v - normal * (2.0f * Dot(v, normal)); }

float Vec3::Angle(const Vec3& from, const Vec3& to) {
    float denom = std::sqrt(from.SqrLength() * to.SqrLength());
    if (denom < 1e-15f) return 0.0f;
    float c = math::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * math::kRad2Deg;
}

float Vec3::SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float a = Angle(from, to);
    // Only the sign counts, so axis needs no unit length; zero counts as positive.
    float s = Dot(axis, Cross(from, to));
    return s < 0 ? -a : a;
}

Vec3 Vec3::MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = d.Length();
    // Returning target itself prevents overshoot and lands on it exactly.
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

Vec3 Vec3::Slerp(const Vec3& a, const Vec3& b, float t) {
    t = math::Clamp01(t);
    float la = a.Length(), lb = b.Length();
    if (la < 1e-9f || lb < 1e-9f) return Lerp(a, b, t);
    Vec3 na = a / la, nb = b / lb;
    float c = math::Clamp(Dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(c) * t;
    // The part of nb at right angles to na; the two span the plane of the turn.
    Vec3 rel = nb - na * c;
    if (rel.SqrLength() < 1e-12f) {
        if (c > 0) return Lerp(a, b, t);
        // Opposite directions: turn about any axis at right angles to a.
        Vec3 axis = Cross(na, std::fabs(na.x) < 0.9f ? Right() : Up()).Normalized();
        rel = axis;
    } else {
        rel = rel.Normalized();
    }
    // (2, 0, 0) to (0, 4, 0) at t = 0.5 turns 45 degrees and ends 3 long.
    Vec3 dir = na * std::cos(theta) + rel * std::sin(theta);
    return dir * math::LerpUnclamped(la, lb, t);
}

Vec3 Vec3::RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxLengthDelta) {
    float lc = current.Length(), lt = target.Length();
    float angle = Angle(current, target) * math::kDeg2Rad;
    float newLen = math::MoveTowards(lc, lt, maxLengthDelta);
    if (angle < 1e-6f || lc < 1e-9f || lt < 1e-9f) {
        // The direction comes from target, or from current when target is zero, so a vector can
        // shrink to nothing along its own line.
        Vec3 dir = lt > 1e-9f ? target / lt : (lc > 1e-9f ? current / lc : Zero());
        return dir * newLen;
    }
    float t = std::min(1.0f, maxRadians / angle);
    return Slerp(current / lc, target / lt, t).Normalized() * newLen;
}

Vec3 Vec3::SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
    // maxSpeed is applied to each axis by itself, not to the length of the whole velocity.
    return {math::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
            math::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
            math::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

Vec3 Vec3::ClampLength(const Vec3& v, float maxLength) {
    float sq = v.SqrLength();
    if (sq > maxLength * maxLength) return v * (maxLength / std::sqrt(sq));
    return v;
}

Vec3 Vec3::Min(const Vec3& a, const Vec3& b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 Vec3::Max(const Vec3& a, const Vec3& b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

}  // namespace eng

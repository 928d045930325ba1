/*
 * Builds rotations from angles, axes and directions, blends between them and reads them back as
 * Euler angles. Angles come in and go out in degrees, while the trigonometry works on half angles
 * in radians. A quaternion and its negative are the same rotation, so blending and measuring both
 * take the nearer sign.
 */
#include "engine/math/Quat.h"

#include "engine/math/MathUtil.h"
#include "engine/math/Mat4.h"

namespace eng {

// The axis may have any length: Normalized makes it unit, or zero when too short, which then gives
// the identity. 90 degrees about up has h = 45 degrees, so (0, 0.707, 0, 0.707).
Quat Quat::AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = axis.Normalized();
    if (n.SqrLength() < 1e-12f) return Identity();
    float h = degrees * math::kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(const Vec3& d) {
    // The turns about y, then x, then z (AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z,
    // forward)) multiplied out, since animation asks this for every animated part every frame.
    float k = math::kDeg2Rad * 0.5f;
    float sx = std::sin(d.x * k), cx = std::cos(d.x * k);
    float sy = std::sin(d.y * k), cy = std::cos(d.y * k);
    float sz = std::sin(d.z * k), cz = std::cos(d.z * k);
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

bool Quat::IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w); }

// Needs three unit vectors at right angles. Each case takes the root for a component that is
// surely large, so the divisor s, four times that component, stays well away from zero. A half
// turn about y has trace -1 and m11 = 1: s = 4, giving y = 1 and w = 0.
static Quat FromBasis(const Vec3& right, const Vec3& up, const Vec3& fwd) {
    // Columns of the rotation matrix are right, up, forward.
    float m00 = right.x, m01 = up.x, m02 = fwd.x;
    float m10 = right.y, m11 = up.y, m12 = fwd.y;
    float m20 = right.z, m21 = up.z, m22 = fwd.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() < 1e-12f) return Identity();
    Vec3 r = Vec3::Cross(up, f);
    // A zero up ends here too.
    if (r.SqrLength() < 1e-12f) {
        // Forward parallel to up: pick any right at right angles to forward.
        r = Vec3::Cross(std::fabs(f.z) < 0.9f ? Vec3::Forward() : Vec3::Right(), f);
    }
    r = r.Normalized();
    Vec3 u = Vec3::Cross(f, r);
    return FromBasis(r, u, f);
}

// (cross, 1 + dot) points along the half-angle quaternion, so normalising it is enough: +x to +y
// gives (0, 0, 1, 1), a quarter turn about z. A zero input leaves (0, 0, 0, 1), the identity.
Quat Quat::FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    float d = Vec3::Dot(a, b);
    if (d > 1.0f - 1e-6f) return Identity();
    // For opposite directions cross and 1 + d both shrink to zero and name no axis, so take a half
    // turn about any perpendicular one.
    if (d < -1.0f + 1e-6f) {
        Vec3 axis = Vec3::Cross(std::fabs(a.x) < 0.9f ? Vec3::Right() : Vec3::Up(), a).Normalized();
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::Cross(a, b);
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::Lerp(const Quat& a, const Quat& b, float t) {
    t = math::Clamp01(t);
    float s = Dot(a, b) < 0 ? -1.0f : 1.0f;
    return Quat{a.x + (b.x * s - a.x) * t, a.y + (b.y * s - a.y) * t, a.z + (b.z * s - a.z) * t,
                a.w + (b.w * s - a.w) * t}
        .Normalized();
}

Quat Quat::Slerp(const Quat& a, const Quat& b0, float t) {
    t = math::Clamp01(t);
    Quat b = b0;
    float c = Dot(a, b);
    if (c < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        c = -c;
    }
    // sin(theta) nears zero here and the division below would lose precision.
    if (c > 0.9995f) return Lerp(a, b, t);
    float theta = std::acos(c);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

float Quat::Angle(const Quat& a, const Quat& b) {
    // Rounding can push the dot past 1, where acos gives NaN.
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * math::kRad2Deg;
}

// The allowed share of the angle becomes Slerp's t: 30 of 90 degrees gives 1/3. The early return
// also keeps a zero angle out of the division.
Quat Quat::RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-4f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

static float Wrap360(float deg) {
    float r = math::Repeat(deg, 360.0f);
    return r >= 360.0f ? 0.0f : r;
}

// Undoes Euler through the matrix, whose row 1, column 2 is -sin(x). Pitch comes out within 90
// degrees of level, so (120, 0, 0) returns as the equal rotation (60, 180, 180).
Vec3 Quat::EulerAngles() const {
    Mat4 r = Mat4::Rotate(Normalized());
    float m12 = r.At(1, 2);
    float ex, ey, ez;
    if (std::fabs(m12) < 0.99999f) {
        ex = std::asin(-m12);
        ey = std::atan2(r.At(0, 2), r.At(2, 2));
        ez = std::atan2(r.At(1, 0), r.At(1, 1));
    } else {
        // Looking straight up or down: fold roll into yaw.
        ex = m12 < 0 ? math::kPi * 0.5f : -math::kPi * 0.5f;
        ey = std::atan2(-r.At(2, 0), r.At(0, 0));
        ez = 0;
    }
    return {Wrap360(ex * math::kRad2Deg), Wrap360(ey * math::kRad2Deg), Wrap360(ez * math::kRad2Deg)};
}

}  // namespace eng

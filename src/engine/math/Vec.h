/*
 * Gives the engine its vector arithmetic as plain floats that start at zero. The operators work
 * component by component and check nothing, while the Normalized methods turn a too short vector
 * into zero, which callers can test for. Short operations are written out here, many of them
 * usable in constant expressions; the Vec3 ones with special cases are defined in Vec.cpp and
 * build on these.
 */
#pragma once
// Small value types for space: 2-, 3- and 4-vectors. Left-handed, +y up, +z forward.
#include <cmath>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Does not check for zero: test the length first, as Normalized does.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison with no tolerance: values that differ in the last bit are unequal, and NaN
    // never equals itself.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the root; compare it with a squared limit, so 1e-12 stands for a length of 1e-6.
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const { float l = Length(); return l > 1e-5f ? *this / l : Vec2{}; }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t is not clamped, unlike in math::Lerp: t = 2 runs on past b by the whole distance again.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

// Serves as a point, a direction or a triple of Euler degrees; nothing in the type tells them
// apart, so the caller must.
struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    // Any index other than 0 and 1 means z, so loops that step past the last axis wrap with % 3.
    // Returning a reference lets them write one axis, as in slab[i] += r.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    // At 1e-5 or shorter the result is exactly zero instead of NaN, so a test such as SqrLength()
    // == 0 finds the case.
    Vec3 Normalized() const { float l = Length(); return l > 1e-5f ? *this / l : Vec3{}; }
    // One NaN or infinity spreads through later arithmetic, so CharacterController::Move refuses
    // such an offset.
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    static constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order sets the sign: Cross(Up(), Forward()) is Right(), and swapped it is Left().
    // Parallel vectors give zero, which Quat::LookRotation checks for.
    static constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 Scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vec3& a, const Vec3& b) { return (a - b).Length(); }
    // Takes t as it is; LerpClamped limits it to 0..1 first.
    static constexpr Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
    static Vec3 LerpClamped(const Vec3& a, const Vec3& b, float t);
    static Vec3 Project(const Vec3& v, const Vec3& onNormal);
    static Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
    static Vec3 Reflect(const Vec3& v, const Vec3& normal);
    // Unsigned angle in degrees.
    static float Angle(const Vec3& from, const Vec3& to);
    // Angle in degrees, signed by the turn about axis.
    static float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
    static Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
    // Rotates direction current toward target by at most maxRadians and changes its
    // length by at most maxLengthDelta.
    static Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxLengthDelta);
    // Spherical interpolation of directions, lengths interpolated linearly.
    static Vec3 Slerp(const Vec3& a, const Vec3& b, float t);
    // velocity goes by reference and belongs to the caller, who keeps one for each damped value
    // between calls. The default maxSpeed sets no limit.
    static Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                           float maxSpeed = INFINITY);
    static Vec3 ClampLength(const Vec3& v, float maxLength);
    // Works on each component, so the result may be neither input: (1, 5, 0) and (2, 3, 0) give
    // (1, 3, 0).
    static Vec3 Min(const Vec3& a, const Vec3& b);
    static Vec3 Max(const Vec3& a, const Vec3& b);

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
};
constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }

// w starts at 0 here, whereas a default Quat has w = 1.
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vec4() = default;
    constexpr Vec4(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}
    constexpr Vec4(const Vec3& v, float aw) : x(v.x), y(v.y), z(v.z), w(aw) {}
    constexpr Vec4 operator+(const Vec4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vec4 operator-(const Vec4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr bool operator==(const Vec4&) const = default;
    // Drops w without dividing by it.
    constexpr Vec3 Xyz() const { return {x, y, z}; }
    static constexpr float Dot(const Vec4& a, const Vec4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
};

}  // namespace eng

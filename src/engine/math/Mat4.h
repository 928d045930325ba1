#pragma once
// 4x4 matrices, column-major (m[column][row]) as OpenGL takes them; vectors are columns.
#include "engine/math/Quat.h"

namespace eng {

struct Mat4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Mat4 Identity() { return {}; }
    static Mat4 Translate(const Vec3& t);
    static Mat4 Scale(const Vec3& s);
    static Mat4 Rotate(const Quat& q);
    static Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s);
    // Projections for a left-handed view space (+z into the screen) to GL clip space.
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
    static Mat4 Orthographic(float halfHeight, float aspect, float nearClip, float farClip);
    static Mat4 OrthographicOffCenter(float left, float right, float bottom, float top, float nearClip, float farClip);

    float& At(int row, int col) { return m[col][row]; }
    float At(int row, int col) const { return m[col][row]; }
    const float* Data() const { return &m[0][0]; }

    bool operator==(const Mat4&) const = default;
    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(const Vec4& v) const;
    Vec3 MultiplyPoint(const Vec3& p) const;          // with the perspective divide
    Vec3 MultiplyPoint3x4(const Vec3& p) const;       // affine only
    Vec3 MultiplyVector(const Vec3& v) const;
    Mat4 Inverse() const;
    Mat4 Transposed() const;
};

}  // namespace eng

#pragma once
// The maths of one view: where it is, how it projects, and its pixel rectangle on the target.
// Screen points are pixels from the bottom-left corner of the target; their z is the
// distance in front of the camera along its forward axis, in metres.
#include <array>

#include "engine/math/Geometry.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"

namespace eng {

struct Plane {
    Vec3 normal;  // points into the kept half-space
    float distance = 0;
    float SignedDistance(const Vec3& p) const { return Vec3::Dot(normal, p) + distance; }
};

struct Frustum {
    std::array<Plane, 6> planes;
    static Frustum FromMatrix(const Mat4& viewProjection);
    bool Intersects(const Bounds& b) const;
};

struct CameraView {
    Vec3 position;
    Quat rotation;
    bool orthographic = false;
    float fieldOfView = 60.0f;       // vertical, degrees
    float orthographicSize = 5.0f;   // half the view height
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Rect pixelRect{0, 0, 1280, 720};

    float aspect() const { return pixelRect.height > 0 ? pixelRect.width / pixelRect.height : 1.0f; }
    Vec3 forward() const { return rotation * Vec3::Forward(); }
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }
    Frustum frustum() const { return Frustum::FromMatrix(ViewProjection()); }

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    // Viewport points run 0..1 across the camera's own rectangle.
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const Vec2& screen) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;
};

}  // namespace eng

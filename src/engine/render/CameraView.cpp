/*
 * Does the projection maths of a view and tests boxes against what it sees. Points go from world
 * to camera space to viewport to screen, and the reverse functions undo those steps, with z kept
 * as the forward distance rather than a depth-buffer value. The screen functions only shift and
 * scale by pixelRect and leave the rest to the viewport ones.
 */
#include "engine/render/CameraView.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace eng {

Frustum Frustum::FromMatrix(const Mat4& m) {
    // Rows of the clip transform: each plane is row 4 plus or minus row 1..3.
    auto row = [&](int r) { return Vec4{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A clip-space point is inside when x, y and z lie between -w and w, so w + x >= 0 gives the
    // left plane and w - x >= 0 the right.
    Vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    Frustum f;
    for (int i = 0; i < 6; ++i) {
        Vec3 n = raw[i].Xyz();
        float len = n.Length();
        if (len < 1e-12f) len = 1;
        f.planes[i] = {n / len, raw[i].w / len};
    }
    return f;
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const auto& p : planes) {
        // How far the box reaches along the plane normal. Normal (1, 0, 0) with extents (1, 2, 3)
        // gives 1, so a centre at -1.5 is wholly outside. A box beyond a corner may still pass.
        float reach = std::fabs(p.normal.x) * b.extents.x + std::fabs(p.normal.y) * b.extents.y +
                      std::fabs(p.normal.z) * b.extents.z;
        if (p.SignedDistance(b.center) < -reach) return false;
    }
    return true;
}

Mat4 CameraView::ViewMatrix() const {
    return Mat4::Rotate(rotation.Inverse()) * Mat4::Translate(-position);
}

Mat4 CameraView::ProjectionMatrix() const {
    if (orthographic) return Mat4::Orthographic(orthographicSize, aspect(), nearClip, farClip);
    return Mat4::Perspective(fieldOfView, aspect(), nearClip, farClip);
}

Vec3 CameraView::WorldToViewportPoint(const Vec3& world) const {
    Vec3 local = rotation.Inverse() * (world - position);
    Vec4 clip = ProjectionMatrix() * Vec4(local, 1.0f);
    // Stops a division by zero for a perspective point level with the camera.
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, local.z};
}

Vec3 CameraView::WorldToScreenPoint(const Vec3& world) const {
    Vec3 v = WorldToViewportPoint(world);
    return {pixelRect.x + v.x * pixelRect.width, pixelRect.y + v.y * pixelRect.height, v.z};
}

Vec3 CameraView::ViewportToWorldPoint(const Vec3& vp) const {
    float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
    Vec3 local;
    if (orthographic) {
        local = {nx * orthographicSize * aspect(), ny * orthographicSize, vp.z};
    } else {
        float t = std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
        // At 90 degrees t is 1, so the top edge (vp.y of 1) at z 10 lies 10 above the axis.
        local = {nx * t * aspect() * vp.z, ny * t * vp.z, vp.z};
    }
    return position + rotation * local;
}

Vec3 CameraView::ScreenToWorldPoint(const Vec3& s) const {
    float w = pixelRect.width > 0 ? pixelRect.width : 1, h = pixelRect.height > 0 ? pixelRect.height : 1;
    return ViewportToWorldPoint({(s.x - pixelRect.x) / w, (s.y - pixelRect.y) / h, s.z});
}

Ray CameraView::ViewportPointToRay(const Vec2& vp) const {
    Vec3 nearPoint = ViewportToWorldPoint({vp.x, vp.y, nearClip});
    if (orthographic) return Ray(nearPoint, forward());
    // Perspective rays fan out from the camera position, while orthographic ones all run along
    // forward.
    return Ray(nearPoint, nearPoint - position);
}

Ray CameraView::ScreenPointToRay(const Vec2& s) const {
    float w = pixelRect.width > 0 ? pixelRect.width : 1, h = pixelRect.height > 0 ? pixelRect.height : 1;
    return ViewportPointToRay({(s.x - pixelRect.x) / w, (s.y - pixelRect.y) / h});
}

}  // namespace eng

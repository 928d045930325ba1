/*
 * Turns a camera's settings into what the renderer needs. Enabling and disabling keep the render
 * system's list up to date, and main() and allCameras() both read that list. view() gathers
 * position, lens and pixel rectangle into a CameraView, built afresh on each call, so a changed
 * setting shows at the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/render/RenderSystem.h"

namespace eng {

BRAKK_COMPONENT(Camera, Component);

void Camera::OnEnable() {
    if (auto* rs = System<RenderSystem>()) rs->Register(*this);
}

void Camera::OnDisable() {
    if (auto* rs = System<RenderSystem>()) rs->Unregister(*this);
}

Camera* Camera::main() {
    Camera* best = nullptr;
    // On equal depth the later camera in the list wins, because of the >=.
    for (Camera* c : allCameras())
        if (!c->target_ && (!best || c->depth >= best->depth)) best = c;
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    auto* rs = System<RenderSystem>();
    return rs ? rs->cameras() : std::vector<Camera*>{};
}

void Camera::SetLayerCullDistances(const std::vector<float>& distances) {
    // All 32 layers are reset first, so {50, -3} gives 50 for layer 0 and 0 for the rest.
    layerCullDistances.assign(32, 0.0f);
    for (size_t i = 0; i < distances.size() && i < 32; ++i) layerCullDistances[i] = std::max(0.0f, distances[i]);
}

float Camera::LayerCullDistance(int layer) const {
    if (layer < 0 || layer >= int(layerCullDistances.size())) return 0.0f;
    return layerCullDistances[layer];
}

Rect Camera::pixelRect() const {
    float w, h;
    if (target_) {
        w = float(target_->width());
        h = float(target_->height());
    } else {
        auto* rs = System<RenderSystem>();
        w = rs ? float(rs->screenWidth()) : 1280.0f;
        h = rs ? float(rs->screenHeight()) : 720.0f;
    }
    // Clamps both corners, not the size: x -0.25 with width 1 runs from 0 to 0.75, which is 960 of
    // 1280 pixels.
    float x0 = math::Clamp01(rect.x), y0 = math::Clamp01(rect.y);
    float x1 = math::Clamp01(rect.x + rect.z), y1 = math::Clamp01(rect.y + rect.w);
    return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

CameraView Camera::view() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.orthographic = orthographic;
    v.fieldOfView = fieldOfView;
    v.orthographicSize = orthographicSize;
    // Keeps near above zero and far beyond near, since a projection cannot be built from equal
    // planes.
    v.nearClip = std::max(1e-4f, nearClipPlane);
    v.farClip = std::max(v.nearClip + 1e-3f, farClipPlane);
    v.pixelRect = pixelRect();
    return v;
}

void Camera::CopyFrom(const Camera& o) {
    rect = o.rect;
    renderingPath = o.renderingPath;
    fieldOfView = o.fieldOfView;
    nearClipPlane = o.nearClipPlane;
    farClipPlane = o.farClipPlane;
}

}  // namespace eng

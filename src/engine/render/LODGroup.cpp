/*
 * Picks the level a camera shows by comparing the object's share of the screen height with each
 * level's threshold. RecalculateBounds stores the centre and size with the object's scale taken
 * out, and ActiveLevel puts the current scale back for each view, so moving or scaling the object
 * needs no new fit. While enabled, the group is registered with the RenderSystem.
 */
#include "engine/render/LODGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/render/RenderSystem.h"

namespace eng {

BRAKK_COMPONENT(LODGroup, Component);

void LODGroup::OnEnable() {
    if (auto* rs = System<RenderSystem>()) rs->Register(*this);
}

void LODGroup::OnDisable() {
    if (auto* rs = System<RenderSystem>()) rs->Unregister(*this);
}

void LODGroup::RecalculateBounds() {
    bool any = false;
    Bounds all;
    for (const auto& level : levels)
        for (const auto& r : level.renderers)
            if (MeshRenderer* mr = r.Get()) {
                if (!any)
                    all = mr->bounds();
                else
                    all.Encapsulate(mr->bounds());
                any = true;
            }
    if (!any) return;
    localReferencePoint = transform().InverseTransformPoint(all.center);
    Vec3 s = all.Size();
    Vec3 scale = transform().lossyScale();
    // The floor keeps the division below finite for an object scaled to zero.
    float maxScale = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z), 1e-6f});
    size = std::max({s.x, s.y, s.z}) / maxScale;
}

int LODGroup::ActiveLevel(const CameraView& view, float lodBias) const {
    if (levels.empty()) return -1;
    Vec3 centre = transform().TransformPoint(localReferencePoint);
    Vec3 scale = transform().lossyScale();
    float worldSize = size * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    float relative;
    if (view.orthographic) {
        relative = worldSize / std::max(1e-4f, view.orthographicSize * 2.0f);
    } else {
        float distance = Vec3::Distance(centre, view.position);
        float halfTan = std::tan(view.fieldOfView * 0.5f * math::kDeg2Rad);
        // Size 2 at distance 10 with a 60 degree view gives 2 / (2 * 10 * 0.577), about 0.17 of
        // the height. At the camera itself a huge share stands in for the division by zero.
        relative = distance > 1e-4f ? worldSize / (2.0f * distance * halfTan) : 1e9f;
    }
    relative *= lodBias;
    // The first match wins, so levels must run from the highest threshold to the lowest: with 0.5
    // and 0.1, a share of 0.17 shows level 1.
    for (size_t i = 0; i < levels.size(); ++i)
        if (relative >= levels[i].screenRelativeTransitionHeight) return int(i);
    return -1;
}

}  // namespace eng

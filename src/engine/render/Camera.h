#pragma once
// A view into the world, drawn into the window or into a render texture.
#include <vector>

#include "engine/reflect/EnumInfo.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderPass.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace eng {

BRAKK_ENUM(ClearFlags, Skybox, SolidColor, Depth, Nothing)
enum class RenderingPath { UsePlayerSettings, VertexLit, Forward, DeferredShading };
BRAKK_ENUM(RenderingPath, UsePlayerSettings, VertexLit, Forward, DeferredShading)

class Camera : public Component {
public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Vec4 rect{0, 0, 1, 1};  // x, y, width, height as parts of the target
    float depth = 0;        // lower draws first
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor = Color::FromBytes(49, 77, 121);
    LayerMask cullingMask = kAllLayers;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    RenderingPath renderingPath = RenderingPath::UsePlayerSettings;
    // Per layer; 0 means the far plane. Measured as the distance from the camera (spherical).
    std::vector<float> layerCullDistances = std::vector<float>(32, 0.0f);
    bool layerCullSpherical = true;

    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("rect", rect);
        v("depth", depth);
        v("clearFlags", clearFlags);
        v("backgroundColor", backgroundColor);
        v("cullingMask", cullingMask);
        v("orthographic", orthographic);
        v("orthographicSize", orthographicSize);
        v("renderingPath", renderingPath);
        v("layerCullDistances", layerCullDistances);
        v("layerCullSpherical", layerCullSpherical);
    }

    void OnEnable() override;
    void OnDisable() override;

    // The view the player looks through: the enabled camera that draws to the window last
    // (highest depth; a backdrop such as the sky's own camera draws before it), or none.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    void SetTargetTexture(RenderTexturePtr target) { target_ = std::move(target); }
    const RenderTexturePtr& targetTexture() const { return target_; }
    LayerMask mask() const { return cullingMask; }
    void SetCullingMask(LayerMask m) { cullingMask = m; }
    void SetLayerCullDistances(const std::vector<float>& distances);
    // 0 when that layer is culled only by the far plane.
    float LayerCullDistance(int layer) const;

    // Pixels of the target this camera covers.
    Rect pixelRect() const;
    int pixelWidth() const { return int(pixelRect().width); }
    int pixelHeight() const { return int(pixelRect().height); }
    float aspect() const;
    CameraView view() const;

    Vec3 WorldToScreenPoint(const Vec3& p) const { return view().WorldToScreenPoint(p); }
    Vec3 ScreenToWorldPoint(const Vec3& p) const { return view().ScreenToWorldPoint(p); }
    Vec3 WorldToViewportPoint(const Vec3& p) const { return view().WorldToViewportPoint(p); }
    Vec3 ViewportToWorldPoint(const Vec3& p) const { return view().ViewportToWorldPoint(p); }
    Ray ScreenPointToRay(const Vec2& p) const { return view().ScreenPointToRay(p); }
    Ray ViewportPointToRay(const Vec2& p) const { return view().ViewportPointToRay(p); }
    // Copies the viewport rectangle, rendering path, field of view and clip planes of another camera.
    void CopyFrom(const Camera& other);

private:
    RenderTexturePtr target_;
};

}  // namespace eng

#pragma once
// What one camera draws in one frame, already culled and sorted by the render system.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

namespace eng {

// Skybox clears to the background colour as SolidColor does: the sky is a mesh that a skybox
// camera of lower depth draws.
enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

struct DrawItem {
    Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 model;
    float distance = 0;  // from the eye, for sorting
};

// Camera-facing quads in world space, drawn with one material in one call.
struct ParticleDraw {
    const Material* material = nullptr;
    Mesh* quads = nullptr;
    float distance = 0;
};

struct SunState {
    bool enabled = false;
    Vec3 direction{0, -1, 0};  // the way the light travels
    Color color = Color::White();
    float intensity = 1.0f;
};

// The sun's shadow map for one camera: what casts into it and how it is sampled.
struct ShadowState {
    static constexpr int kMapSize = 1024;  // texels along each side
    bool enabled = false;
    bool soft = true;
    Mat4 lightViewProjection;
    float strength = 1.0f;
    float normalOffset = 0.1f;  // metres along the surface normal, against self-shadowing
    std::vector<DrawItem> casters;
};

struct PostEffectSettings {
    float bloomThreshold = 0.7f;
    float bloomIntensity = 0.6f;
    float saturation = 1.1f;
    float contrast = 1.05f;
    float vignette = 0.35f;
};

struct RenderPass {
    CameraView view;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color background = Color::FromBytes(49, 77, 121);
    RenderTexture* target = nullptr;  // none: the window
    bool postEffect = false;
    PostEffectSettings post;
    SunState sun;
    ShadowState shadow;
    std::vector<DrawItem> opaque;       // by material
    std::vector<DrawItem> transparent;  // back to front
    std::vector<ParticleDraw> particles;
};

// The transparent surfaces and particle quads of a pass in the order they are drawn, interleaved
// back to front: visit(const DrawItem&) for a surface, visit(const ParticleDraw&) for particles.
template <class Visit>
void ForEachBlended(const RenderPass& pass, Visit&& visit) {
    size_t t = 0, p = 0;
    while (t < pass.transparent.size() || p < pass.particles.size()) {
        bool takeParticles = t >= pass.transparent.size() ||
                             (p < pass.particles.size() && pass.particles[p].distance >= pass.transparent[t].distance);
        if (takeParticles)
            visit(pass.particles[p++]);
        else
            visit(pass.transparent[t++]);
    }
}

// A corner of a 2D overlay quad: window pixels from the bottom-left corner.
struct OverlayVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int cameras = 0;
};

}  // namespace eng

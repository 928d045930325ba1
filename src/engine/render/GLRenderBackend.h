#pragma once
// The OpenGL 3.3 core back end. Needs the window's context to be current.
#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/ShaderProgram.h"

namespace eng {

class GLRenderBackend final : public RenderBackend {
public:
    // Throws std::runtime_error when a shader does not compile.
    GLRenderBackend();
    ~GLRenderBackend() override;

    void BeginFrame(int width, int height) override;
    void Draw(const RenderPass& pass) override;
    void BeginOverlay() override;
    void DrawOverlayQuads(const OverlayVertex* vertices, size_t count, Texture* texture) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& path) override;
    // The window's pixels, RGBA, top row first.
    std::vector<uint8_t> ReadPixels(int& width, int& height);

private:
    void DrawItems(const std::vector<DrawItem>& items);
    void DrawMesh(Mesh& mesh, const Material& material, const Mat4& model, bool identityModel);
    void ApplyMaterial(const Material& material);
    void Upload(Mesh& mesh);
    bool BindPostTarget(int width, int height);
    void DrawShadowMap(const ShadowState& shadow);
    void RunPost(const RenderPass& pass, int x, int y, int width, int height);

    std::unique_ptr<ShaderProgram> surface_;
    std::unique_ptr<ShaderProgram> post_;
    std::unique_ptr<ShaderProgram> overlay_;
    std::unique_ptr<ShaderProgram> shadowDepth_;
    unsigned shadowFramebuffer_ = 0, shadowMap_ = 0;
    unsigned overlayVao_ = 0, overlayVbo_ = 0, overlayEbo_ = 0;
    size_t overlayQuadCapacity_ = 0;
    unsigned emptyVao_ = 0;
    unsigned postFramebuffer_ = 0, postColor_ = 0, postDepth_ = 0;
    int postWidth_ = 0, postHeight_ = 0;
    int width_ = 0, height_ = 0;
    const Material* lastMaterial_ = nullptr;
    int lastBlend_ = -1;
    int lastCull_ = -1;
    int lastMirrored_ = 0;
};

}  // namespace eng

#pragma once
// The OpenGL 3.3 core back end. Needs the window's context to be current.
#include <memory>
#include <vector>

#include "engine/render/MultisampleTarget.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ShaderProgram.h"

namespace eng {

class GLRenderBackend final : public RenderBackend {
public:
    // Throws std::runtime_error when a shader does not compile.
    GLRenderBackend();
    ~GLRenderBackend() override;

    void BeginFrame(int width, int height, int samples) override;
    void Draw(const RenderPass& pass) override;
    void BeginOverlay() override;
    void DrawOverlayQuads(const OverlayVertex* vertices, size_t count, Texture* texture) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& path) override;
    // The window's pixels, RGBA, top row first.
    std::vector<uint8_t> ReadPixels(int& width, int& height);
    // The mesh's vertex array (position 0, normal 1, uv 2, colour 3), uploaded first when the mesh
    // changed, and its index count: for code that draws the same buffers itself (benchmarks).
    unsigned VertexArray(Mesh& mesh, int& indexCount);

private:
    void DrawItems(const std::vector<DrawItem>& items);
    void DrawMesh(Mesh& mesh, const Material& material, const Mat4& model, bool identityModel);
    void ApplyMaterial(const Material& material);
    // The surface program for sun shadows (0 none, 1 hard, 2 soft) and the scene's fog mode (0
    // none, then linear, exponential, exponential squared), compiled on first use.
    ShaderProgram& Surface(int shadows, int fogMode);
    void Upload(Mesh& mesh);
    bool BindPostTarget(int width, int height);
    // Where a camera of the window draws: the multisampled stand-in while there is one.
    void BindWindowTarget();
    void ResolveScene();
    void DrawShadowMap(const ShadowState& shadow);
    void RunPost(const RenderPass& pass, int x, int y, int width, int height);

    std::unique_ptr<ShaderProgram> surfaces_[3][4];
    ShaderProgram* surface_ = nullptr;  // the one of the pass being drawn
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
    int samples_ = 0;       // this frame's, 0 when the cameras draw straight into the window
    int maxSamples_ = 0;    // what GL offers; 0 when the window multisamples by itself
    bool sceneDrawn_ = false;  // the stand-in holds pictures not yet resolved into the window
    bool postSampled_ = false;  // the post camera draws into postScene_
    MultisampleTarget scene_, postScene_;
    const Material* lastMaterial_ = nullptr;
    int lastBlend_ = -1;
    int lastCull_ = -1;
    int lastMirrored_ = 0;
};

}  // namespace eng

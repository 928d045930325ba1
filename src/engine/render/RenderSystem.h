#pragma once
// The render facility in the frame loop: simulates particles after all updates, and draws every
// camera by depth, then the overlay passes, into the platform's window. Headless it draws
// nothing and calls no GL, but culls and simulates the same.
#include <memory>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/StaticBatcher.h"

namespace eng {

class Camera;
class Light;
class LODGroup;
class MeshRenderer;
class ParticleSystem;
class RendererGroup;

class RenderSystem final : public EngineSystem {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    void AfterUpdate() override;
    void Render() override;
    void OnSceneLoaded(std::string_view scene) override;

    void Register(MeshRenderer& r);
    void Unregister(MeshRenderer& r);
    void Register(Camera& c);
    void Unregister(Camera& c);
    void Register(Light& l);
    void Unregister(Light& l);
    void Register(LODGroup& g);
    void Unregister(LODGroup& g);
    void Register(ParticleSystem& p);
    void Unregister(ParticleSystem& p);
    void Register(RendererGroup& g);
    void Unregister(RendererGroup& g);

    // Enabled cameras by depth (lowest first).
    std::vector<Camera*> cameras() const;
    Light* sun() const;
    int screenWidth() const;
    int screenHeight() const;
    bool windowed() const { return windowed_; }
    RenderBackend& backend() { return *backend_; }
    const FrameStats& lastFrameStats() const { return stats_; }

    // What a camera would draw now: culled by mask, frustum, per-layer distance and LOD.
    RenderPass BuildPass(Camera& camera);
    // Static batches currently drawn (for tests and statistics).
    const StaticBatcher& staticBatcher() const { return batcher_; }

private:
    void CollectShadowCasters(RenderPass& pass, Camera& camera, Light& sun, uint64_t passId);
    // Shows the frame drawn last, if it is not on screen yet.
    void Present();

    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    bool windowed_ = false;
    bool presentPending_ = false;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<LODGroup*> lodGroups_;
    std::vector<ParticleSystem*> particles_;
    std::vector<RendererGroup*> rendererGroups_;
    StaticBatcher batcher_;
    FrameStats stats_;
    uint64_t passCounter_ = 0;
};

}  // namespace eng

#pragma once
// Draws the passes of a frame: GL in a window, nothing at all when headless.
#include <string>

#include "engine/render/RenderPass.h"

namespace eng {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // samples: per pixel in the cameras' pictures of the window (0 or 1: one).
    virtual void BeginFrame(int width, int height, int samples) = 0;
    virtual void Draw(const RenderPass& pass) = 0;
    // Back to the window's frame buffer at full size, for the overlay passes.
    virtual void BeginOverlay() = 0;
    // Quads of four corners each (bottom left, top left, top right, bottom right) with one
    // texture (none: white), alpha blended, no depth test. Only between BeginOverlay and EndFrame.
    virtual void DrawOverlayQuads(const OverlayVertex* vertices, size_t count, Texture* texture) = 0;
    virtual void EndFrame() = 0;
    // Writes the window's current picture to a PNG; false when there is none.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    const FrameStats& stats() const { return stats_; }

protected:
    FrameStats stats_;
};

// The headless back end: counts what would be drawn, calls no GL.
class NullRenderBackend final : public RenderBackend {
public:
    void BeginFrame(int, int, int) override { stats_ = {}; }
    void Draw(const RenderPass& pass) override;
    void BeginOverlay() override {}
    void DrawOverlayQuads(const OverlayVertex*, size_t, Texture*) override {}
    void EndFrame() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
};

}  // namespace eng

#pragma once
// The floor to measure the renderer against: the fewest GL calls that draw a pass the render
// system built. The same meshes (the back end's own buffers), the same surface, shadow and post
// shaders, the same shadow map size and multisampling, the same particle quads (sent again every
// frame, as moving particles must be); every cull, sort and matrix is done once beforehand.
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/MultisampleTarget.h"
#include "engine/render/RenderPass.h"
#include "engine/render/ShaderProgram.h"

namespace eng {
class GLRenderBackend;
}

namespace brakk::bench {

struct FrameRate {
    double fps = 0;
    double cpuMs = 0;  // processor time of every thread of the program per frame
};

// Processor seconds of every thread of the program so far (the rasteriser's too).
double ProcessSeconds();
// Runs frame that many times (after one untimed) and waits for the rasteriser at the end.
FrameRate TimeFrames(int frames, const std::function<void()>& frame);

class MinimalDrawLoop {
public:
    // The pass's meshes and materials must outlive the loop. samples as the quality level asks.
    MinimalDrawLoop(eng::GLRenderBackend& backend, const eng::RenderPass& pass, int samples);
    ~MinimalDrawLoop();
    MinimalDrawLoop(const MinimalDrawLoop&) = delete;
    MinimalDrawLoop& operator=(const MinimalDrawLoop&) = delete;

    // Clears, draws and swaps the window once.
    void DrawFrame();
    // Of one frame, counted as the back end counts them (shadow casters and the post pass are draws).
    int drawCalls() const { return drawCalls_; }
    int triangles() const { return triangles_; }

    struct Draw;
    struct SurfaceUniforms;

private:
    eng::GLRenderBackend& backend_;
    const eng::RenderPass& pass_;
    int samples_, width_, height_;
    std::unique_ptr<eng::ShaderProgram> surface_, shadowDepth_, post_;
    std::unique_ptr<SurfaceUniforms> uniforms_;
    std::vector<Draw> draws_, casters_;
    int drawCalls_ = 0, triangles_ = 0, casterModel_ = -1;
    unsigned shadowMap_ = 0, shadowFramebuffer_ = 0, postColor_ = 0, postDepth_ = 0, postFramebuffer_ = 0, emptyVao_ = 0;
    eng::MultisampleTarget sampled_;
};

}  // namespace brakk::bench

#pragma once
// The floor to measure the renderer against: the fewest GL calls that draw a pass the render
// system built. The same meshes (the back end's own buffers), the same surface, shadow and post
// shaders, the same shadow map size and multisampling, the same particle quads (sent again every
// frame, as moving particles must be); every cull, sort and matrix is done once beforehand.
#include "engine/render/RenderPass.h"

namespace eng {
class GLRenderBackend;
}

namespace brakk::bench {

struct MinimalLoopResult {
    double fps = 0;
    double cpuMs = 0;  // processor time of every thread of the program per frame
    // Of one frame, counted as the back end counts them (shadow casters and the post pass are draws).
    int drawCalls = 0;
    int triangles = 0;
};

// Processor seconds of every thread of the program so far (the rasteriser's too).
double ProcessSeconds();

// Clears, draws and swaps the window that many frames; samples as the quality level asks.
MinimalLoopResult RunMinimalLoop(eng::GLRenderBackend& backend, const eng::RenderPass& pass, int samples, int frames);

}  // namespace brakk::bench

#pragma once
// What other facilities need of the renderer without knowing the render system: the interface
// toolkit draws its 2D batches in an overlay pass after all cameras.
#include <functional>
#include <string>

#include "engine/render/RenderPass.h"
#include "engine/render/Texture.h"

namespace eng {

class Renderer {
public:
    // Called every frame after all cameras with the window size in pixels, with the window's
    // frame buffer bound, GL viewport set to the whole window, and no depth test promised.
    // Passes run in the order of their priority (lower first). Never called headless.
    using OverlayPass = std::function<void(int width, int height)>;
    static int AddOverlayPass(OverlayPass pass, int priority = 0);
    static void RemoveOverlayPass(int id);
    // Inside an overlay pass: draws quads (four corners each: bottom left, top left, top right,
    // bottom right; window pixels from the bottom-left corner) with one texture, none for white.
    // Textures made from RGBA pixels (Texture::FromRGBA) upload themselves when their pixels change.
    static void DrawOverlayQuads(const OverlayVertex* vertices, size_t count, Texture* texture);

    // Writes the picture of the current frame to a PNG at the end of its rendering.
    static void CaptureScreenshot(const std::string& path);
    // Whether frames are drawn to pixels (false headless).
    static bool drawsPixels();
    static const FrameStats& lastFrameStats();

    // For the render system.
    static void RunOverlayPasses(int width, int height);
    static bool TakeScreenshotRequest(std::string& path);
    static void SetFrameStats(const FrameStats& stats);
    static void SetDrawsPixels(bool on);
};

}  // namespace eng

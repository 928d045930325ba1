#pragma once
// A picture cameras draw into; its colour texture can be put on a material or shown by the interface.
#include <memory>

#include "engine/render/Texture.h"

namespace eng {

class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The colour the camera drew, usable like any texture.
    const TexturePtr& texture() const { return color_; }
    // Binds the frame buffer for drawing (creating it when needed); false without GL.
    bool Bind();

private:
    int width_, height_;
    TexturePtr color_;
    unsigned framebuffer_ = 0;
    unsigned depth_ = 0;
    uint64_t generation_ = 0;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace eng

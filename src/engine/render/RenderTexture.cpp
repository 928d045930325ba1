/*
 * Pairs a colour texture with a GL frame buffer and a depth buffer. The texture exists from
 * construction and can be put on materials at once; the GL objects are made by the first Bind that
 * finds a context, and made again when the context's generation has changed.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/GLApi.h"
#include "engine/render/GLContext.h"

namespace eng {

// Sizes below 1 become 1. The texture is built from the members, which works because they are
// declared before it.
RenderTexture::RenderTexture(int width, int height)
    : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1),
      color_(std::make_shared<Texture>(width_, height_, Color::Clear())) {
    color_->name = "RenderTexture";
    color_->wrap = WrapMode::Clamp;
}

RenderTexture::~RenderTexture() {
    // Names from an earlier context are not deleted, since the present one may use the same
    // numbers for other objects.
    if (framebuffer_ && GLContext::available() && generation_ == GLContext::generation()) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &depth_);
    }
}

bool RenderTexture::Bind() {
    if (!GLContext::available()) return false;
    if (generation_ != GLContext::generation()) {
        // Old names are only forgotten, which makes the block below build new ones.
        framebuffer_ = depth_ = 0;
        generation_ = GLContext::generation();
    }
    if (!framebuffer_) {
        unsigned colour = color_->GLHandle();  // uploads the cleared pixels once: storage of the right size
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

}  // namespace eng

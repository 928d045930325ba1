/*
 * Owns one frame buffer with a colour and a depth renderbuffer, both multisampled. Bind creates
 * them on first use, reallocates them when size or sample count changes and leaves them bound for
 * drawing; ResolveInto then copies the colour out. The stored size and samples describe the last
 * allocation, so a resolve belongs after a Bind that returned true.
 */
#include "engine/render/MultisampleTarget.h"

#include "engine/render/GLApi.h"
#include "engine/render/GLContext.h"

namespace eng {

MultisampleTarget::~MultisampleTarget() {
    // GL calls need a living context, and this object may be destroyed after it.
    if (GLContext::available()) Release();
}

void MultisampleTarget::Release() {
    if (!framebuffer_) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    // Zeroed names and sizes make the next Bind start afresh.
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = samples_ = 0;
    complete_ = false;
}

bool MultisampleTarget::Bind(int width, int height, int samples) {
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (width != width_ || height != height_ || samples != samples_) {
        width_ = width;
        height_ = height;
        samples_ = samples;
        // RGBA8 like the pictures it resolves into: a multisample resolve needs equal formats on GLES.
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // The result is kept with the size, so a refused size fails again without a new allocation.
    if (!complete_) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete_;
}

void MultisampleTarget::ResolveInto(unsigned framebuffer) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // Equal rectangles, since a multisample resolve cannot scale; depth is not copied.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace eng

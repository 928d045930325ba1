/*
 * Uploads a finished UiBatch and issues one indexed draw call per command. Draw first checks
 * whether the GL context was replaced and forgets its old objects if so, then creates what is
 * missing, drops idle page textures, fills the buffers and walks the commands. TextureFor supplies
 * the texture for each command and refreshes atlas copies on the way. The frame counter ties the
 * two together: TextureFor stamps it on a page, and Draw compares it to find idle ones.
 */
#include "engine/ui/UiRenderer.h"

#include <cstddef>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/GLApi.h"
#include "engine/render/GLContext.h"
#include "engine/render/QuadIndices.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "engine/ui/AtlasPage.h"

namespace eng {

namespace {

// Pages unused for this many frames give their texture back.
constexpr uint64_t kPageIdleFrames = 300;

}  // namespace

UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer() {
    // Object names belong to the context that made them; in a newer one the same numbers could
    // denote other objects. Names still at 0 are ignored by GL.
    if (GLContext::available() && generation_ == GLContext::generation()) {
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ebo_);
        glDeleteVertexArrays(1, &vao_);
    }
}

unsigned UiRenderer::TextureFor(const UiDrawCommand& c) {
    if (c.texture) return c.texture->GLHandle();
    if (!c.page) return Texture::White()->GLHandle();
    // Keyed by page id, so no page pointer is held between frames. The stamp below keeps the entry
    // from being dropped as idle.
    PageTexture& pt = pages_[c.page->id()];
    pt.lastFrame = frame_;
    const PixelBuffer& px = c.page->pixels();
    if (!pt.texture) {
        pt.texture = std::make_shared<Texture>(px.width(), px.height());
        pt.texture->wrap = WrapMode::Clamp;
    }
    // Pixels are uploaded only when the page's version moved on, and the texture is resized first
    // so that it matches the data.
    if (pt.version != c.page->version()) {
        if (pt.texture->width() != px.width() || pt.texture->height() != px.height())
            pt.texture->Resize(px.width(), px.height());
        pt.texture->SetPixels(px.rgba().data(), true);
        pt.version = c.page->version();
    }
    return pt.texture->GLHandle();
}

void UiRenderer::Draw(const UiBatch& batch, int width, int height) {
    if (!GLContext::available() || width <= 0 || height <= 0) return;
    ++frame_;
    if (generation_ != GLContext::generation()) {
        // A new context: everything made in the old one is gone.
        generation_ = GLContext::generation();
        shader_.reset();
        vao_ = vbo_ = ebo_ = 0;
        indexQuads_ = 0;
        pages_.clear();
    }
    // The shader also marks whether the buffers exist. If it fails to build, it stays null,
    // nothing is drawn and the next call tries again.
    if (!shader_) {
        try {
            shader_ = std::make_unique<ShaderProgram>("Interface", shaders::kOverlayVertex, shaders::kOverlayFragment);
        } catch (const std::exception& e) {
            Log::Error(std::string("[UiRenderer] ") + e.what());
            return;
        }
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
        // The vertex array records the index buffer binding and the attribute pointers, so it has
        // to be bound before them.
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
        const GLsizei stride = sizeof(UiVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    }
    // Runs before the empty check, so pages age even while nothing is drawn. A page last used in
    // frame 100 survives frame 400 and goes in frame 401.
    for (auto it = pages_.begin(); it != pages_.end();)
        it = frame_ - it->second.lastFrame > kPageIdleFrames ? pages_.erase(it) : std::next(it);
    if (batch.vertices.empty()) return;

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(UiVertex)),
                 batch.vertices.data(), GL_STREAM_DRAW);
    size_t quads = batch.quadCount();
    // The indices depend only on the quad count, so they are rebuilt just to grow, at least
    // doubling: from 100, a batch of 101 quads makes room for 200.
    if (quads > indexQuads_) {
        indexQuads_ = std::max(quads, indexQuads_ * 2);
        std::vector<uint32_t> indices = QuadIndices(indexQuads_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that drawing over an opaque target keeps it opaque: 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_->Use();
    glUniform2f(shader_->Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(shader_->Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    // Vertex counts must be multiples of four. A command with firstVertex 8 and vertexCount 4
    // draws 6 indices from index 12, which is byte 48.
    for (const UiDrawCommand& c : batch.commands) {
        glBindTexture(GL_TEXTURE_2D, TextureFor(c));
        // Six indices per quad, starting at the command's first quad.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.vertexCount / 4 * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstVertex / 4 * 6 * sizeof(uint32_t))));
    }
    glBindVertexArray(0);
}

}  // namespace eng

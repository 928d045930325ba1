#pragma once
// Draws a batch over the window in an overlay pass: one dynamic vertex buffer, one small shader,
// one texture per atlas page (refreshed when its pixels change). Only ever used with a GL context.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/ui/UiBatch.h"

namespace eng {

class ShaderProgram;

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Draw(const UiBatch& batch, int width, int height);

private:
    unsigned TextureFor(const UiDrawCommand& command);

    struct PageTexture {
        std::shared_ptr<Texture> texture;
        uint64_t version = 0;
        uint64_t lastFrame = 0;
    };
    std::unique_ptr<ShaderProgram> shader_;
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
    size_t indexQuads_ = 0;
    uint64_t generation_ = 0;
    uint64_t frame_ = 0;
    std::unordered_map<uint64_t, PageTexture> pages_;
};

}  // namespace eng

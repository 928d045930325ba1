#pragma once
// Everything the canvases draw in one frame: quads in screen pixels in draw order, split into runs
// that share one picture.
#include <cstdint>
#include <vector>

#include "engine/ui/UiVertex.h"

namespace eng {

class AtlasPage;
class Texture;

struct UiDrawCommand {
    const AtlasPage* page = nullptr;  // neither page nor texture: plain colour
    Texture* texture = nullptr;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

struct UiBatch {
    std::vector<UiVertex> vertices;
    std::vector<UiDrawCommand> commands;
    // How many graphics put quads in.
    int graphicCount = 0;

    void Clear() {
        vertices.clear();
        commands.clear();
        graphicCount = 0;
    }
    size_t quadCount() const { return vertices.size() / 4; }
};

}  // namespace eng

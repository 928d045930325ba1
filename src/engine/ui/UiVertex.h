#pragma once
// Interface meshes are lists of quads: four vertices each (bottom left, top left, top right,
// bottom right), drawn as two triangles. A triangle repeats its last vertex.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace eng {

struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

// A component beside a graphic that rewrites its vertices whenever they are rebuilt
// (outlines, gradients).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(std::vector<UiVertex>& vertices) = 0;
};

}  // namespace eng

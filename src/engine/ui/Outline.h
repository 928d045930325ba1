#pragma once
// Draws the graphic's quads four more times behind it, offset diagonally in the effect colour.
#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiVertex.h"

namespace eng {

class Outline : public Component, public IMeshModifier {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    // The effect's alpha is multiplied by each vertex's own.
    bool useGraphicAlpha = true;

    void ModifyMesh(std::vector<UiVertex>& vertices) override;

    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        v("effectColor", effectColor);
        v("effectDistance", effectDistance);
        v("useGraphicAlpha", useGraphicAlpha);
    }
};

}  // namespace eng

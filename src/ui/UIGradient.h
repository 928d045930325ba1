#pragma once
// Colours an interface element from its bottom colour (lowest vertex) to its top colour (highest),
// replacing the vertex colours whenever the element's quads are rebuilt. A colour tween on the same
// object drives the top colour and an alpha tween the opacity of both.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiVertex.h"

namespace brakk {

class UIGradient : public eng::Component, public eng::IMeshModifier {
public:
    eng::Color topColor = eng::Color::White();
    eng::Color bottomColor = eng::Color::Black();

    // An element whose vertices all share one height takes the colour halfway between the two.
    void ModifyMesh(std::vector<eng::UiVertex>& vertices) override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("topColor", topColor);
        v("bottomColor", bottomColor);
    }
};

}  // namespace brakk

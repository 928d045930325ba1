/*
 * Turns a list of n vertices into one of 5n: four shifted, recoloured copies, then the originals
 * unchanged.
 */
#include "engine/ui/Outline.h"

namespace eng {

BRAKK_COMPONENT(Outline, Component);

void Outline::ModifyMesh(std::vector<UiVertex>& vertices) {
    const size_t n = vertices.size();
    std::vector<UiVertex> out;
    out.reserve(n * 5);
    const Vec2 d = effectDistance;
    for (Vec2 offset : {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}})
        for (size_t i = 0; i < n; ++i) {
            UiVertex v = vertices[i];
            v.position += offset;
            float a = useGraphicAlpha ? effectColor.a * v.color.a : effectColor.a;
            v.color = effectColor.WithAlpha(a);
            out.push_back(v);
        }
    // The originals go in last, so quads drawn in list order cover the copies.
    out.insert(out.end(), vertices.begin(), vertices.end());
    vertices = std::move(out);
}

}  // namespace eng

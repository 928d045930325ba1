/*
 * Recolours the vertices of an element by their height between its lowest and highest vertex,
 * after taking over the values of any colour or alpha tween beside it.
 */
#include "ui/UIGradient.h"

#include <algorithm>

#include "ui/TweenGraphic.h"

namespace brakk {

BRAKK_COMPONENT(UIGradient, eng::Component);

void UIGradient::ModifyMesh(std::vector<eng::UiVertex>& vertices) {
    if (auto* tint = GetComponent<TweenColor>()) topColor = tint->value;
    // Comes after the colour tween, so the alpha tween has the last word on the top colour's
    // opacity.
    if (auto* fade = GetComponent<TweenAlpha>()) {
        topColor.a = fade->value;
        bottomColor.a = fade->value;
    }
    // An empty list has no lowest or highest vertex to read below.
    if (!isActiveAndEnabled() || vertices.empty()) return;
    auto [low, high] = std::minmax_element(vertices.begin(), vertices.end(),
                                           [](const eng::UiVertex& a, const eng::UiVertex& b) {
                                               return a.position.y < b.position.y;
                                           });
    float bottom = low->position.y, span = high->position.y - bottom;
    // With heights from 10 to 30, a vertex at 15 gets a quarter of the way from bottom to top
    // colour.
    for (eng::UiVertex& v : vertices)
        v.color = eng::Color::Lerp(bottomColor, topColor, span > 0 ? (v.position.y - bottom) / span : 0.5f);
}

}  // namespace brakk

/*
 * Collects the graphics of an element and reads or writes their opacity or colour for the tweens.
 * Find fills the list when a pass is set up, and Current and Apply then work from that list. The
 * current value comes from the first live graphic, but a new value goes to all of them, so driven
 * children take on the same opacity or colour as the element.
 */
#include "ui/TweenGraphic.h"

#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace brakk {

BRAKK_COMPONENT(TweenAlpha, Tweener);
BRAKK_COMPONENT(TweenColor, Tweener);

namespace {
// The image, raw image or text of one object, in that order of preference.
eng::Graphic* DrivenGraphic(eng::GameObject& g, std::string& type) {
    eng::Graphic* found = nullptr;
    if ((found = g.GetComponent<eng::Image>()))
        type = "Image";
    else if ((found = g.GetComponent<eng::RawImage>()))
        type = "RawImage";
    else if ((found = g.GetComponent<eng::Text>()))
        type = "Text";
    return found;
}
}  // namespace

// The element's own graphic goes in first, so first() prefers it to those of the children. Both
// fields are cleared because Find runs again at each set-up.
void TweenGraphicTargets::Find(eng::GameObject& element, bool includeChildren) {
    graphics.clear();
    type.clear();
    if (eng::Graphic* own = DrivenGraphic(element, type)) graphics.emplace_back(own);
    if (!includeChildren) return;
    // Hidden children are driven too, so that they agree with the element when they show.
    element.VisitSubtree(true, [&](eng::GameObject& g) {
        // The element was handled above; adding it here would drive its graphic twice.
        if (&g == &element) return true;
        for (eng::Graphic* graphic : g.GetComponents<eng::Graphic>())
            if (dynamic_cast<eng::Image*>(graphic) || dynamic_cast<eng::RawImage*>(graphic) ||
                dynamic_cast<eng::Text*>(graphic))
                graphics.emplace_back(graphic);
        return true;
    });
}

// References whose graphic is gone are passed over, so a child can stand in for a lost own
// graphic.
eng::Graphic* TweenGraphicTargets::first() const {
    for (const auto& g : graphics)
        if (eng::Graphic* p = g.Get()) return p;
    return nullptr;
}

float TweenAlpha::Current() {
    eng::Graphic* g = targets_.first();
    return g ? g->alpha() : 1.0f;
}

void TweenAlpha::Apply(const float& alpha) {
    for (const auto& ref : targets_.graphics)
        if (eng::Graphic* g = ref.Get()) g->SetAlpha(alpha);
}

eng::Color TweenColor::Current() {
    eng::Graphic* g = targets_.first();
    return g ? g->color() : eng::Color::White();
}

void TweenColor::Apply(const eng::Color& color) {
    for (const auto& ref : targets_.graphics)
        if (eng::Graphic* g = ref.Get()) g->SetColor(color);
}

}  // namespace brakk

#pragma once
// Tweens of how an element is drawn: its opacity (TweenAlpha) and its colour (TweenColor). They
// drive the element's image, raw image or text, the first found in that order, and with
// includeChildren every image, raw image and text below it too.
#include <string>
#include <vector>

#include "ui/ValueTween.h"

namespace eng {
class Graphic;
}

namespace brakk {

// The graphics a tween of opacity or colour drives, and the kind found on the element itself.
struct TweenGraphicTargets {
    std::vector<eng::Ref<eng::Graphic>> graphics;
    // "Image", "RawImage", "Text", or "" when the element has none of them.
    std::string type;

    void Find(eng::GameObject& element, bool includeChildren);
    // The first graphic, or none.
    eng::Graphic* first() const;
};

// A tween of the graphics an element shows; it finds them again at the start of each pass.
template <class T>
class GraphicTween : public ValueTween<T> {
public:
    bool includeChildren = true;
    // The kind of graphic on the element itself (see TweenGraphicTargets).
    std::string type;

    template <class V>
    void Reflect(V& v) {
        ValueTween<T>::Reflect(v);
        v("includeChildren", includeChildren);
    }

protected:
    using ValueTween<T>::ValueTween;

    void Prepare() override {
        targets_.Find(this->gameObject(), includeChildren);
        type = targets_.type;
    }

    TweenGraphicTargets targets_;
};

class TweenAlpha : public GraphicTween<float> {
public:
    TweenAlpha() : GraphicTween(1, 0, 1) {}

protected:
    float Current() override;
    void Apply(const float& alpha) override;
};

class TweenColor : public GraphicTween<eng::Color> {
public:
    TweenColor() : GraphicTween(eng::Color::White(), eng::Color::White(), eng::Color::White()) {}

protected:
    eng::Color Current() override;
    void Apply(const eng::Color& color) override;
};

}  // namespace brakk

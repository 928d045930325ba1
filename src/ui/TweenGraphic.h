#pragma once
// Tweens of how an element is drawn: its opacity (TweenAlpha) and its colour (TweenColor). They
// drive the element's image, raw image or text, the first found in that order, and with
// includeChildren every image, raw image and text below it too.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "ui/Tweener.h"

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

class TweenAlpha : public Tweener {
public:
    float from = 1;
    float to = 0;
    bool includeChildren = true;
    float value = 1;
    std::string type;

    template <class V>
    void Reflect(V& v) {
        Tweener::Reflect(v);
        v("from", from);
        v("to", to);
        v("includeChildren", includeChildren);
    }

protected:
    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

private:
    float Current();
    TweenGraphicTargets targets_;
    float start_ = 1, end_ = 0;
};

class TweenColor : public Tweener {
public:
    eng::Color from = eng::Color::White();
    eng::Color to = eng::Color::White();
    bool includeChildren = true;
    eng::Color value = eng::Color::White();
    std::string type;

    template <class V>
    void Reflect(V& v) {
        Tweener::Reflect(v);
        v("from", from);
        v("to", to);
        v("includeChildren", includeChildren);
    }

protected:
    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

private:
    eng::Color Current();
    TweenGraphicTargets targets_;
    eng::Color start_ = eng::Color::White(), end_ = eng::Color::White();
};

}  // namespace brakk

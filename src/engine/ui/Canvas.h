#pragma once
// The root of an interface: a screen-space rectangle scaled to a reference resolution. Elements are
// ordinary scene objects below it, drawn in tree order after every camera.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace eng {

class RectTransform;

class Canvas : public Component {
public:
    // When set, one canvas unit is scaleFactor pixels, scaleFactor blending the width and height
    // ratios of the screen to the reference resolution (0 follows the width, 1 the height).
    bool scaleWithScreenSize = true;
    Vec2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;
    // Used as is when not scaling with the screen size.
    float constantScaleFactor = 1;
    // Higher orders draw on top and are hit first.
    int sortingOrder = 0;

    float scaleFactor() const { return scaleFactor_; }
    Vec2 screenSize() const { return screenSize_; }
    RectTransform& rectTransform() const { return *rect_; }

    // A canvas below another one is an ordinary element of the outer canvas.
    bool IsNested() const;
    // Places the root for this screen and lays out every active element below it.
    void UpdateLayout(Vec2 screenSize);
    float ScaleFor(Vec2 screenSize) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        v("scaleWithScreenSize", scaleWithScreenSize);
        v("referenceResolution", referenceResolution);
        v("matchWidthOrHeight", matchWidthOrHeight);
        v("constantScaleFactor", constantScaleFactor);
        v("sortingOrder", sortingOrder);
    }

private:
    RectTransform* rect_ = nullptr;
    float scaleFactor_ = 1;
    Vec2 screenSize_;
};

}  // namespace eng

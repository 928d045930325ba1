#pragma once
// The screen effect of the top quality level (glow of bright parts, colour grading, vignette).
// It runs for a camera while this component on the camera's object is enabled and the quality
// level allows post effects.
#include "engine/scene/Component.h"

namespace eng {

class PostEffect : public Component {
public:
    float bloomThreshold = 0.7f;
    float bloomIntensity = 0.6f;
    float saturation = 1.1f;
    float contrast = 1.05f;
    float vignette = 0.35f;

    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        v("bloomThreshold", bloomThreshold);
        v("bloomIntensity", bloomIntensity);
        v("saturation", saturation);
        v("contrast", contrast);
        v("vignette", vignette);
    }
};

}  // namespace eng

#pragma once
// Puts a scene's ambient light and fog into RenderSettings when the scene's object wakes,
// so that scene files can carry them.
#include "engine/reflect/EnumInfo.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Component.h"

namespace eng {

BRAKK_ENUM(FogMode, Linear, Exponential, ExponentialSquared)

class SceneRenderSettings : public Component {
public:
    Color ambientLight = RenderSettings::ambientLight;
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor = RenderSettings::fogColor;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    float fogDensity = 0.0025f;

    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        v("ambientLight", ambientLight);
        v("fog", fog);
        v("fogMode", fogMode);
        v("fogColor", fogColor);
        v("fogStartDistance", fogStartDistance);
        v("fogEndDistance", fogEndDistance);
        v("fogDensity", fogDensity);
    }

    void Awake() override;
};

}  // namespace eng

#pragma once
// A light. The game lights its scenes with one directional sun ("SunLight"); other kinds are kept
// as data and not drawn.
#include "engine/reflect/EnumInfo.h"
#include "engine/scene/Component.h"

namespace eng {

enum class LightType { Directional, Point, Spot };
BRAKK_ENUM(LightType, Directional, Point, Spot)
enum class LightShadows { None, Hard, Soft };
BRAKK_ENUM(LightShadows, None, Hard, Soft)

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 0.5f;
    float shadowStrength = 1.0f;
    float shadowBias = 0.05f;
    float range = 10.0f;
    // The sun casts shadows where the quality level gives them a distance.
    LightShadows shadows = LightShadows::Soft;

    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        v("type", type);
        v("color", color);
        v("intensity", intensity);
        v("shadowStrength", shadowStrength);
        v("shadowBias", shadowBias);
        v("range", range);
        v("shadows", shadows);
    }

    void OnEnable() override;
    void OnDisable() override;
    // The sun the scene is lit by: the first enabled directional light.
    static Light* sun();
};

}  // namespace eng

#pragma once
// Lights the level with a named preset of the Shared section "AmbientStyle": ambient light, the
// painted sky on "Skybox_Prefab", the sun ("SunLight") and the fog. The values last applied stay
// in the state until the next style.
#include <string>

#include "core/data/GameState.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "world/AmbientStyleData.h"

namespace brakk {

class AmbientManager {
public:
    AmbientManager() = delete;

    // The picture the sky gets: wide enough that a sun disc stays round at full screen.
    static constexpr int kSkyWidth = 2048, kSkyHeight = 1024;

    struct State {
        std::string ambientStyleString;
        AmbientStyleData ambientStyle;
        eng::Color ambientColor = eng::Color::FromBytes(40, 55, 55, 255);
        eng::Color sunColor = eng::Color::FromBytes(255, 249, 218, 255);
        eng::Color fogColor = eng::Color::FromBytes(177, 170, 156, 255);
        float sunIntensity = 0.55f;
        float shadowStrength = 0.5f;
        float fogDensity = 0.0025f;
        eng::MaterialPtr skyboxMaterial;
        eng::TexturePtr skyboxTexture;
        eng::Ref<eng::Light> lightSet;
        // The sky last painted and the sun it was painted for, so the same style paints once.
        std::string paintedSky;
        eng::Vec3 paintedSun;
    };
    static State& state() { return GameState::Of<State>(); }

    // A style that AmbientStyle lacks is logged once and the lighting stays as it is.
    static void SetAmbientStyle(const std::string& style);

private:
    static void ApplySky(State& s, const eng::Vec3& toSun);
};

}  // namespace brakk

#pragma once
// A lighting preset: one record of the Shared section "AmbientStyle" per style name. Colours are
// lists of 0..1 floats or 0..255 ints.
#include <string>

#include "core/data/SharedRecords.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace brakk {

struct AmbientStyleData {
    eng::Color ALC = eng::Color::FromBytes(40, 55, 55);  // ambient light
    std::string SBT = "None";  // the sky: "Textures/World/Skybox" + SBT + "_Texture", or the Skies record SBT
    eng::Color SLC = eng::Color::FromBytes(255, 249, 218);  // sun colour
    float SLI = 0.55f;                                      // sun intensity
    float HSS = 0.5f;                                       // sun shadow strength
    // Where the sun stands, Euler degrees of the "SunLight" object: the painted sun must stand
    // where the light comes from.
    eng::Vec3 SLR{48, -35, 0};
    eng::Color FC = eng::Color::FromBytes(177, 170, 156);  // fog colour
    float FSD = 0.0f;                                      // fog start distance
    float FED = 300.0f;                                    // fog end distance
    float FD = 0.0025f;                                    // fog density
    // How strongly lit windows glow by themselves, 0 by day .. 1 at night.
    float WG = 0.0f;

    template <class V>
    void Reflect(V& v) {
        v("ALC", ALC);
        v("SBT", SBT);
        v("SLC", SLC);
        v("SLI", SLI);
        v("HSS", HSS);
        v("SLR", SLR);
        v("FC", FC);
        v("FSD", FSD);
        v("FED", FED);
        v("FD", FD);
        v("WG", WG);
    }
};

extern const SharedSection<AmbientStyleData> AmbientStyleRecords;

}  // namespace brakk

#pragma once
// What a painted sky looks like: one record of the Shared section "Skies" per sky name, the name
// an ambient style's "SBT" gives. Angles in degrees.
#include "core/data/SharedRecords.h"
#include "engine/math/Color.h"

namespace brakk {

struct SkyData {
    eng::Color zenith = eng::Color::FromBytes(64, 118, 196);
    eng::Color horizon = eng::Color::FromBytes(168, 194, 224);
    // Below the horizon; the far ground fades into it.
    eng::Color below = eng::Color::FromBytes(160, 178, 196);
    // How fast the zenith colour gives way to the horizon's: higher keeps the horizon band thin.
    float gradient = 3.0f;
    eng::Color sun = eng::Color::FromBytes(255, 250, 230);
    float sunSize = 1.6f;
    eng::Color halo = eng::Color::FromBytes(255, 236, 190);
    float haloSize = 9.0f;
    // Light over the horizon on the sun's side (dawn and dusk).
    eng::Color glow = eng::Color::FromBytes(0, 0, 0);
    float glowSize = 40.0f;
    // Share of the sky under cloud, 0..1.
    float clouds = 0.35f;
    eng::Color cloudLight = eng::Color::FromBytes(250, 250, 250);
    eng::Color cloudShade = eng::Color::FromBytes(170, 180, 196);
    // Cloud features across the sky; more gives smaller clouds.
    float cloudScale = 3.0f;
    // 0..1: how many stars show through.
    float stars = 0.0f;
    int seed = 1;

    template <class V>
    void Reflect(V& v) {
        v("zenith", zenith);
        v("horizon", horizon);
        v("below", below);
        v("gradient", gradient);
        v("sun", sun);
        v("sunSize", sunSize);
        v("halo", halo);
        v("haloSize", haloSize);
        v("glow", glow);
        v("glowSize", glowSize);
        v("clouds", clouds);
        v("cloudLight", cloudLight);
        v("cloudShade", cloudShade);
        v("cloudScale", cloudScale);
        v("stars", stars);
        v("seed", seed);
    }
};

extern const SharedSection<SkyData> SkyRecords;

}  // namespace brakk

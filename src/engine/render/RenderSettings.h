#pragma once
// Scene-wide light and fog.
#include "engine/math/Color.h"

namespace eng {

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
public:
    static inline Color ambientLight = Color::FromBytes(40, 55, 55);
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::Linear;
    static inline Color fogColor = Color::FromBytes(177, 170, 156);
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;
    static inline float fogDensity = 0.0025f;
    // 0..1: how brightly the lamps of opaque surfaces (texels with alpha below 1, such as the
    // lit windows of the painted facades) shine by themselves; 0 by day.
    static inline float selfIllumination = 0.0f;

    static void Reset();
};

}  // namespace eng

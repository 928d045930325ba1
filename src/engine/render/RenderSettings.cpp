#include "engine/render/RenderSettings.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace eng {

void RenderSettings::Reset() {
    ambientLight = Color::FromBytes(40, 55, 55);
    fog = false;
    fogMode = FogMode::Linear;
    fogColor = Color::FromBytes(177, 170, 156);
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    fogDensity = 0.0025f;
}

float RenderSettings::FogFactor(float d) {
    if (!fog) return 1.0f;
    switch (fogMode) {
        case FogMode::Linear: {
            float span = fogEndDistance - fogStartDistance;
            if (span <= 0.0f) return d < fogEndDistance ? 1.0f : 0.0f;
            return math::Clamp01((fogEndDistance - d) / span);
        }
        case FogMode::Exponential: return math::Clamp01(std::exp(-fogDensity * d));
        case FogMode::ExponentialSquared: return math::Clamp01(std::exp(-(fogDensity * d) * (fogDensity * d)));
    }
    return 1.0f;
}

}  // namespace eng

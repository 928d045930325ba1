/*
 * Puts the scene-wide light and fog values back to the defaults their declarations start with,
 * overwriting whatever was set.
 */
#include "engine/render/RenderSettings.h"

namespace eng {

void RenderSettings::Reset() {
    ambientLight = Color::FromBytes(40, 55, 55);
    fog = false;
    fogMode = FogMode::Linear;
    fogColor = Color::FromBytes(177, 170, 156);
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    fogDensity = 0.0025f;
    selfIllumination = 0.0f;
}

}  // namespace eng

/*
 * Overwrites the global RenderSettings on waking: of several such components the last to wake
 * wins, and later field edits wait for another Awake.
 */
#include "engine/render/SceneRenderSettings.h"

namespace eng {

BRAKK_COMPONENT(SceneRenderSettings, Component);

void SceneRenderSettings::Awake() {
    RenderSettings::ambientLight = ambientLight;
    RenderSettings::fog = fog;
    RenderSettings::fogMode = fogMode;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::fogEndDistance = fogEndDistance;
    RenderSettings::fogDensity = fogDensity;
}

}  // namespace eng

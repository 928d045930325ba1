#include "flow/Options.h"

#include <string>

#include "camera/CameraManager.h"
#include "core/data/Data.h"
#include "engine/app/Application.h"
#include "engine/render/QualitySettings.h"

namespace brakk {

void Options::SetVisuals() {
    const std::string& quality = Data::state().quality;
    // Refuses a name that is no level before anything changes.
    eng::QualitySettings::SetQualityLevel(eng::Application::isWebPlayer() ? "WebGL" + quality : quality, true);
    CameraManager::SetPostProcessingEffects(eng::QualitySettings::current().postEffects);
    CameraManager::SetCullingDistances(Data::state().quality);
}

void Options::ToggleFullScreen() {
    if (eng::Application::fullScreen()) {
        eng::Application::SetFullScreen(false);
        return;
    }
    eng::Application::SetResolution(Data::state().fullScreenWidth, Data::state().fullScreenHeight, true);
    eng::Application::SetFullScreen(true);
}

}  // namespace brakk

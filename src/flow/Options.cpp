#include "flow/Options.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "camera/CameraManager.h"
#include "core/data/Data.h"
#include "engine/app/Application.h"
#include "engine/render/QualitySettings.h"

namespace brakk {

void Options::SetVisuals() {
    std::string name = eng::Application::isWebPlayer() ? "WebGL" + Data::state().quality : Data::state().quality;
    std::vector<std::string> names = eng::QualitySettings::names();
    if (std::find(names.begin(), names.end(), name) == names.end())
        throw std::invalid_argument("Unknown quality setting!");
    eng::QualitySettings::SetQualityLevel(name, true);
    CameraManager::SetPostProcessingEffects(Data::state().quality == "Fantastic");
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

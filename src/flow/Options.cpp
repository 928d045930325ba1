/*
 * Applies the quality and full-screen settings held in Data to the engine and the camera.
 * LevelName is shared by SetVisuals and CheckQuality, so both judge a name alike.
 */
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

namespace {

// On a web player a quality of "High" becomes "WebGLHigh"; elsewhere it stays "High".
std::string LevelName(const std::string& quality) {
    return eng::Application::isWebPlayer() ? "WebGL" + quality : quality;
}

}  // namespace

void Options::SetVisuals() {
    const std::string& quality = Data::state().quality;
    // Refuses a name that is no level before anything changes.
    eng::QualitySettings::SetQualityLevel(LevelName(quality), true);
    // Must follow the selection above, because current() is read for the level just chosen.
    CameraManager::SetPostProcessingEffects(eng::QualitySettings::current().postEffects);
    // Takes the plain quality name, without the web prefix.
    CameraManager::SetCullingDistances(quality);
}

void Options::CheckQuality(const std::string& quality) {
    std::vector<std::string> names = eng::QualitySettings::names();
    if (std::find(names.begin(), names.end(), LevelName(quality)) == names.end())
        throw std::invalid_argument("Unknown quality setting!");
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

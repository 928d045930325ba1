// What the page's automated checks (scripts/test --web) read from the running game, and the one
// setting they change the way an options screen would: called from JavaScript with ccall.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "core/data/Data.h"
#include "core/data/Scripts.h"
#include "core/save/UserData.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "flow/LevelScript.h"
#include "flow/Options.h"

// {"frame", "scene", "playing" (the player has control), "fading" (the fade-in still covers the
// city), "standIn" {"position", "yaw"} or null, "quality" (the setting), "qualityLevel" (the
// engine's level)}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* brakk_probe() {
    static std::string text;
    nlohmann::json probe;
    probe["frame"] = eng::Time::frameCount();
    probe["scene"] = brakk::Data::scene;
    brakk::LevelScript* level = brakk::Scripts::levelScript.Get();
    probe["playing"] = level && level->acceptUserInput;
    probe["fading"] = eng::GameObject::Find("Interface/FadePanel/FadeInGame") != nullptr;
    probe["standIn"] = nullptr;
    if (eng::GameObject* standIn = eng::GameObject::Find("StandIn")) {
        eng::Vec3 p = standIn->transform().position();
        probe["standIn"] = {{"position", {p.x, p.y, p.z}}, {"yaw", standIn->transform().eulerAngles().y}};
    }
    probe["quality"] = brakk::Data::quality;
    probe["qualityLevel"] = eng::QualitySettings::current().name;
    text = probe.dump();
    return text.c_str();
}

// Applies and saves the quality setting; false (with nothing changed) for a name the game lacks.
extern "C" EMSCRIPTEN_KEEPALIVE int brakk_set_quality(const char* name) {
    std::string previous = brakk::Data::quality;
    brakk::Data::quality = name;
    try {
        brakk::Options::SetVisuals();
    } catch (const std::invalid_argument&) {
        brakk::Data::quality = previous;
        return 0;
    }
    brakk::UserData::Save();
    return 1;
}

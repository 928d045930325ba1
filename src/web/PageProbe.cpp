// What the page's automated checks (scripts/test --web) read from the running game, and the one
// setting they change the way an options screen would: called from JavaScript with ccall.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "characters/Brakk.h"
#include "core/data/Data.h"
#include "core/data/Scripts.h"
#include "core/save/UserData.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "flow/LevelScript.h"
#include "flow/Options.h"

// {"frame", "scene", "playing" (the player has control), "fading" (the fade-in still covers the
// city), "player" {"position", "yaw"} of the commando or null, "quality" (the setting), "qualityLevel" (the
// engine's level)}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* brakk_probe() {
    static std::string text;
    nlohmann::json probe;
    probe["frame"] = eng::Time::frameCount();
    probe["scene"] = brakk::Data::state().scene;
    brakk::LevelScript* level = brakk::Scripts::state().levelScript.Get();
    probe["playing"] = level && level->acceptUserInput;
    probe["fading"] = eng::GameObject::Find("Interface/FadePanel/FadeInGame") != nullptr;
    probe["player"] = nullptr;
    if (brakk::Brakk* player = brakk::Scripts::state().brakk.Get()) {
        const eng::Transform& t = player->transform();
        eng::Vec3 p = t.position();
        probe["player"] = {{"position", {p.x, p.y, p.z}}, {"yaw", t.eulerAngles().y}};
    }
    probe["quality"] = brakk::Data::state().quality;
    probe["qualityLevel"] = eng::QualitySettings::current().name;
    text = probe.dump();
    return text.c_str();
}

// Applies and saves the quality setting; false (with nothing changed) for a name the game lacks.
extern "C" EMSCRIPTEN_KEEPALIVE int brakk_set_quality(const char* name) {
    std::string previous = brakk::Data::state().quality;
    brakk::Data::state().quality = name;
    try {
        brakk::Options::SetVisuals();
    } catch (const std::invalid_argument&) {
        brakk::Data::state().quality = previous;
        return 0;
    }
    brakk::UserData::Save();
    return 1;
}

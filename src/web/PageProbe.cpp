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
#include "engine/app/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "flow/LevelScript.h"
#include "flow/Options.h"
#include "missions/MissionManager.h"

namespace {

// Screen points with the origin at the top left, as the page's screenshots have it.
nlohmann::json PagePoint(float x, float y) { return {x, eng::Application::screenHeight() - y}; }

// Where the element of the interface covers the screen, as [left, top, right, bottom], or null
// when it does not show.
nlohmann::json ShownRect(const std::string& path) {
    eng::GameObject* g = eng::GameObject::Find(path);
    auto* rect = g ? g->GetComponent<eng::RectTransform>() : nullptr;
    if (!rect || !g->activeInHierarchy()) return nullptr;
    eng::Rect r = rect->worldRect();
    nlohmann::json lowLeft = PagePoint(r.x, r.y), highRight = PagePoint(r.XMax(), r.YMax());
    return {lowLeft[0], highRight[1], highRight[0], lowLeft[1]};
}

}  // namespace

// {"frame", "scene", "mission" (its number), "panels" (the interface's panels that show),
// "selected" (the button the keyboard is on, or null), "playing" (the player has control),
// "fading" (the fade-in still covers the city), "player" {"position", "yaw", "onScreen" (a line
// up the commando's body from hip to chest as two page points, when the camera sees him)} or
// null, "hud" {"health", "score"} (where the health bar's fill and the score's figures show),
// "quality" (the setting), "qualityLevel" (the engine's level)}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* brakk_probe() {
    static std::string text;
    nlohmann::json probe;
    probe["frame"] = eng::Time::frameCount();
    probe["scene"] = brakk::Data::state().scene;
    brakk::LevelScript* level = brakk::Scripts::state().levelScript.Get();
    probe["mission"] = brakk::MissionManager::state().missionData.mission;
    probe["panels"] = nlohmann::json::array();
    if (eng::GameObject* ui = eng::GameObject::Find("Interface"))
        for (eng::Transform* child : ui->transform().children())
            if (child->gameObject().activeInHierarchy()) probe["panels"].push_back(child->gameObject().name());
    eng::EventSystem* events = eng::EventSystem::current();
    eng::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    probe["selected"] = selected && selected->activeInHierarchy() ? nlohmann::json(selected->name()) : nullptr;
    probe["playing"] = level && level->acceptUserInput;
    probe["fading"] = eng::GameObject::Find("Interface/FadePanel/FadeInGame") != nullptr;
    probe["player"] = nullptr;
    if (brakk::Brakk* player = brakk::Scripts::state().brakk.Get()) {
        const eng::Transform& t = player->transform();
        eng::Vec3 p = t.position();
        probe["player"] = {{"position", {p.x, p.y, p.z}}, {"yaw", t.eulerAngles().y}, {"onScreen", nullptr}};
        if (eng::Camera* camera = eng::Camera::main()) {
            eng::Vec3 hip = camera->WorldToScreenPoint(p + eng::Vec3{0, 0.95f, 0});
            eng::Vec3 chest = camera->WorldToScreenPoint(p + eng::Vec3{0, 1.35f, 0});
            if (hip.z > 0 && chest.z > 0)
                probe["player"]["onScreen"] = {PagePoint(hip.x, hip.y), PagePoint(chest.x, chest.y)};
        }
    }
    probe["hud"] = {{"health", ShownRect("Interface/GamePanel/Health/BarFill")},
                    {"score", ShownRect("Interface/GamePanel/Score/ScoreValue")}};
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

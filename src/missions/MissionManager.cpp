#include "missions/MissionManager.h"

#include <algorithm>

#include "characters/StandInTarget.h"
#include "core/data/DataError.h"
#include "engine/log/Log.h"

namespace brakk {

void MissionManager::SetupMission(int aMission) {
    missionInProgress = false;
    std::string branchName = "Mission" + std::to_string(aMission);
    missionHolder = eng::GameObject::Find("Mission");
    eng::GameObject* branch = nullptr;
    if (eng::GameObject* holder = missionHolder.Get())
        for (eng::Transform* child : holder->transform().children()) {
            eng::GameObject& g = child->gameObject();
            bool mine = g.name() == branchName;
            g.SetActive(mine);
            if (mine) branch = &g;
        }
    eng::GameObject* spawn = nullptr;
    if (branch)
        for (eng::Transform* child : branch->transform().children())
            if (child->gameObject().name() == "BrakkSpawn") spawn = &child->gameObject();
    if (!spawn) spawn = eng::GameObject::Find("BrakkSpawnDefault");
    if (!spawn) eng::Log::Warning("[MissionManager] " + branchName + " has no BrakkSpawn and there is no BrakkSpawnDefault");
    spawnPoint = spawn;
    if (eng::GameObject* avatar = eng::GameObject::Find("StandIn"))
        if (auto* standIn = avatar->GetComponent<StandInTarget>(); standIn && spawn) standIn->Place(*spawn);
    missionInProgress = true;
}

void MissionManager::LoadMissionProgress(const std::string& aString) {
    if (aString == "Dynamic") return;
    std::string text = aString;
    std::replace(text.begin(), text.end(), '.', ',');
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!parsed.is_object()) throw DataError("The saved mission progress is not a JSON object: " + aString);
    savedProgress = std::move(parsed);
}

void MissionManager::Reset() {
    missionHolder.Reset();
    spawnPoint.Reset();
    missionInProgress = false;
    savedProgress = nlohmann::ordered_json::object();
}

}  // namespace brakk

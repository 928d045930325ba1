#include "missions/MissionManager.h"

#include <algorithm>

#include "characters/StandInTarget.h"
#include "core/data/DataError.h"
#include "core/data/GameState.h"
#include "core/data/ManagerTable.h"
#include "engine/log/Log.h"

namespace brakk {

MissionManager::State& MissionManager::state() { return GameState::Of<State>(); }

void MissionManager::SetupMission(int mission) {
    State& s = state();
    s.missionInProgress = false;
    ManagerTable::SetupMission();
    std::string branchName = "Mission" + std::to_string(mission);
    s.missionHolder = eng::GameObject::Find("Mission");
    eng::GameObject* branch = nullptr;
    if (eng::GameObject* holder = s.missionHolder.Get())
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
    s.spawnPoint = spawn;
    if (eng::GameObject* avatar = eng::GameObject::Find("StandIn"))
        if (auto* standIn = avatar->GetComponent<StandInTarget>(); standIn && spawn) standIn->Place(*spawn);
    s.missionInProgress = true;
}

void MissionManager::LoadMissionProgress(const std::string& progress) {
    if (progress == "Dynamic") return;
    std::string text = progress;
    std::replace(text.begin(), text.end(), '.', ',');
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!parsed.is_object()) throw DataError("The saved mission progress is not a JSON object: " + progress);
    state().savedProgress = std::move(parsed);
}

}  // namespace brakk

#include "missions/MissionManager.h"

#include "camera/CameraManager.h"
#include "characters/Brakk.h"
#include "characters/CharacterManager.h"
#include "characters/CursorManager.h"
#include "core/GenericFunctionsScript.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/GameState.h"
#include "core/data/ManagerTable.h"
#include "core/data/Scripts.h"
#include "core/save/UserData.h"
#include "engine/log/Log.h"
#include "missions/MissionProgressText.h"
#include "missions/ShopItemManager.h"
#include "vehicles/VehicleManager.h"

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
    BuildUser();
    AdoptPlacedVehicles(branch);
    ShopItemManager::InitializeShopItems();
    // There is no get-ready sequence yet: control goes to the player at once.
    MissionInput(true);
    s.missionInProgress = true;
}

void MissionManager::BuildUser() {
    eng::GameObject* spawn = state().spawnPoint.Get();
    if (!spawn) return;
    CharacterManager::AddCharacter("Brakk", CharacterManager::CONTROLLER::User, *spawn);
    if (Brakk* brakk = Scripts::state().brakk.Get()) CameraManager::UpdateSettings("Brakk", &brakk->gameObject());
}

void MissionManager::AdoptPlacedVehicles(eng::GameObject* branch) {
    if (eng::GameObject* traffic = branch ? GenericFunctionsScript::Search(branch, "Traffic") : nullptr)
        VehicleManager::AddVehiclesFromChildren(*traffic, VehicleManager::CONTROLLER::Empty);
    for (const char* name : {"PlayerUnitsMain", "PlayerUnits"})
        if (eng::GameObject* units = eng::GameObject::Find(name))
            VehicleManager::AddVehiclesFromChildren(*units, VehicleManager::CONTROLLER::Empty);
}

void MissionManager::MissionInput(bool state) {
    if (Brakk* brakk = Scripts::state().brakk.Get()) brakk->AllowInput(state);
    CameraManager::AllowInput(state);
    CharacterManager::AllowInputEnemies(state);
    VehicleManager::SetVehiclesActive(state);
    CursorManager::SetCursor(!state);
    Data::state().pausingAllowed = state;
}

void MissionManager::LoadMissionProgress(const std::string& progress) {
    state().savedProgress = MissionProgressText::Read(progress);
}

void MissionManager::SaveMissionProgress() {
    GameData::state().missionProgress = MissionProgressText::Write(state().savedProgress);
    UserData::Save();
}

}  // namespace brakk

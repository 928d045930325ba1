/*
 * Runs a mission from set-up to its stored result, with everything shared through State.
 * SetupMission copies the record into missionData and builds the level with input off, and
 * StartMission opens the run. ProcessTarget then counts destroyed things until the target is met.
 * Completing, failing and aborting all pass through EndRun, which lets a run end once, and then
 * store the result, save it and reset the managers. Stored results return as JSON text through
 * LoadMissionProgress and feed the next set-up of the same mission.
 */
#include "missions/MissionManager.h"

#include <algorithm>
#include <charconv>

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
#include "engine/scene/World.h"
#include "missions/GadgetManager.h"
#include "missions/MedalsManager.h"
#include "missions/Mission.h"
#include "missions/MissionProgressText.h"
#include "missions/PickUpManager.h"
#include "missions/ShopItemManager.h"
#include "missions/SpawnerManager.h"
#include "ui/GamePanel.h"
#include "ui/InterfaceScript.h"
#include "vehicles/VehicleManager.h"
#include "world/DestructibleManager.h"

namespace brakk {

namespace {

using Medal = MedalsManager::Medal;

void AddToMedal(Medal medal, int step) {
    if (MedalsBaseManager* medals = Scripts::state().medalsManager) medals->UpdateMedal(int(medal), step);
}

// Medals 1 and 9, each once.
void AwardFirstCompletion() {
    MedalsBaseManager* medals = Scripts::state().medalsManager;
    if (!medals) return;
    // Both get a step of 1 for each mission completed for the first time, so a target above 1
    // counts different missions, not repeated runs.
    for (Medal medal : {Medal::FIRSTBLOOD, Medal::MISSIONMASTER})
        if (!medals->IsMedalObtained(int(medal))) medals->UpdateMedal(int(medal), 1);
}

// Null while either the interface or its game panel is absent, so callers test the result before
// using it.
GamePanel* Hud() {
    InterfaceScript* ui = Scripts::state().interfaceScript.Get();
    return ui ? ui->gamePanelScript.Get() : nullptr;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Reads or writes the saved fields of a progress entry by name.
struct SavedField {
    std::string_view name;
    nlohmann::ordered_json* json;
    bool write;  // record -> json
    bool found = false;
    bool wrongShape = false;

    // Reflect calls this for every field of the record, and those with another name fall through.
    // Only bool and int values are carried over, so a field of another type needs its own case
    // here before it can join missionSaveList.
    template <class T>
    void operator()(std::string_view field, T& value) {
        if (field != name) return;
        found = true;
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int>) {
            // Reading is strict about the JSON type: 1 is refused for a bool, and 12.5 or "12" for
            // an int. The record's value then stays as it was.
            if (write) {
                *json = value;
            } else if (std::is_same_v<T, bool> ? json->is_boolean() : json->is_number_integer()) {
                value = json->get<T>();
            } else {
                wrongShape = true;
            }
        }
    }
};

}  // namespace

MissionManager::State& MissionManager::state() { return GameState::Of<State>(); }

// An empty result means the name is not a group, and ProcessTarget relies on that to treat the
// target as a single type. The lists are static, so the returned reference stays valid.
const std::vector<std::string>& MissionManager::GroupMembers(const std::string& group) {
    static const std::vector<std::string> enemy = {"EnemySuit", "EnemySwat", "EnemySoldier", "EnemyArmored", "EnemyMirva"};
    static const std::vector<std::string> traffic = {
        "TrafficBus",      "TrafficSchoolBus",  "TrafficSedan",      "TrafficDeliveryTruck",
        "TrafficHatchback", "TrafficVan",       "TrafficPolice",     "TrafficTaxi",
        "TrafficSportsCar", "TrafficTruck",     "TrafficTruckTrailer", "TrafficTruckGasTrailer"};
    static const std::vector<std::string> unit = {"Apache", "ArmyTruck", "ArmyTruckCloth", "F22",     "Helicopter",
                                                  "Hind",   "Limousine", "MammothTank",    "MissileTurret", "SwatVan",
                                                  "Tank",   "Turret",    "Van"};
    static const std::vector<std::string> none;
    if (group == "Enemy") return enemy;
    if (group == "Traffic") return traffic;
    if (group == "Unit") return unit;
    return none;
}

void MissionManager::LoadMissionProgress(const std::string& progress) {
    nlohmann::ordered_json saved = MissionProgressText::Read(progress);
    State& s = state();
    for (const auto& [name, member] : saved.items()) {
        MissionData entry;
        int number = 0;
        // 7 is the length of "Mission"; the min keeps the pointer inside names shorter than that.
        const char* digits = name.c_str() + std::min<size_t>(name.size(), 7);
        auto [end, error] = std::from_chars(digits, name.c_str() + name.size(), number);
        // The number must be written just as MissionProgressAsText writes it. "Mission3b" fails
        // because text remains after the 3, and "Mission03" because 3 turned back into text is
        // "3", not "03". Without this, two spellings could stand for one mission.
        bool named = name.rfind("Mission", 0) == 0 && error == std::errc() && *end == '\0' &&
                     std::to_string(number) == digits;
        if (!named || !MissionRecords.Bind(name, entry)) {
            eng::Log::Warning("[MissionManager] The saved progress of " + name + " is left out: there is no such mission");
            continue;
        }
        // The number comes from the key, since the mission field is not among the saved ones. The
        // rest of the entry keeps the values bound from the record.
        entry.mission = number;
        entry.targetsLeft = 0;
        bool shaped = member.is_object();
        for (const std::string& field : s.missionSaveList) {
            // Every listed field is required, so adding a name to missionSaveList makes entries
            // saved without it be left out.
            if (!shaped || !member.contains(field)) {
                shaped = false;
                break;
            }
            // A copy is taken because SavedField needs a pointer it could also write through,
            // while member is const.
            nlohmann::ordered_json value = member[field];
            SavedField visit{field, &value, false};
            entry.Reflect(visit);
            // A wrong type ends the loop at the next field's test, or is caught below if this was
            // the last field.
            shaped = !visit.wrongShape;
        }
        if (!shaped) {
            eng::Log::Warning("[MissionManager] The saved progress of " + name + " is left out: it is not " +
                              "{completed, totalTime, totalScore, hiddenPackage}");
            continue;
        }
        // The first entry for a mission wins, so loading on top of existing progress adds no
        // duplicates and does not overwrite results already held.
        if (GetMissionIndex(entry) >= 0) continue;
        s.missionProgress.push_back(entry);
    }
}

std::string MissionManager::MissionProgressAsText() {
    State& s = state();
    nlohmann::ordered_json progress = nlohmann::ordered_json::object();
    for (MissionData& entry : s.missionProgress) {
        nlohmann::ordered_json member = nlohmann::ordered_json::object();
        for (const std::string& field : s.missionSaveList) {
            nlohmann::ordered_json value;
            // In write mode the visitor copies the entry's field into value. The ordered JSON
            // keeps the order of missionSaveList.
            SavedField visit{field, &value, true};
            entry.Reflect(visit);
            member[field] = value;
        }
        progress["Mission" + std::to_string(entry.mission)] = member;
    }
    return MissionProgressText::Write(progress);
}

void MissionManager::SaveMissionProgress() {
    // GameData must receive the new text before Save is called; a change to missionProgress alone
    // stays in memory.
    GameData::state().missionProgress = MissionProgressAsText();
    UserData::Save();
}

int MissionManager::GetMissionIndex(const MissionData& missionData) {
    const auto& progress = state().missionProgress;
    for (size_t i = 0; i < progress.size(); ++i)
        if (progress[i].mission == missionData.mission) return int(i);
    return -1;
}

// The pointer leads into the missionProgress vector, so use it at once: an entry added by
// StoreMissionProgress or LoadMissionProgress may move the elements.
MissionData* MissionManager::GetMissionByID(int id) {
    for (MissionData& entry : state().missionProgress)
        if (entry.mission == id) return &entry;
    return nullptr;
}

// Merges a run into the mission's single entry, or adds one. md.completed can be true for a failed
// replay, since SetupMission copies it from the stored entry; md's totals are then the stored ones
// too, and merging them changes nothing.
void MissionManager::StoreMissionProgress(const MissionData& md, bool brakkDead) {
    State& s = state();
    int index = GetMissionIndex(md);
    bool everCompleted = md.completed;
    if (index >= 0) {
        MissionData& stored = s.missionProgress[size_t(index)];
        // Takes in both the stored and the given state, so that the death medal below goes only to
        // a mission never completed.
        everCompleted = stored.completed || md.completed;
        if (!stored.completed && md.completed) {
            stored.completed = true;
            AwardFirstCompletion();
        }
        if (md.completed) {
            stored.totalScore = std::max(stored.totalScore, md.totalScore);
            // 0 means no time yet and has to be replaced, since min would keep it for good. After
            // that the lower time wins: 90000 stored and 75000 given leaves 75000.
            stored.totalTime = stored.totalTime == 0 ? md.totalTime : std::min(stored.totalTime, md.totalTime);
        }
        // The flag is only ever raised here, so a later run without the package does not lose it.
        if (md.hiddenPackage) stored.hiddenPackage = true;
    } else {
        MissionData entry = md;
        if (md.completed) {
            AwardFirstCompletion();
        } else {
            // Without a completion there is no best result to keep, so both totals start from 0.
            entry.totalScore = 0;
            entry.totalTime = 0;
        }
        s.missionProgress.push_back(entry);
    }
    // Only a death counts here: FailMission passes true, while completing and aborting leave the
    // default false.
    if (brakkDead && !everCompleted) {
        MedalsBaseManager* medals = Scripts::state().medalsManager;
        if (medals && !medals->IsMedalObtained(int(Medal::MANDOWN))) medals->UpdateMedal(int(Medal::MANDOWN), 1);
    }
}

void MissionManager::SetupMission(int mission) {
    State& s = state();
    if (!MissionRecords.Contains("Mission" + std::to_string(mission))) {
        eng::Log::Warning("[MissionManager] There is no Mission" + std::to_string(mission) + "; mission 1 starts instead");
        mission = 1;
        // GameData must follow the fallback too, or NextMission would count on from the number
        // that has no record.
        GameData::state().mission = 1;
    }
    MissionData data;
    MissionRecords.Bind("Mission" + std::to_string(mission), data);
    data.mission = mission;
    data.targetsLeft = data.targetAmount;
    // Mobile play gets twice the time, so 60000 milliseconds become 120000. The change is made to
    // the bound copy, so it does not build up over repeated set-ups.
    if (GameData::state().mobile) data.targetTime *= 2;
    s.missionData = data;

    s.missionHolder = eng::GameObject::Find("Mission");
    if (!s.missionHolder) s.missionHolder = eng::GameObject::Create("Mission");
    // The listeners go with the previous run's component.
    if (Mission* previous = s.missionScript.Get()) eng::Destroy(previous);
    s.missionScript = s.missionHolder->AddComponent<Mission>();

    // Has to come before BuildUser, because it chooses the spawnPoint where the avatar is placed.
    ActivateMissionObject(mission);
    // The earlier best results go into the working record so that CompleteMission can compare the
    // new run with them.
    if (MissionData* stored = GetMissionByID(mission)) {
        s.missionData.completed = stored->completed;
        s.missionData.totalTime = stored->totalTime;
        s.missionData.totalScore = stored->totalScore;
        s.missionData.hiddenPackage = stored->hiddenPackage;
        if (stored->hiddenPackage) {
            // The marker has to go immediately: the search for "HiddenPackage" further down would
            // otherwise still find it and put the package out again.
            if (eng::GameObject* package = eng::GameObject::Find("HiddenPackage")) eng::DestroyImmediate(package);
            if (eng::GameObject* package = eng::GameObject::Find("PickUpHiddenPackage_Prefab")) eng::Destroy(package);
        }
    }
    // Counts left from an earlier run would otherwise add to this one and complete it too early.
    s.targetProgress.clear();
    s.missionInProgress = false;

    InitializeManagers();
    // The level marks where the package lies; one not yet found is put there to be picked up.
    if (eng::GameObject* marker = eng::GameObject::Find("HiddenPackage"))
        PickUpManager::AddPickUp("HiddenPackage", marker->transform().position());
    BuildUser();
    ShopItemManager::InitializeShopItems();
    BuildMissionContent(mission);
    // Nothing moves until the HUD's get-ready sequence starts the run: a tank that fired during
    // the intro killed a player still reading his orders.
    MissionInput(false);
}

void MissionManager::ActivateMissionObject(int mission) {
    State& s = state();
    std::string branchName = "Mission" + std::to_string(mission);
    eng::GameObject* branch = nullptr;
    if (eng::GameObject* holder = s.missionHolder.Get())
        for (eng::Transform* child : holder->transform().children()) {
            eng::GameObject& g = child->gameObject();
            bool mine = g.name() == branchName;
            // Exactly the selected branch ends up active. Siblings that are already inactive are
            // not touched.
            if (mine || g.activeSelf()) g.SetActive(mine);
            if (mine) branch = &g;
        }
    eng::GameObject* spawn = nullptr;
    if (branch)
        for (eng::Transform* child : branch->transform().children())
            if (child->gameObject().name() == "BrakkSpawn") spawn = &child->gameObject();
    // The default is searched for in the whole scene, but only when the branch has no direct child
    // named BrakkSpawn. If both are absent, spawnPoint is empty and BuildUser creates no avatar.
    if (!spawn) spawn = eng::GameObject::Find("BrakkSpawnDefault");
    if (!spawn) eng::Log::Warning("[MissionManager] " + branchName + " has no BrakkSpawn and there is no BrakkSpawnDefault");
    s.spawnPoint = spawn;
}

namespace {

// The direct child of the mission's branch of that name.
eng::GameObject* BranchChild(int mission, std::string_view name) {
    eng::GameObject* holder = MissionManager::state().missionHolder.Get();
    // The search goes through the mission's own branch, so objects of the same name in other
    // branches are not picked up. A null at either step gives null.
    eng::GameObject* branch = holder ? GenericFunctionsScript::FindChildSimple(holder, "Mission" + std::to_string(mission)) : nullptr;
    return branch ? GenericFunctionsScript::FindChildSimple(branch, name) : nullptr;
}

// A top-level object: a mission branch may hold one of the same name.
eng::GameObject* TopLevel(std::string_view name) {
    std::string path = "/" + std::string(name);
    return eng::GameObject::Find(path);
}

// One of the level's own parts: at the top, or in the generated city that holds the level's
// Buildings and Misc.
eng::GameObject* LevelPart(std::string_view name) {
    if (eng::GameObject* found = TopLevel(name)) return found;
    return eng::GameObject::Find("/City/" + std::string(name));
}

}  // namespace

void MissionManager::BuildMissionContent(int mission) {
    MissionData& md = state().missionData;
    // The flag lives in missionData, which SetupMission replaces, so it guards against a second
    // call within one set-up and not across runs. A record that sets it to true skips this block.
    if (!md.mainContentBuilt) {
        if (eng::GameObject* buildings = LevelPart("Buildings"))
            DestructibleManager::AddDestructiblesFromChildren(*buildings, "Building", "None", "DestructibleBuilding");
        if (eng::GameObject* misc = LevelPart("Misc"))
            DestructibleManager::AddDestructiblesFromChildren(*misc, "Dynamic", "None", "Destructible", true);
        for (const char* name : {"PlayerUnitsMain", "PlayerUnits"})
            if (eng::GameObject* units = TopLevel(name))
                VehicleManager::AddVehiclesFromChildren(*units, VehicleManager::CONTROLLER::Empty, false);
        md.mainContentBuilt = true;
    }
    if (eng::GameObject* misc = BranchChild(mission, "Misc"))
        DestructibleManager::AddDestructiblesFromChildren(*misc, "Dynamic", "None", "Destructible", true);
    SetupUnits(mission);
    SetupTraffic(mission);
}

void MissionManager::SetupUnits(int mission) {
    if (eng::GameObject* units = BranchChild(mission, "Units"))
        VehicleManager::AddVehiclesFromChildren(
            *units, GameData::state().AIController ? VehicleManager::CONTROLLER::AI : VehicleManager::CONTROLLER::Empty);
}

void MissionManager::SetupTraffic(int mission) {
    eng::GameObject* holder = state().missionHolder.Get();
    eng::GameObject* branch = holder ? GenericFunctionsScript::FindChildSimple(holder, "Mission" + std::to_string(mission)) : nullptr;
    // The first "Traffic" below the branch, the branch itself left out.
    eng::GameObject* traffic = nullptr;
    if (branch)
        for (eng::Transform* child : branch->transform().children())
            if (!traffic) traffic = GenericFunctionsScript::Search(&child->gameObject(), "Traffic");
    if (traffic) VehicleManager::AddVehiclesFromChildren(*traffic, VehicleManager::CONTROLLER::Empty);
}

void MissionManager::InitializeManagers() { ManagerTable::SetupMission(); }

void MissionManager::ResetManagers() {
    SpawnerManager::Reset();
    VehicleManager::Reset();
}

void MissionManager::BuildUser() {
    eng::GameObject* spawn = state().spawnPoint.Get();
    if (!spawn) return;
    CharacterManager::AddCharacter("Brakk", CharacterManager::CONTROLLER::User, *spawn);
    // Read only after AddCharacter, so that the camera gets the avatar of this set-up; without one
    // the camera settings are left alone.
    if (Brakk* brakk = Scripts::state().brakk.Get()) CameraManager::UpdateSettings("Brakk", &brakk->gameObject());
}

void MissionManager::StartMission() {
    MissionInput(true);
    // This flag starts both the clock in Mission::Update and the counting in ProcessTarget.
    state().missionInProgress = true;
}

// The parameter hides the static state() inside this function. The cursor gets the opposite value,
// so it is on while play input is off.
void MissionManager::MissionInput(bool state) {
    if (Brakk* brakk = Scripts::state().brakk.Get()) brakk->AllowInput(state);
    CameraManager::AllowInput(state);
    CharacterManager::AllowInputEnemies(state);
    VehicleManager::SetVehiclesActive(state);
    SpawnerManager::SetSpawnersActive(state);
    CursorManager::SetCursor(!state);
    Data::state().pausingAllowed = state;
}

void MissionManager::ProcessTarget(const std::string& target, int score) {
    State& s = state();
    if (!s.missionInProgress) return;
    // Every destroyed thing adds to the score, whether or not it belongs to the mission's target.
    s.missionData.score += score;
    GamePanel* hud = Hud();
    if (hud) hud->PickUp("Score", score);
    // A part of the name is enough here, so "EnemySuit" and "EnemySwat" both count. The Tank test
    // below wants the whole name, so "MammothTank" gives no step to that medal.
    if (Contains(target, "Enemy")) {
        if (GadgetManager::GadgetOwned("CashForKills")) GameData::state().cash += score;
        if (hud) hud->AddKillStreakKill();
        AddToMedal(Medal::THEBUTCHER, 1);
    }
    if (Contains(target, "Building")) AddToMedal(Medal::DESTROYEROFWORLDS, 1);
    if (target == "Tank") AddToMedal(Medal::TANKBUSTER, 1);
    if (Contains(target, "RedBarrel")) AddToMedal(Medal::REDBARRELRAGE, 1);
    // Must be raised before the totals below are compared, or the last kill would not complete the
    // mission.
    ++s.targetProgress[target];

    const std::vector<std::string>& group = GroupMembers(s.missionData.target);
    if (!group.empty()) {
        // A group's progress is the sum over its members: for "Enemy" with an amount of 3, two
        // EnemySuit and one EnemySwat complete it. Each call adds at most 1, so the sum cannot
        // jump past the amount.
        int count = 0;
        for (const std::string& member : group)
            if (auto it = s.targetProgress.find(member); it != s.targetProgress.end()) count += it->second;
        if (std::find(group.begin(), group.end(), target) != group.end()) --s.missionData.targetsLeft;
        if (count == s.missionData.targetAmount) CompleteMission();
        return;
    }
    if (target == s.missionData.target) --s.missionData.targetsLeft;
    // For a single type only its own count matters. Looking up a type not yet destroyed adds it to
    // the map with 0.
    if (s.targetProgress[s.missionData.target] == s.missionData.targetAmount) CompleteMission();
}

namespace {

// Whether a run may end now; if so the run is over.
bool EndRun() {
    MissionManager::State& s = MissionManager::state();
    // The first ending wins: once a run is completed, a death in the same moment is refused here
    // and cannot store a failure as well. With missionEnds off, the run simply goes on.
    if (!s.missionInProgress || !GameData::state().missionEnds) return false;
    MissionManager::MissionInput(false);
    s.missionInProgress = false;
    return true;
}

}  // namespace

void MissionManager::CompleteMission() {
    if (!EndRun()) return;
    MissionData& md = state().missionData;
    md.completed = true;
    // Best values are settled in md before storing, because StoreMissionProgress merges the totals
    // and not the run's own time and score. A first run of 95000 becomes the best time, and a
    // later 80000 replaces it.
    md.totalTime = md.totalTime == 0 ? md.time : std::min(md.totalTime, md.time);
    md.totalScore = std::max(md.score, md.totalScore);
    // Runs before the save so that the advanced mission number is already in GameData. It does not
    // touch md.mission, so the result is still stored under the mission just played.
    NextMission();
    StoreMissionProgress(md);
    SaveMissionProgress();
    ResetManagers();
    if (InterfaceScript* ui = Scripts::state().interfaceScript.Get()) ui->Results();
}

void MissionManager::FailMission() {
    if (!EndRun()) return;
    // GameData's mission number is left as it is, so the same mission stays selected after a
    // failure.
    StoreMissionProgress(state().missionData, true);
    SaveMissionProgress();
    ResetManagers();
    if (InterfaceScript* ui = Scripts::state().interfaceScript.Get()) ui->GameOver();
}

void MissionManager::AbortMission() {
    if (!EndRun()) return;
    // An aborted run is stored like a failed one but without the death, and no interface screen is
    // called.
    StoreMissionProgress(state().missionData);
    SaveMissionProgress();
    ResetManagers();
}

void MissionManager::NextMission() {
    GameData::State& game = GameData::state();
    game.mission += 1;
    // Replaying an earlier mission never lowers the unlocked number: finishing 12 with 15 unlocked
    // selects 13 and leaves 15.
    if (game.mission > game.unlockedMissions) game.unlockedMissions = game.mission;
    // The wrap comes after the unlocking. With loopMissionsAt at 30, finishing 30 counts to 31,
    // raises unlockedMissions to at least 31, and then selects mission 1.
    if (game.mission > game.loopMissionsAt) game.mission = 1;
}

}  // namespace brakk

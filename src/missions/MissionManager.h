#pragma once
// Sets up the selected mission in the level, counts what the player destroys against its target,
// ends the run as completed, failed or aborted, and keeps each mission's best result in the saved
// progress. It hears of destroyed things through the TargetDestroyed notice and of the avatar's
// death through BrakkDied, while the running mission's Mission component lives.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "missions/MissionData.h"

namespace brakk {

class Mission;

class MissionManager {
public:
    MissionManager() = delete;

    struct State {
        // The scene object "Mission", holding one branch "Mission" + n per mission.
        eng::Ref<eng::GameObject> missionHolder;
        eng::Ref<Mission> missionScript;
        MissionData missionData;
        // One entry per mission ever stored, in the order first stored or loaded.
        std::vector<MissionData> missionProgress;
        // Type name -> number destroyed in this run.
        std::map<std::string, int> targetProgress;
        bool missionInProgress = false;
        // The fields of a progress entry that are saved, in this order.
        std::vector<std::string> missionSaveList = {"completed", "totalTime", "totalScore", "hiddenPackage"};
        // Where the player starts: the branch's "BrakkSpawn", else "BrakkSpawnDefault".
        eng::Ref<eng::GameObject> spawnPoint;
    };

    static State& state();

    // The members of the target groups.
    static const std::vector<std::string>& GroupMembers(const std::string& group);

    // "Dynamic" for none yet, else the stored JSON text (MissionProgressText); a text that gives
    // no JSON object fails with a DataError. Entries of missions without a record, or of another
    // shape, are left out with a log line each.
    static void LoadMissionProgress(const std::string& progress);
    // Stores the progress in GameData's missionProgress and saves the settings.
    static void SaveMissionProgress();
    // The stored text of missionProgress.
    static std::string MissionProgressAsText();
    static void StoreMissionProgress(const MissionData& missionData, bool brakkDead = false);
    // Index in missionProgress of the mission's entry, or -1.
    static int GetMissionIndex(const MissionData& missionData);
    // The mission's progress entry, or none.
    static MissionData* GetMissionByID(int id);

    // Prepares a run: the record, the branch, the managers, the avatar, the shop items, the
    // content. A mission without a record starts mission 1, with a log line.
    static void SetupMission(int mission);
    static void StartMission();
    static void CompleteMission();
    static void FailMission();
    static void AbortMission();
    static void NextMission();
    // Play input on or off: the avatar, the camera's look, the enemies, the vehicles, the
    // spawners, the pointer and pausing.
    static void MissionInput(bool state);
    // One destroyed thing of type target worth score points; ignored outside a run.
    static void ProcessTarget(const std::string& target, int score = 0);

    static void InitializeManagers();
    static void ResetManagers();
    // The avatar at the spawn point, followed by the camera.
    static void BuildUser();
    static void ActivateMissionObject(int mission);
    // Once a run, the level's own content (the player's vehicles); then, for every set-up, the
    // mission branch's units and traffic.
    static void BuildMissionContent(int mission);
    static void SetupUnits(int mission);
    static void SetupTraffic(int mission);
};

}  // namespace brakk

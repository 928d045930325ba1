#pragma once
// Sets up the selected mission in the level and keeps the saved per-mission progress.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"

namespace brakk {

class MissionManager {
public:
    MissionManager() = delete;

    struct State {
        // The scene object "Mission", holding one branch "Mission" + n per mission.
        eng::Ref<eng::GameObject> missionHolder;
        // Where the player starts: the branch's "BrakkSpawn", else "BrakkSpawnDefault".
        eng::Ref<eng::GameObject> spawnPoint;
        bool missionInProgress = false;
        // The progress, one member per mission ("Mission" + n): read at start-up, saved by
        // SaveMissionProgress.
        nlohmann::ordered_json savedProgress = nlohmann::ordered_json::object();
    };

    static State& state();

    // Shows the branch of the mission, hides the other branches, sets up the managers, puts the
    // avatar at the spawn point and starts the run.
    static void SetupMission(int mission);
    // The avatar at the spawn point, followed by the camera.
    static void BuildUser();
    // The traffic parked in the mission's branch and the vehicles placed for the player become vehicles.
    static void AdoptPlacedVehicles(eng::GameObject* branch);
    // Play input on or off: the avatar, the camera's look, the enemies, the vehicles, the pointer
    // and pausing.
    static void MissionInput(bool state);
    // The Globals MissionProgress: "Dynamic" for none yet, else the stored form of a JSON object
    // (MissionProgressText). Anything else fails with a DataError.
    static void LoadMissionProgress(const std::string& progress);
    // Stores the progress in GameData's missionProgress and saves the settings.
    static void SaveMissionProgress();
};

}  // namespace brakk

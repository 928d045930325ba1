#pragma once
// Sets up the selected mission in the level and keeps the saved per-mission progress.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"

namespace brakk {

class MissionManager {
public:
    MissionManager() = delete;

    // The scene object "Mission", holding one branch "Mission" + n per mission.
    static inline eng::Ref<eng::GameObject> missionHolder;
    // Where the player starts: the branch's "BrakkSpawn", else "BrakkSpawnDefault".
    static inline eng::Ref<eng::GameObject> spawnPoint;
    static inline bool missionInProgress = false;
    // The saved progress as read at start-up, one member per mission ("Mission" + n).
    static inline nlohmann::ordered_json savedProgress = nlohmann::ordered_json::object();

    // Shows the branch of aMission, hides the other branches and starts the run.
    static void SetupMission(int aMission);
    // aString is the Globals MissionProgress: "Dynamic" for none yet, else compact JSON with full
    // stops in place of commas. Anything but a JSON object fails with a DataError.
    static void LoadMissionProgress(const std::string& aString);

    static void Reset();
};

}  // namespace brakk

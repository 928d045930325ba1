#pragma once
// The registry of game-level state: mission progress, cash, purchases, cheats and flags,
// mirrored from Globals into typed fields and back.
#include <memory>
#include <string>
#include <vector>

#include "core/data/DicDictionary.h"
#include "core/data/GlobalBinding.h"
#include "engine/scene/GameObject.h"

namespace brakk {

class GameData {
public:
    GameData() = delete;

    // The same dictionary as Data::Globals.
    static inline std::shared_ptr<DicDictionary> Globals;

    // Bound to Globals keys. Defaults are set by Reset.
    static inline int cash;
    static inline bool invertMouse;
    static inline float mouseSensitivity;
    static inline int mission;
    static inline std::string missionProgress;
    static inline bool missionEnds;
    static inline int unlockedMissions;
    static inline int loopMissionsAt;
    static inline bool skipMissionSelect;
    static inline std::vector<std::string> boughtShopItems;
    static inline bool godMode;
    static inline std::string cheatText;
    static inline int highscore;
    static inline bool buildAI;
    static inline bool AIController;
    static inline bool createDestructibles;
    static inline bool createVehicles;
    static inline bool skipGetReady;

    // The Globals dictionary MedalProgression itself, so medal progress is saved with Globals.
    static inline std::shared_ptr<DicDictionary> medalProgression;
    static inline eng::Ref<eng::GameObject> currentObjectUnderMouse;
    static inline bool mobile;
    static inline bool skipMenuPanelSequence;
    static inline bool skipToEndGame;

    static void Init();
    static void CopyFromGlobalsToGameData();
    static void CopyFromGameDataToGlobals();
    // The platform flag and the medal progress, at the end of start-up.
    static void Start();

    static const std::vector<GlobalBinding>& Bindings();
    static void Reset();
};

}  // namespace brakk

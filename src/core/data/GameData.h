#pragma once
// The registry of game-level state: mission progress, cash, purchases, cheats and flags,
// mirrored from Globals into typed fields and back.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/DicDictionary.h"
#include "engine/scene/GameObject.h"

namespace brakk {

class GameData {
public:
    GameData() = delete;

    struct State {
        // Mirrored from the Globals keys that Reflect names.
        int cash = 0;
        bool invertMouse = false;
        float mouseSensitivity = 1.0f;
        int mission = 1;
        std::string missionProgress;
        bool missionEnds = true;
        int unlockedMissions = 1;
        int loopMissionsAt = 1;
        bool skipMissionSelect = false;
        std::vector<std::string> boughtShopItems;
        // The player's own keys and pad buttons, "Name|key|pad button" per changed action.
        std::vector<std::string> controlBindings;
        bool godMode = false;
        std::string cheatText;
        int highscore = 0;
        bool buildAI = true;
        bool AIController = true;
        bool createDestructibles = true;
        bool createVehicles = true;
        bool skipGetReady = false;
        bool showFPS = false;

        // The Globals dictionary MedalProgression itself, so medal progress is saved with Globals.
        std::shared_ptr<DicDictionary> medalProgression;
        eng::Ref<eng::GameObject> currentObjectUnderMouse;
        bool mobile = false;
        bool skipMenuPanelSequence = false;
        bool skipToEndGame = false;

        template <class V>
        void Reflect(V& v) {
            v("Cash", cash);
            v("InvertMouse", invertMouse);
            v("MouseSensitivity", mouseSensitivity);
            v("Mission", mission);
            v("MissionProgress", missionProgress);
            v("MissionEnds", missionEnds);
            v("UnlockedMissions", unlockedMissions);
            v("LoopMissionsAt", loopMissionsAt);
            v("SkipMissionSelect", skipMissionSelect);
            v("BoughtShopItems", boughtShopItems);
            v("ControlBindings", controlBindings);
            v("GodMode", godMode);
            v("CheatText", cheatText);
            v("Highscore", highscore);
            v("BuildAI", buildAI);
            v("AIController", AIController);
            v("CreateDestructibles", createDestructibles);
            v("CreateVehicles", createVehicles);
            v("SkipGetReady", skipGetReady);
            v("ShowFPS", showFPS);
        }
    };

    static State& state();

    static void CopyFromGlobalsToGameData();
    static void CopyFromGameDataToGlobals();
    // The platform (Globals may make the desktop build a phone) and the medal progress, at the end
    // of start-up.
    static void Start();
    static bool IsBought(std::string_view shopItem);
};

}  // namespace brakk

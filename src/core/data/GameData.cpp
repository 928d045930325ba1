#include "core/data/GameData.h"

#include "core/data/Data.h"
#include "engine/app/Application.h"

namespace brakk {

const std::vector<GlobalBinding>& GameData::Bindings() {
    using Copy = GlobalBinding::ListCopy;
    static const std::vector<GlobalBinding> bindings = {
        {"Cash", &cash},
        {"InvertMouse", &invertMouse},
        {"MouseSensitivity", &mouseSensitivity},
        {"Mission", &mission},
        {"MissionProgress", &missionProgress},
        {"MissionEnds", &missionEnds},
        {"UnlockedMissions", &unlockedMissions},
        {"LoopMissionsAt", &loopMissionsAt},
        {"SkipMissionSelect", &skipMissionSelect},
        {"BoughtShopItems", &boughtShopItems, Copy::Append},
        {"GodMode", &godMode},
        {"CheatText", &cheatText},
        {"Highscore", &highscore},
        {"BuildAI", &buildAI},
        {"AIController", &AIController},
        {"CreateDestructibles", &createDestructibles},
        {"CreateVehicles", &createVehicles},
        {"SkipGetReady", &skipGetReady},
    };
    return bindings;
}

void GameData::Init() { Globals = Data::Globals; }

void GameData::CopyFromGlobalsToGameData() { CopyToFields(Bindings(), Data::GetGlobals()); }

void GameData::CopyFromGameDataToGlobals() { CopyToGlobals(Bindings(), Data::GetGlobals()); }

void GameData::Start() {
    mobile = eng::Application::isMobilePlatform() || Data::platform == "iOS" || Data::platform == "Android";
    medalProgression = Data::GetGlobals().Get("MedalProgression").dictPtr();
}


void GameData::Reset() {
    Globals.reset();
    cash = 0;
    invertMouse = false;
    mouseSensitivity = 1.0f;
    mission = 1;
    missionProgress.clear();
    missionEnds = true;
    unlockedMissions = 1;
    loopMissionsAt = 1;
    skipMissionSelect = false;
    boughtShopItems.clear();
    godMode = false;
    cheatText.clear();
    highscore = 0;
    buildAI = true;
    AIController = true;
    createDestructibles = true;
    createVehicles = true;
    skipGetReady = false;
    medalProgression.reset();
    currentObjectUnderMouse.Reset();
    mobile = false;
    skipMenuPanelSequence = false;
    skipToEndGame = false;
}

}  // namespace brakk

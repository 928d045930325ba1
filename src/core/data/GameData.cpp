#include "core/data/GameData.h"

#include "core/data/Data.h"
#include "core/Options.h"
#include "core/data/Scripts.h"
#include "core/localization/Languages.h"
#include "engine/app/Application.h"
#include "engine/resources/SceneManager.h"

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
    Scripts::CreateManager("MedalsManager");
    Options::SetVisuals();
    Languages::Init();
    eng::SceneManager::Get().LoadScene("Loading");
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

#include "flow/LevelScript.h"

#include "audio/AudioManager.h"
#include "camera/CameraManager.h"
#include "characters/CursorManager.h"
#include "cheats/CheatManager.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/Scripts.h"
#include "core/data/SharedRecords.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioListener.h"
#include "engine/log/Log.h"
#include "engine/resources/SceneManager.h"
#include "engine/time/Time.h"
#include "flow/InputManager.h"
#include "flow/StartUpCode.h"
#include "missions/MissionManager.h"
#include "ui/InterfaceScript.h"

namespace brakk {

BRAKK_COMPONENT(LevelScript, eng::Component);

MiscData LevelScript::MiscSettings() {
    MiscData misc;
    if (const DicDictionary* section = SharedRecords::Section("Misc")) RecordBinder::Bind(*section, misc);
    return misc;
}

void LevelScript::Awake() {
    if (StartUpCode::RestartWithoutStartUp(gameObject())) return;
    registered_ = true;
    Scripts::levelScript = this;
    CameraManager::Initialize();
    CameraManager::AddCamera();
}

void LevelScript::Update() {
    if (Scripts::audioManager) Scripts::audioManager->Update();
    if (acceptUserInput && Scripts::inputManager) Scripts::inputManager->Update();
    if (Scripts::cheatManager) Scripts::cheatManager->Update();
}

void LevelScript::OnDestroy() {
    if (!registered_) return;
    eng::Time::SetTimeScale(1.0f);
    if (Data::music) eng::AudioListener::SetVolume(1.0f);
    if (Scripts::levelScript.Get() == this) Scripts::levelScript.Reset();
}

InterfaceScript* LevelScript::Interface() const {
    if (InterfaceScript* i = interfaceScript.Get()) return i;
    return Scripts::interfaceScript.Get();
}

void LevelScript::StartLevel() {
    MissionManager::SetupMission(GameData::mission);
    acceptUserInput = true;
}

void LevelScript::PauseGame() {
    if (Data::pause) return;
    CursorManager::SetCursor(true);
    pTimeScale = eng::Time::timeScale();
    eng::Time::SetTimeScale(0.0f);
    if (AudioManager* audio = Scripts::audioManager) {
        if (Data::sfx && !Data::muteAllSound) audio->MuteSFX(true);
        audio->SetAllMusicVolume(MiscSettings().MusicPauseVolume);
    }
    if (InterfaceScript* ui = Interface()) ui->PauseGame();
    Data::pause = true;
}

void LevelScript::UnPauseGame() {
    if (!Data::pause) return;
    CursorManager::SetCursor(false);
    eng::Time::SetTimeScale(pTimeScale);
    if (AudioManager* audio = Scripts::audioManager) {
        if (Data::sfx && !Data::muteAllSound) audio->MuteSFX(false);
        audio->SetAllMusicVolume(MiscSettings().MusicVolume);
    }
    if (InterfaceScript* ui = Interface()) ui->UnPauseGame();
    Data::pause = false;
}

void LevelScript::QuitGame() {
    if (Data::pause) UnPauseGame();
    LoadApplicationLevel("Game");
}

void LevelScript::RetryGame() {
    if (Data::pause) UnPauseGame();
    eng::Log::Info("Attempt to retry Level");
    LoadApplicationLevel("Game");
}

void LevelScript::LoadApplicationLevel(const std::string& aScene) {
    if (Scripts::audioManager) Scripts::audioManager->StopAllAudio();
    eng::Engine::Get().scenes().LoadScene(aScene);
}

}  // namespace brakk

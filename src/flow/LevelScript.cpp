/*
 * Runs one level from waking to leaving. Awake registers the component and makes the camera,
 * StartLevel sets up the mission and opens input, and Update then passes that flag to the manager
 * table each frame. PauseGame and UnPauseGame mirror each other over the cursor, time scale,
 * sound, interface and frame pacing, with Data's pause flag as the shared record of which one
 * applies.
 */
#include "flow/LevelScript.h"

#include "audio/AudioManager.h"
#include "camera/CameraManager.h"
#include "characters/CursorManager.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/ManagerTable.h"
#include "core/data/MiscData.h"
#include "core/data/Scripts.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioListener.h"
#include "engine/log/Log.h"
#include "engine/resources/SceneManager.h"
#include "engine/time/Time.h"
#include "flow/StartUpCode.h"
#include "missions/MissionManager.h"
#include "ui/InterfaceScript.h"

namespace brakk {

BRAKK_COMPONENT(LevelScript, eng::Component);

void LevelScript::Awake() {
    if (StartUpCode::RestartWithoutStartUp(gameObject())) return;
    registered_ = true;
    Scripts::state().levelScript = this;
    CameraManager::Initialize();
    CameraManager::AddCamera();
}

void LevelScript::Update() { ManagerTable::Update(acceptUserInput); }

void LevelScript::OnDestroy() {
    // When Awake handed over to the start-up scene, this component never registered, so it must
    // not reset the managers.
    if (!registered_) return;
    ManagerTable::ResetAll();
    eng::Time::SetTimeScale(1.0f);
    if (Data::state().music) eng::AudioListener::SetVolume(1.0f);
    // Cleared only while it still points here, so another level that has registered since keeps
    // its entry.
    if (Scripts::state().levelScript.Get() == this) Scripts::state().levelScript.Reset();
}

// The reference set in the scene wins over the registered interface. Both can be null, so callers
// test the result.
InterfaceScript* LevelScript::Interface() const {
    if (InterfaceScript* i = interfaceScript.Get()) return i;
    return Scripts::state().interfaceScript.Get();
}

void LevelScript::StartLevel() {
    MissionManager::SetupMission(GameData::state().mission);
    acceptUserInput = true;
}

void LevelScript::PauseGame() {
    if (Data::state().pause) return;
    CursorManager::SetCursor(true);
    // Read before the scale drops to 0: a level running at 0.5 then resumes at 0.5, not at 1.
    pTimeScale = eng::Time::timeScale();
    eng::Time::SetTimeScale(0.0f);
    if (AudioManager* audio = Scripts::state().audioManager) {
        if (Data::state().sfx && !Data::state().muteAllSound) audio->MuteSFX(true);
        audio->SetAllMusicVolume(MiscSection.Get().MusicPauseVolume);
    }
    if (InterfaceScript* ui = Interface()) ui->PauseGame();
    Data::state().pause = true;
    // A paused game needs few frames; the engine paces them slowly.
    eng::Engine::Get().SetIdle(true);
}

void LevelScript::UnPauseGame() {
    if (!Data::state().pause) return;
    CursorManager::SetCursor(false);
    eng::Time::SetTimeScale(pTimeScale);
    if (AudioManager* audio = Scripts::state().audioManager) {
        // The same test as in PauseGame: with effects or all sound switched off in the settings,
        // resuming must not unmute them.
        if (Data::state().sfx && !Data::state().muteAllSound) audio->MuteSFX(false);
        audio->SetAllMusicVolume(MiscSection.Get().MusicVolume);
    }
    if (InterfaceScript* ui = Interface()) ui->UnPauseGame();
    Data::state().pause = false;
    eng::Engine::Get().SetIdle(false);
}

void LevelScript::QuitGame() {
    // Resuming first undoes the frozen time, the mute and the slow frame pacing before the scene
    // is loaded again.
    if (Data::state().pause) UnPauseGame();
    LoadApplicationLevel("Game");
}

void LevelScript::RetryGame() {
    if (Data::state().pause) UnPauseGame();
    eng::Log::Info("Attempt to retry Level");
    LoadApplicationLevel("Game");
}

void LevelScript::LoadApplicationLevel(const std::string& scene) {
    if (Scripts::state().audioManager) Scripts::state().audioManager->StopAllAudio();
    eng::Engine::Get().scenes().LoadScene(scene);
}

}  // namespace brakk

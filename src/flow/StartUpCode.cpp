/*
 * Brings the game up in two halves. Awake reads the data files, and the first Update checks that
 * the needed scenes exist and calls Initialize, which applies saved settings, key bindings,
 * managers, visuals and languages before it loads "Loading". An error in either half goes through
 * Fail, whose failed_ flag stops any further start-up. The pRanOnce flag lives in shared state
 * outside the component, so a second copy of the object can tell that it is not the first.
 */
#include "flow/StartUpCode.h"

#include <exception>
#include <stdexcept>

#include "core/data/Data.h"
#include "core/data/DataError.h"
#include "core/data/GameData.h"
#include "core/data/GameState.h"
#include "core/data/Scripts.h"
#include "core/localization/Languages.h"
#include "core/save/UserData.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneManager.h"
#include "engine/scene/World.h"
#include "flow/LevelScript.h"
#include "flow/Options.h"
#include "flow/StartUpErrorScreen.h"
#include "missions/MissionManager.h"
#include "missions/MissionProgressText.h"
#include "ui/ControlBindings.h"
#include "ui/SettingsRanges.h"

namespace brakk {

BRAKK_COMPONENT(StartUpCode, eng::Component);

StartUpCode::State& StartUpCode::state() { return GameState::Of<State>(); }

bool StartUpCode::RestartWithoutStartUp(eng::GameObject& object) {
    // The start-up object is kept across scene loads, so finding it means start-up has at least
    // begun. A result of true tells the caller to leave its own Awake at once, as LevelScript and
    // LoaderScript do.
    if (eng::GameObject::Find("StartUp")) return false;
    object.SetActive(false);
    // In the background: this runs while the scene is still being woken up.
    eng::Engine::Get().scenes().LoadSceneAsync("StartUp");
    return true;
}

void StartUpCode::Awake() {
    if (state().pRanOnce) {
        eng::Destroy(&gameObject());
        return;
    }
    state().pRanOnce = true;
    // Needed beyond this scene: RestartWithoutStartUp looks for the object by name, and focus
    // changes are handled here during levels.
    gameObject().DontDestroyOnLoad();
    try {
        auto globals = eng::Engine::Get().resources().LoadText(globalsText);
        if (!globals) throw std::runtime_error("The data file " + globalsText + " was not found.");
        auto shared = eng::Engine::Get().resources().LoadText(sharedText);
        if (!shared) throw std::runtime_error("The data file " + sharedText + " was not found.");
        Data::Initialize(*globals, *shared);
    } catch (const DataError& e) {
        Fail(e.line() > 0 ? e.file() + ", line " + std::to_string(e.line()) + ":\n" + e.message() : e.what());
        return;
    } catch (const std::exception& e) {
        Fail(e.what());
        return;
    }
    // The editor goes on running without focus; OnApplicationFocus skips its pause there too.
    if (eng::Application::isEditor()) eng::Application::SetRunInBackground(true);
    eng::Application::SetTargetFrameRate(Data::state().targetFrameRate);
    eng::Application::SetKeepScreenAwake(true);
}

void StartUpCode::Update() {
    // A second copy lives on until the end of its first frame; it must not start anything.
    if (pInitialized || failed_ || gameObject().destroyPending()) return;
    // Scene files are there from the start or never: waiting for a missing one would hang.
    for (const char* scene : {"StartUp", "Loading"})
        if (!eng::Engine::Get().scenes().SceneExists(scene)) {
            Fail("The scene " + std::string(scene) + " is missing: there is no file " +
                 eng::SceneManager::ScenePath(scene) + ".");
            return;
        }
    Initialize();
    pInitialized = true;
}

// Saved settings come first, so the later steps already work with the player's values. A step that
// fails ends the method, so the screen names the first problem and nothing is built on top of it.
void StartUpCode::Initialize() {
    if (pInitialized || failed_) return;
    if (Data::state().loadUserData) {
        try {
            // A saved value start-up cannot use falls back to the data file's; a bad value in
            // the data file still stops start-up below.
            UserData::Load({{"MissionProgress", [](const DicEntry& e) { MissionProgressText::Read(e.s()); }},
                            {"Quality", [](const DicEntry& e) { Options::CheckQuality(e.s()); }}});
        } catch (const std::exception& e) {
            Fail(std::string("The saved settings cannot be read: ") + e.what(), StartUpErrorSource::SavedSettings);
            return;
        }
        if (SettingsRanges::Clamp()) UserData::Save();
    }
    ControlBindings::Apply();
    // What the steps below fail on is the data file's, named with its key and value.
    auto failOn = [&](const char* key, const std::string& value, const std::exception& e) {
        // With the default file name, a quality "Best" that the engine lacks reads
        // "Data/Globals.txt: Quality Best: Unknown quality setting!".
        Fail(globalsText + ".txt: " + key + " " + value + ": " + e.what());
    };
    try {
        // Runs after the saved settings are loaded, so it sees the saved progress, or the data
        // file's where the saved one was refused.
        if (Data::state().loadUserData) MissionManager::LoadMissionProgress(GameData::state().missionProgress);
    } catch (const std::exception& e) {
        failOn("MissionProgress", GameData::state().missionProgress, e);
        return;
    }
    try {
        Scripts::Initialize();
        GameData::Start();
    } catch (const std::exception& e) {
        Fail(e.what());
        return;
    }
    try {
        Options::SetVisuals();
        if (Data::state().fullScreen)
            eng::Application::SetResolution(Data::state().fullScreenWidth, Data::state().fullScreenHeight, true);
    } catch (const std::exception& e) {
        failOn("Quality", Data::state().quality, e);
        return;
    }
    try {
        Languages::Init();
        std::string error;
        if (!eng::Engine::Get().scenes().LoadScene("Loading", &error)) Fail("The scene Loading could not be loaded: " + error);
    } catch (const std::exception& e) {
        Fail(e.what());
    }
}

// The argument is ignored: gaining focus pauses just as losing it does, and nothing here resumes,
// so the player returns to a paused game. Outside a running mission, or when already paused,
// nothing happens.
void StartUpCode::OnApplicationFocus(bool) {
    if (eng::Application::isEditor() || gameObject().destroyPending()) return;
    LevelScript* level = Scripts::state().levelScript.Get();
    if (level && !Data::state().pause && Data::state().scene == "Level" && MissionManager::state().missionInProgress) level->PauseGame();
}

// Does not throw or leave the calling method, so a caller with steps still to come must return
// after it.
void StartUpCode::Fail(const std::string& reason, StartUpErrorSource source) {
    failed_ = true;
    StartUpErrorScreen::Show(reason, source);
}

}  // namespace brakk

/*
 * Directs the interface: it decides which panel shows, and with it the camera, ambience, fade,
 * music and sounds of each screen. Awake registers the object and hides the panels, Start opens
 * splash, menu or level, and from then on clicks arrive in OnButton, which calls the flow methods.
 * Steps that must wait are named methods started through Invoke, so they read their data from
 * fields such as goToPanel when they run. Pausing and cinematic shots share one saved camera
 * setting and target. Level and mission work is handed to LevelScript and MissionManager.
 */
#include "ui/InterfaceScript.h"

#include <algorithm>

#include "ads/MobileAdsManager.h"
#include "audio/AudioManager.h"
#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "characters/AvatarServices.h"
#include "characters/Brakk.h"
#include "characters/CharacterNotices.h"
#include "characters/CursorManager.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "core/data/Notices.h"
#include "core/data/Scripts.h"
#include "core/localization/Localization.h"
#include "core/save/UserData.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/LevelScript.h"
#include "flow/Options.h"
#include "missions/MissionManager.h"
#include "ui/AtlasManager.h"
#include "ui/GamePanel.h"
#include "ui/GameVideoPanel.h"
#include "ui/MenuPanel.h"
#include "ui/OverlayPanel.h"
#include "ui/PanelButtons.h"
#include "ui/TweenGraphic.h"
#include "ui/TweenPose.h"
#include "world/AmbientManager.h"

namespace brakk {

BRAKK_COMPONENT(InterfaceScript, eng::Component);
// Invoke takes a method's name as a string, and the names used with it in this file are the ones
// registered here. Renaming such a method means changing its registration and its Invoke calls
// together.
BRAKK_METHOD(InterfaceScript, StartMenu);
BRAKK_METHOD(InterfaceScript, OpenMenuPanel);
BRAKK_METHOD(InterfaceScript, StartGame);
BRAKK_METHOD(InterfaceScript, LevelQuitGame);
BRAKK_METHOD(InterfaceScript, LevelRetryGame);
BRAKK_METHOD(InterfaceScript, GameOverInvoke);
BRAKK_METHOD(InterfaceScript, ResultsInvoke);
BRAKK_METHOD(InterfaceScript, DeactivatCinematicShot);
BRAKK_METHOD(InterfaceScript, GamePanelSetActive);
BRAKK_METHOD(InterfaceScript, FadeDone);

namespace {

AudioManager* Audio() { return Scripts::state().audioManager; }

void PlaySFX(const std::string& name) {
    if (AudioManager* a = Audio()) a->PlaySFX(name);
}

void MusicVolume(float volume) {
    if (AudioManager* a = Audio()) a->SetAllMusicVolume(volume);
}

void Show(const eng::Ref<eng::GameObject>& panel, bool state) {
    if (eng::GameObject* g = panel.Get()) g->SetActive(state);
}

// A panel that is active itself but sits under an inactive parent does not count as showing, nor
// does an unset reference.
bool Showing(const eng::Ref<eng::GameObject>& panel) { return panel.Get() && panel.Get()->activeInHierarchy(); }

void Camera(const std::string& set, const std::string& dummy) {
    CameraManager::UpdateSettings(set, eng::GameObject::Find(dummy));
}

bool InMenu() { return Data::state().scene == "Menu"; }

// The virtual buttons a phone's controls may be holding.
constexpr const char* kHeldButtons[] = {"Fire1", "Fire2", "Jump", "Crouch", "BrakkTime", "NextPrimaryWeapon"};

// Restarts a tween by switching it off and on.
void Restart(eng::Component* tween) {
    // Callers pass the result of GetComponent directly, so a missing tween arrives here as null
    // and is skipped.
    if (!tween) return;
    tween->SetEnabled(false);
    tween->SetEnabled(true);
}

}  // namespace

void InterfaceScript::Awake() {
    if (!eng::GameObject::Find("StartUp")) {
        // A level opened on its own runs without interface.
        gameObject().SetActive(false);
        // Leaving here keeps registered_ false, so Start does nothing and the shared state is
        // never pointed at this object.
        return;
    }
    registered_ = true;
    eng::Time::SetTimeScale(1.0f);
    Scripts::state().interfaceScript = this;
    // The offer itself asks whether the ads manager has a video ready.
    AvatarServices::state().OfferContinue = GameVideoPanel::OfferContinue;
    AtlasManager::Initialize();
    if (eng::GameObject* credits = creditsPanel.Get())
        if (eng::Transform* version = credits->transform().Find("Version")) {
            creditsVersionText = version->gameObject().GetComponent<eng::Text>();
            if (eng::Text* t = creditsVersionText.Get())
                t->SetText(Localization::Get("VersionText") + ": " + Data::state().versionNumber);
        }
    if (!eng::Input::GetJoystickNames().empty()) Data::state().controllerUseDetected = true;
    // The scene may be saved with any panel left open. Everything is hidden first and the three
    // layers that stay on are shown afterwards; the other order would hide them again.
    for (eng::Transform* child : transform().children())
        if (child->gameObject().activeSelf()) child->gameObject().SetActive(false);
    Show(overlayPanel, true);
    Show(fadePanel, true);
    Show(achievementPanel, true);
    Data::state().IsDragRight = false;
    Data::state().FollowBrakkr = false;
    // A fire press that falls in this very frame is released, so that it does not carry over into
    // the new scene.
    for (const char* b : {"Fire1", "Fire2"})
        if (eng::Input::GetButtonDown(b)) eng::Input::SetButtonUp(b);
    // Other code can ask for a fade by sending a FadeRequested notice, without knowing this class.
    Notices<FadeRequested>::Listen(*this, [this](const FadeRequested& f) { Fade(f.fade); });
}

void InterfaceScript::Start() {
    if (!registered_) return;
    if (InMenu()) {
        // StartSplash clears this flag, so the splash is shown once and later entries into the
        // menu scene go straight to StartMenu.
        if (Data::state().splash)
            StartSplash();
        else
            StartMenu();
    } else {
        StartGame();
    }
}

void InterfaceScript::OnDestroy() {
    // Only the registered object may clear the shared pointer and the continue hook. One that
    // switched itself off in Awake, or was replaced by a newer one, must leave them alone.
    if (Scripts::state().interfaceScript.Get() != this) return;
    Scripts::state().interfaceScript.Reset();
    AvatarServices::state().OfferContinue = nullptr;
}

void InterfaceScript::Update() {
    // The lookup is repeated each frame until an event system is found, so the scene may create it
    // after this object.
    if (!eventSystem.Get())
        if (eng::GameObject* es = eng::GameObject::Find("EventSystem")) eventSystem = es->GetComponent<eng::EventSystem>();
    eng::EventSystem* events = eventSystem.Get();
    selectedGUIObject = events ? events->currentSelectedGameObject() : nullptr;

    // On a computer the buttons are left alone while the HUD shows. On phones the HUD has buttons
    // of its own, so the work goes on during play as well.
    if (GameData::state().mobile || !Showing(gamePanel)) {
        SetUpButtonsInHierarchy();
        // A pad plugged in, or the arrows or Return pressed on a screen, shows the selection from
        // then on: the screens are worked without the mouse.
        Data::State& d = Data::state();
        // The flag latches: once set it is not tested again here, and unplugging the pad does not
        // hide the selection.
        if (!d.controllerUseDetected)
            d.controllerUseDetected = !eng::Input::GetJoystickNames().empty() || eng::Input::GetAxisRaw("Horizontal") != 0 ||
                                      eng::Input::GetAxisRaw("Vertical") != 0 || eng::Input::GetButtonDown("Submit");
        if (d.controllerUseDetected) {
            eng::GameObject* selected = selectedGUIObject.Get();
            // A selection can go stale when its panel closes. It counts only while the object is
            // active and carries a button, and PlayButton only while the menu shows; otherwise a
            // new one is chosen.
            bool usable = selected && selected->activeInHierarchy() && selected->GetComponent<eng::Button>();
            if (!usable || (selected->name() == "PlayButton" && !Showing(menuPanel))) SelectAnyButtonGameObject();
        }
    }

    // Escape goes through OnButton with the back button's name, so it does exactly what a click
    // would. The credits and help panels are tested before the menu, so closing one of them never
    // quits the application in the same key press.
    if (eng::Input::GetKeyUp(eng::Key::Escape)) {
        if (Showing(creditsPanel))
            OnButton("CreditsBackButton");
        else if (Showing(helpPanel))
            OnButton("HelpBackButton");
        else if (Showing(menuPanel))
            eng::Application::Quit();
    }
}

void InterfaceScript::LateUpdate() {}

// Routes the click of each button below this object to OnButton. It runs nearly every frame, so
// buttons that appear later are picked up too. The old listeners must go first: otherwise one
// click would call OnButton once for every frame the button had been set up. Listeners added to
// these buttons elsewhere are removed as well.
void InterfaceScript::SetUpButtonsInHierarchy() {
    eng::Ref<InterfaceScript> self = this;
    for (eng::Button* button : gameObject().GetComponentsInChildren<eng::Button>()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self](eng::GameObject& clicked) {
            if (InterfaceScript* ui = self.Get()) ui->OnButton(clicked);
        });
    }
}

// Prefers the menu's play button, then takes the first button found that is not BrandingButton, so
// that a pad's submit does not start out on the branding link. With no event system or no button
// the selection stays as it is.
void InterfaceScript::SelectAnyButtonGameObject() {
    eng::EventSystem* events = eventSystem.Get();
    if (!events) return;
    if (Showing(menuPanel))
        if (auto* menu = menuPanel->GetComponent<MenuPanel>(); menu && Showing(menu->playButton)) {
            events->SetSelectedGameObject(menu->playButton.Get());
            return;
        }
    for (eng::Button* button : gameObject().GetComponentsInChildren<eng::Button>())
        if (button->gameObject().name() != "BrandingButton") {
            events->SetSelectedGameObject(&button->gameObject());
            return;
        }
}

void InterfaceScript::SetSelectedGameObject(eng::GameObject* object) {
    // Players using only the mouse get no highlighted button until a pad or the navigation keys
    // have been noticed.
    if (!Data::state().controllerUseDetected) return;
    // The eventSystem field is first filled in Update, so calls made before that fall back on the
    // current one.
    if (eng::EventSystem* events = eventSystem.Get() ? eventSystem.Get() : eng::EventSystem::current())
        events->SetSelectedGameObject(object);
}

// ---- Screen flow

void InterfaceScript::StartSplash() {
    Data::state().splash = false;
    Show(preloaderPanel, false);
    Show(splashPanel, true);
    PlaySFX("Interface/Submit");
    // Long enough to show the splash; StartMenu then hides it and opens the menu.
    Invoke("StartMenu", 2.5f);
}

void InterfaceScript::StartMenu() {
    Data::state().scene = "Menu";
    Show(preloaderPanel, false);
    Show(splashPanel, false);
    AmbientManager::SetAmbientStyle("Level1");
    CursorManager::SetCursor(true);
    if (eng::GameObject* scenery = eng::GameObject::Find("MenuObjects")) scenery->SetActive(true);
    // EndGameButton sets this flag before leaving the level, so the end screen opens here in place
    // of the menu. EndGameBackButton clears it and returns to the menu.
    if (GameData::state().skipToEndGame)
        Show(endGamePanel, true);
    else
        Show(menuPanel, true);
    Camera("Instant", "StartMenuCamera_Dummy");
    Fade("FadeInMenu");
}

void InterfaceScript::BackToMenu(bool selectSound) {
    Show(menuPanel, true);
    // The play button is selected after the menu panel is shown, so that a pad has a place to
    // start from.
    if (eng::GameObject* menu = menuPanel.Get())
        if (auto* script = menu->GetComponent<MenuPanel>()) SetSelectedGameObject(script->playButton.Get());
    Show(optionsPanel, true);
    Fade("FadeInBack");
    AmbientManager::SetAmbientStyle("Level1");
    Camera("Instant", "MenuCamera_Dummy");
    if (selectSound) PlaySFX("Interface/Back");
}

void InterfaceScript::GoToMenuPanel(eng::GameObject* panel) {
    // The panel is kept in a field because Invoke passes no arguments. A second call before the
    // first has opened its panel replaces it.
    goToPanel = panel;
    // At a scale of 0.5, for example, the delay becomes 0.75 game seconds, which still take 1.5
    // real seconds.
    float scale = eng::Time::timeScale();
    // The panel opens after 1.5 s of real time, while the camera flies there: the delay counts
    // game time, so it is 1.5 s times the time scale. With time stopped it opens at once.
    if (scale <= 0)
        OpenMenuPanel();
    else
        Invoke("OpenMenuPanel", 1.5f * scale);
}

void InterfaceScript::OpenMenuPanel() {
    // The panel is read when the delay ends and may have been destroyed by then.
    eng::GameObject* panel = goToPanel.Get();
    if (!panel) return;
    panel->SetActive(true);
    // The back button is found by naming pattern: a panel object called ShopPanel gives the stem
    // Shop and the button ShopBackButton. A name without Panel in it is used whole. New panels
    // must keep to this pattern to get their back button selected.
    std::string stem = panel->name();
    if (size_t at = stem.find("Panel"); at != std::string::npos) stem.resize(at);
    SetSelectedGameObject(eng::GameObject::Find(stem + "BackButton"));
    PlaySFX("Interface/Respawn");
}

void InterfaceScript::OpenSubPanel(const eng::Ref<eng::GameObject>& panel, const std::string& cameraDummy,
                                   const std::string& ambient) {
    // The menu closes at once, while the new panel opens only when GoToMenuPanel's delay is over;
    // the flash and the camera move fill the gap.
    Show(optionsPanel, false);
    Show(menuPanel, false);
    GoToMenuPanel(panel.Get());
    Fade("FadeWhiteFlash");
    AmbientManager::SetAmbientStyle(ambient);
    Camera("MenuNoShake", cameraDummy);
    PlaySFX("Interface/GadgetBulletTime");
}

void InterfaceScript::EndMenu() {
    MusicFadeOut();
    Fade("FadeOutMenu");
    Show(missionSelectPanel, false);
    Show(menuPanel, false);
    Show(optionsPanel, false);
    Camera("MenuNoShake", "EndMenuCamera_Dummy");
    // The second in between lets the fade-out and the camera move play before the level takes
    // over.
    Invoke("StartGame", 1);
}

void InterfaceScript::StartGame() {
    // The scene name is what InMenu tests, so from here on the settings and help back buttons lead
    // to the pause panel instead of the menu.
    Data::state().scene = "Level";
    if (eng::GameObject* scenery = eng::GameObject::Find("MenuObjects")) scenery->SetActive(false);
    if (LevelScript* level = Scripts::state().levelScript.Get()) level->StartLevel();
    AmbientManager::SetAmbientStyle(MissionManager::state().missionData.ambientStyle);
    Fade("FadeInGame");
    Show(gamePanel, true);
}

// The setting may be absent or hold a value of another type; both give null, which callers pass on
// as the target.
eng::GameObject* InterfaceScript::CameraTarget() const {
    auto target = CameraManager::GetSetting("target");
    if (target)
        if (auto* object = std::get_if<eng::GameObject*>(&*target)) return *object;
    return nullptr;
}

void InterfaceScript::EndGame() {
    Show(resultsPanel, false);
    Show(gameOverPanel, false);
    Show(gamePanel, false);
    MusicFadeOut();
    Fade("FadeOutGame");
    // The scene name changes at once, although the level is left only 0.9 s later in
    // LevelQuitGame.
    Data::state().scene = "Menu";
    // Invoke counts game time, so the scale has to be back at 1 before the delayed call. Leaving
    // from a stopped game would otherwise never reach LevelQuitGame.
    eng::Time::SetTimeScale(1);
    CameraManager::UpdateSettings("BrakkSky", CameraTarget());
    Invoke("LevelQuitGame", 0.9f);
}

void InterfaceScript::RetryGame() {
    Show(pausePanel, false);
    Show(resultsPanel, false);
    Show(gameOverPanel, false);
    Show(gamePanel, false);
    MusicFadeOut();
    Fade("FadeOutGame");
    Data::state().scene = "Level";
    // As in EndGame, time must run again or the delayed LevelRetryGame would not come.
    eng::Time::SetTimeScale(1);
    CameraManager::UpdateSettings("BrakkSky", CameraTarget());
    Invoke("LevelRetryGame", 0.9f);
}

void InterfaceScript::ContinueGame() {
    Show(resultsPanel, false);
    Fade("FadeOutGame");
    Invoke("LevelQuitGame", 0.9f);
}

void InterfaceScript::LevelQuitGame() {
    // The level script is looked up when the delay has passed, not when it began, so one that has
    // gone by then is simply skipped.
    if (LevelScript* level = Scripts::state().levelScript.Get()) level->QuitGame();
}

void InterfaceScript::LevelRetryGame() {
    if (LevelScript* level = Scripts::state().levelScript.Get()) level->RetryGame();
}

void InterfaceScript::PauseGame() {
    Show(gamePanel, false);
    PlaySFX("Interface/Pause");
    Show(optionsPanel, true);
    Show(pausePanel, true);
    SetSelectedGameObject(eng::GameObject::Find("PauseResumeButton"));
    // The setting and target are saved before the Pause setting replaces them; UnPauseGame
    // restores both. ActivateCinematicShot saves into the same two fields, and switches
    // pausingAllowed off for the length of its shot.
    if (CameraData* data = CameraManager::activeCameraData()) previousCameraSetting = data->settings;
    previousCameraGameObject = CameraTarget();
    CameraManager::UpdateSettings("Pause", previousCameraGameObject.Get());
}

void InterfaceScript::UnPauseGame() {
    Show(pausePanel, false);
    Show(optionsPanel, false);
    PlaySFX("Interface/UnPause");
    Show(gamePanel, true);
    // An empty name means that no camera data was active when the game was paused, so there is
    // nothing to go back to.
    if (!previousCameraSetting.empty())
        CameraManager::UpdateSettings(previousCameraSetting, previousCameraGameObject.Get());
}

namespace {
bool PlayerInVehicle() {
    Brakk* b = Scripts::state().brakk.Get();
    return b && b->vehicleData.isInVehicle;
}
}  // namespace

void InterfaceScript::GameOver() {
    Show(gamePanel, false);
    if (AudioManager* a = Audio()) a->StopAllMusic();
    PlaySFX("Interface/DeathJingle");
    // The HUD goes at once, but the camera change and the panel wait two seconds while the jingle
    // plays.
    Invoke("GameOverInvoke", 2);
}

void InterfaceScript::GameOverInvoke() {
    CameraManager::UpdateSettings(PlayerInVehicle() ? "VehicleGameOver" : "BrakkGameOver", CameraTarget());
    // Hidden a second time because a GamePanelSetActive still pending from a cinematic shot can
    // have brought the HUD back during the two seconds.
    Show(gamePanel, false);
    Show(gameOverPanel, true);
}

void InterfaceScript::Results() {
    // The phone's buttons disappear with the HUD, so a finger still resting on one might never
    // send its release. Virtual buttons that are down are let go here, before the panel is hidden.
    if (GameData::state().mobile)
        for (const char* b : kHeldButtons)
            if (eng::Input::GetButton(b)) eng::Input::SetButtonUp(b);
    Show(gamePanel, false);
    if (AudioManager* a = Audio()) a->StopAllMusic();
    PlaySFX("Interface/VictoryJingle");
    Invoke("ResultsInvoke", 2);
}

void InterfaceScript::ResultsInvoke() {
    CameraManager::UpdateSettings(PlayerInVehicle() ? "VehicleResults" : "BrakkResults", CameraTarget());
    Show(resultsPanel, true);
}

void InterfaceScript::GameOverVideo() {
    MusicVolume(0.1f);
    Show(videoPanel, true);
}

void InterfaceScript::WatchVideoYes() {
    PlaySFX("Interface/Select");
    // The offer registers itself in its Start. If that has not run yet, the component is taken
    // from the panel directly.
    GameVideoPanel* offer = Scripts::state().videoSet.Get();
    if (!offer && videoPanel) offer = videoPanel->GetComponent<GameVideoPanel>();
    if (offer) offer->WatchVideo();
}

void InterfaceScript::WatchVideoCancle() {
    PlaySFX("Interface/Select");
    Show(videoPanel, false);
    // Declining takes the same steps as GameVideoPanel::Outcome with an unwatched video: input and
    // progress, which OfferContinue switched off, come back before Kill2. A change to one place
    // belongs in the other.
    MissionManager::MissionInput(true);
    MissionManager::state().missionInProgress = true;
    if (Brakk* b = Scripts::state().brakk.Get()) b->Kill2();
}

// ---- Fades, music, shots, medals

void InterfaceScript::Fade(const std::string& fadeName) {
    eng::GameObject* fades = fadePanel.Get();
    if (!fades) return;
    // The presets lie over each other on the screen, so all are switched off before one is
    // switched on. An unknown name therefore leaves the screen without a fade, plus a warning in
    // the log.
    for (eng::Transform* child : fades->transform().children()) child->gameObject().SetActive(false);
    eng::Transform* preset = fades->transform().Find(fadeName);
    if (!preset) {
        eng::Log::Warning("[InterfaceScript] No fade " + fadeName);
        return;
    }
    preset->gameObject().SetActive(true);
    auto* tween = preset->gameObject().GetComponent<TweenAlpha>();
    Restart(tween);
    // The preset is hidden again when its tween has run its duration; one without a tween has a
    // delay of zero.
    Invoke("FadeDone", tween ? tween->duration : 0);
}

void InterfaceScript::FadeDone() {
    if (eng::GameObject* fades = fadePanel.Get())
        for (eng::Transform* child : fades->transform().children()) child->gameObject().SetActive(false);
}

void InterfaceScript::MusicFadeOut() { StartSequence(MusicFadeOutSequence()); }

eng::Sequence InterfaceScript::MusicFadeOutSequence() {
    // The fade starts from the stored music volume, not from the level that is playing at the
    // moment.
    float volume = MiscSection.Get().MusicVolume;
    for (int i = 99; i >= 1; --i) {
        // The factors multiply up, so the volume drops ever faster than a straight line: from 1 it
        // goes to 0.99, 0.970 and 0.941 in the first three steps. The 99 steps of 0.025 s take
        // about 2.5 s, but the music is almost silent well before that.
        volume *= i * 0.01f;
        MusicVolume(volume);
        co_await eng::WaitSeconds(0.025f);
    }
}

// Shows a cinematic shot, at once or, while the HUD's intro is running, as soon as the intro is
// over.
void InterfaceScript::Trigger(const std::string& triggerName) {
    GamePanel* hud = gamePanelScript.Get();
    if (hud && hud->gamePanelSequenceInProgress)
        StartSequence(ShotAfterIntro(triggerName));
    else
        ActivateCinematicShot(triggerName);
}

// Hiding the HUD mid-intro would end the intro there: the get-ready or go banner would be cut, or
// the mission never started. The shot waits for the intro's end, and for the game to run.
eng::Sequence InterfaceScript::ShotAfterIntro(std::string shotName) {
    // shotName is taken by value because the sequence outlives the call to Trigger, whose string
    // may be gone by the time it resumes.
    co_await eng::WaitUntil([this] {
        GamePanel* hud = gamePanelScript.Get();
        return (!hud || !hud->gamePanelSequenceInProgress) && !Data::state().pause;
    });
    // The wait can be long enough for the mission to end or another shot to start; in both cases
    // this one is dropped.
    if (MissionManager::state().missionInProgress && !cinematicInProgress) ActivateCinematicShot(shotName);
}

void InterfaceScript::ActivateCinematicShot(std::string shotName) {
    cinematicInProgress = true;
    // Short and full names are both accepted: Boss becomes BossCamera_Dummy, while a name that
    // already contains Camera_Dummy stays as it is.
    if (shotName.find("Camera_Dummy") == std::string::npos) shotName += "Camera_Dummy";
    Show(gamePanel, false);
    if (eng::GameObject* overlay = overlayPanel.Get())
        if (auto* bars = overlay->GetComponent<OverlayPanel>()) bars->ActivateOverlay("BarsIn");
    // Saved before the camera turns to the dummy, as DeactivatCinematicShot needs the earlier
    // setting and target.
    if (CameraData* data = CameraManager::activeCameraData()) previousCameraSetting = data->settings;
    previousCameraGameObject = CameraTarget();
    Camera("Cinematic", shotName);
    PlaySFX("Interface/GadgetBulletTime");
    MusicVolume(0.1f);
    MissionManager::MissionInput(false);
    Data::state().pausingAllowed = false;
    // The physics step shrinks along with the time scale. 0.002 s of game time at a scale of 0.1
    // is 0.02 s of real time, so physics still steps 50 times a real second and slow motion stays
    // smooth.
    eng::Time::SetTimeScale(0.1f);
    eng::Time::SetFixedDeltaTime(0.002f);
    // The delay counts slowed time: 0.3 s at a scale of 0.1 keeps the shot up for about 3 real
    // seconds.
    Invoke("DeactivatCinematicShot", 0.3f);
}

// Undoes what ActivateCinematicShot changed: bars, camera, time, music volume, pausing and mission
// input. Anything new that is switched there has to be switched back here.
void InterfaceScript::DeactivatCinematicShot() {
    if (eng::GameObject* overlay = overlayPanel.Get())
        if (auto* bars = overlay->GetComponent<OverlayPanel>()) bars->ActivateOverlay("BarsOut");
    // Back on whom it followed: the shot's dummy was the target meanwhile.
    if (!previousCameraSetting.empty())
        CameraManager::UpdateSettings(previousCameraSetting, previousCameraGameObject.Get());
    PlaySFX("Interface/Unlocked");
    // Time is back to normal before the Invoke below, so the HUD returns after one real second and
    // not after ten.
    eng::Time::SetTimeScale(1);
    eng::Time::SetFixedDeltaTime(0.02f);
    MusicVolume(Data::state().musicVolume);
    Data::state().pausingAllowed = true;
    MissionManager::MissionInput(true);
    Invoke("GamePanelSetActive", 1);
    cinematicInProgress = false;
}

// Runs one second after a shot ends, which gives the camera time to travel back before its lerp is
// switched off and the HUD shows.
void InterfaceScript::GamePanelSetActive() {
    CameraManager::UpdateSetting("lerp", false);
    Show(gamePanel, true);
}

void InterfaceScript::DisplayAchievement(int number) {
    eng::GameObject* holder = achievementPanel.Get();
    eng::Transform* found = holder ? holder->transform().Find("Achievement") : nullptr;
    if (!found) {
        eng::Log::WarningOnce("[InterfaceScript] No medal pop-up \"Achievement\"");
        return;
    }
    eng::GameObject& popUp = found->gameObject();
    popUp.SetActive(true);
    Restart(popUp.GetComponent<TweenPosition>());
    Restart(popUp.GetComponent<TweenAlpha>());
    // The number selects the texts and the icon by name: 7 gives Achievement7HeaderText,
    // Achievement7DescriptionText and the sprite Achievement7. A new medal needs entries under all
    // three names.
    const std::string n = std::to_string(number);
    auto text = [&](const char* child, const std::string& key) {
        // Children or labels missing from the pop-up are passed over, so its layout may leave some
        // of them out.
        if (eng::Transform* t = popUp.transform().Find(child))
            if (auto* label = t->gameObject().GetComponent<eng::Text>()) label->SetText(Localization::Get(key));
    };
    text("Header", "Achievement" + n + "HeaderText");
    text("Description", "Achievement" + n + "DescriptionText");
    text("Progress", "AchievementUnlockedText");
    if (eng::Transform* icon = popUp.transform().Find("Icon"))
        if (auto* image = icon->gameObject().GetComponent<eng::Image>())
            image->SetSprite(AtlasManager::brakk2AchievementsAtlas.Shown("Achievement" + n));
    PlaySFX("Interface/Achievement");
}

void InterfaceScript::OnRollover(const std::string& /*buttonName*/) { PlaySFX("Interface/RollOver"); }

void InterfaceScript::OpenURL(const std::string& url) {
    if (!Data::state().clickLinks) return;
    // An argument without a dot cannot be an address, so it is taken as a localization key:
    // BrandingURL is looked up, whereas text containing a dot is opened as given.
    eng::Application::OpenURL(url.find('.') == std::string::npos ? Localization::Get(url) : url);
}

namespace {
// Cash paid for one rewarded video on the results screen.
constexpr int kVideoReward = 100000;
}  // namespace

void InterfaceScript::RewardedVideoForCash() {
    if (AudioManager* a = Audio()) {
        a->MuteSFX(true);
        a->MuteMusic(true);
    }
    MobileAdsManager* ads = MobileAdsManager::Get();
    // The two kinds of video are tried in the same order as in GameVideoPanel::WatchVideo.
    if (ads && ads->IsRewardedVideoReady()) {
        ads->ShowPlyxVideo(ads->RewardedVideoPlacement,
                           {.started = {}, .rewarded = {}, .finished = [ref = eng::Ref<InterfaceScript>(this)](eng::AdShowResult r) {
                                if (MobileAdsManager* m = MobileAdsManager::Get()) m->ReloadPlyxAds(m->RewardedVideoPlacement);
                                InterfaceScript* self = ref.Get();
                                // A video that failed to show still pays.
                                if (self && (r == eng::AdShowResult::Completed || r == eng::AdShowResult::Failed))
                                    self->PayVideoReward();
                            }});
    } else if (ads && ads->IsRewardedAdReady()) {
        ads->RewardAdClosed.Subscribe(*this, [this] { RewardCall(); });
        ads->ShowRewardedAd();
    }
    // The button and the cash display go as soon as the video is asked for, not when it ends, so
    // the reward cannot be requested again from the same results screen.
    if (eng::GameObject* submit = eng::GameObject::Find("SubmitButton")) submit->SetActive(false);
    if (eng::GameObject* results = resultsPanel.Get())
        if (eng::Transform* cashDisplay = results->transform().Find("Cash")) cashDisplay->gameObject().SetActive(false);
}

void InterfaceScript::RewardCall() {
    // Each request subscribes anew, so the subscription ends with its ad; otherwise a later ad
    // closing would pay this reward again.
    if (MobileAdsManager* ads = MobileAdsManager::Get()) ads->RewardAdClosed.Unsubscribe(*this);
    PayVideoReward();
}

void InterfaceScript::PayVideoReward() {
    GameData::state().cash += kVideoReward;
    // Saved straight away, so the cash is kept even if the game is closed from the results screen.
    UserData::Save();
}

// ---- Buttons

bool InterfaceScript::PassToPanels(const std::string& buttonName) {
    // Offers the name to the settings, mission select and shop panels, but only those that show. A
    // panel may carry several PanelButtons components and each of them receives it.
    bool passed = false;
    for (const auto* panel : {&settingsPanel, &missionSelectPanel, &shopPanel})
        if (Showing(*panel))
            for (PanelButtons* handler : panel->Get()->GetComponents<PanelButtons>()) {
                handler->OnButton(buttonName);
                passed = true;
            }
    return passed;
}

// Carries out a button by its object's name, so renaming a button object in the scene disconnects
// it. Branches that reach the end get the common select sound; those that return early have chosen
// their own sound or none. A new branch has to pick one of the two.
void InterfaceScript::OnButton(const std::string& buttonName) {
    const std::string& b = buttonName;
    LevelScript* level = Scripts::state().levelScript.Get();
    if (b == "PlayButton") {
        Show(menuPanel, false);
        Show(optionsPanel, false);
        // With a single mission unlocked there is nothing to choose, so the selection is skipped
        // and EndMenu leads straight to the level. From two missions on the selection panel opens.
        GameData::state().skipMissionSelect = GameData::state().unlockedMissions == 1;
        if (GameData::state().skipMissionSelect) {
            EndMenu();
        } else {
            GoToMenuPanel(missionSelectPanel.Get());
            Fade("FadeWhiteFlash");
            AmbientManager::SetAmbientStyle("Level1");
            Camera("MenuNoShake", "MissionSelectCamera_Dummy");
        }
        PlaySFX("Interface/Select");
        PlaySFX("Interface/StartGame");
        PlaySFX("Weapons/FiftyCaliberFire");
        PlaySFX("Effects/JetPackIgnition");
        return;
    }
    if (b == "ShopButton") {
        OpenSubPanel(shopPanel, "ShopCamera_Dummy", "Level1");
    } else if (b == "CreditsButton") {
        OpenSubPanel(creditsPanel, "CreditsCamera_Dummy", "Level3");
    } else if (b == "AchievementsButton") {
        OpenSubPanel(achievementsOverviewPanel, "AchievementsCamera_Dummy", "Level6");
    } else if (b == "SettingsButton" || b == "HelpButton") {
        bool settings = b == "SettingsButton";
        // The same two buttons exist in the menu and in the pause panel, so the panels of both are
        // hidden.
        Show(optionsPanel, false);
        Show(menuPanel, false);
        Show(pausePanel, false);
        GoToMenuPanel(settings ? settingsPanel.Get() : helpPanel.Get());
        // Opened from a paused level, the panel comes up alone: the camera and ambience must stay
        // those of the level.
        if (InMenu()) {
            Fade("FadeWhiteFlash");
            AmbientManager::SetAmbientStyle("Level1");
            Camera("MenuNoShake", settings ? "SettingsCamera_Dummy" : "HelpCamera_Dummy");
            PlaySFX("Interface/GadgetBulletTime");
        }
    } else if (b == "MenuSkipButton") {
        if (eng::GameObject* menu = menuPanel.Get())
            if (auto* script = menu->GetComponent<MenuPanel>()) script->SkipMenuPanelSequence();
    } else if (b == "ShopBackButton" || b == "MissionSelectBackButton" || b == "CreditsBackButton" ||
               b == "AchievementsBackButton") {
        const eng::Ref<eng::GameObject>& panel = b == "ShopBackButton"             ? shopPanel
                                                 : b == "MissionSelectBackButton" ? missionSelectPanel
                                                 : b == "CreditsBackButton"       ? creditsPanel
                                                                                  : achievementsOverviewPanel;
        Show(panel, false);
        BackToMenu();
        return;
    } else if (b == "SettingsBackButton" || b == "HelpBackButton") {
        Show(b == "SettingsBackButton" ? settingsPanel : helpPanel, false);
        // The way back depends on where the panel was opened: the menu, or the pause panel of a
        // running level.
        if (InMenu()) {
            BackToMenu();
        } else {
            Show(pausePanel, true);
            SetSelectedGameObject(eng::GameObject::Find("PauseResumeButton"));
            Show(optionsPanel, true);
            PlaySFX("Interface/Back");
        }
        return;
    } else if (b == "EndGameBackButton") {
        GameData::state().skipToEndGame = false;
        Show(endGamePanel, false);
        BackToMenu();
        return;
    } else if (b == "QuitApplicationButton") {
        PlaySFX("Interface/Select");
        eng::Application::Quit();
        return;
    } else if (b == "RateButton" || b == "MoreGamesButton") {
        // Inside a level RateButton opens nothing and only the select sound is heard;
        // MoreGamesButton works everywhere.
        if (b == "MoreGamesButton" || InMenu())
            eng::Application::OpenURL(Localization::Get(b == "RateButton" ? "RateURL" : "MoreGamesURL"));
    } else if (b == "BrandingButton") {
        OpenURL("BrandingURL");
    } else if (b == "SplashButton") {
        OpenURL("BrandingSplashURL");
    } else if (b == "LeaderboardsButton") {
        PlaySFX("Interface/Select");
        if (eng::Application::fullScreen()) eng::Application::SetFullScreen(false);
        return;
    } else if (b == "EffectsQualityToggleButton") {
        // Each press moves one step round the cycle Fantastic, Fastest, Simple and back to
        // Fantastic. Any other value stays unchanged. The new quality is applied and saved at
        // once.
        std::string& q = Data::state().quality;
        if (q == "Fantastic")
            q = "Fastest";
        else if (q == "Fastest")
            q = "Simple";
        else if (q == "Simple")
            q = "Fantastic";
        Options::SetVisuals();
        UserData::Save();
    } else if (b == "FullscreenToggleButton") {
        eng::Application::SetFullScreen(!eng::Application::fullScreen());
    } else if (b == "AudioToggleButton") {
        Data::State& d = Data::state();
        d.muteAllSound = !d.muteAllSound;
        // Both switches follow the common mute, so muting and unmuting here overrides separate
        // choices for effects and music: with music off and effects on, two presses leave both on.
        d.sfx = d.music = !d.muteAllSound;
        if (AudioManager* a = Audio()) {
            a->MuteSFX(d.muteAllSound);
            a->MuteMusic(d.muteAllSound);
        }
        // The sound confirms that audio is back; when muting there is nothing to hear.
        if (!d.muteAllSound) PlaySFX("Interface/Select");
        UserData::Save();
        return;
    } else if (b == "PauseButton") {
        // LevelScript decides on pausing and resuming; without a level the button does nothing.
        if (level) level->PauseGame();
        return;
    } else if (b == "PauseResumeButton") {
        if (level) level->UnPauseGame();
        return;
    } else if (b == "PauseQuitButton") {
        // Quitting needs a second step: the pause panel gives way to the confirmation, with No
        // selected so that a hasty press on a pad does not end the mission.
        Show(pausePanel, false);
        Show(optionsPanel, false);
        Show(confirmationPanel, true);
        SetSelectedGameObject(eng::GameObject::Find("ConfirmationNoButton"));
        PlaySFX("Interface/Back");
        return;
    } else if (b == "ConfirmationNoButton") {
        Show(confirmationPanel, false);
        Show(pausePanel, true);
        SetSelectedGameObject(eng::GameObject::Find("PauseResumeButton"));
        Show(optionsPanel, true);
        PlaySFX("Interface/Back");
        return;
    } else if (b == "ConfirmationYesButton") {
        Show(confirmationPanel, false);
        // The mission is aborted first, while the level still exists; EndGame then starts the fade
        // and the delayed exit.
        MissionManager::AbortMission();
        EndGame();
        PlaySFX("Interface/Quit");
        return;
    } else if (b == "QuitButton") {
        EndGame();
        PlaySFX("Interface/Quit");
        return;
    } else if (b == "RetryButton") {
        Show(pausePanel, false);
        Show(gameOverPanel, false);
        Show(resultsPanel, false);
        RetryGame();
        PlaySFX("Interface/Retry");
        return;
    } else if (b == "ContinueButton") {
        ContinueGame();
        PlaySFX("Interface/StartGame");
    } else if (b == "EndGameButton") {
        // Set before EndGame so that StartMenu finds it and opens the end screen.
        GameData::state().skipToEndGame = true;
        EndGame();
    } else if (b == "SubmitButton") {
        RewardedVideoForCash();
        return;
    } else if (b == "YesVideoButton") {
        WatchVideoYes();
        return;
    } else if (b == "CancleButton") {
        WatchVideoCancle();
        return;
    } else {
        // The phone's control buttons act through their own pointer events; other names belong
        // to the panels that show.
        PassToPanels(b);
        return;
    }
    // What returned early plays its own sound or none; the rest ends with the select sound.
    PlaySFX("Interface/Select");
}

}  // namespace brakk

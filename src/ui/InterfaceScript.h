#pragma once
// The interface controller on the interface root of "Game": it shows one screen at a time and
// drives the flow from the splash through the start menu and the mission list into a mission and
// out to the results or game-over screen; it pauses, fades, plays cinematic shots and the medal
// pop-up, and turns every button click into one named action (OnButton). It registers itself as
// Scripts::state().interfaceScript; the HUD is gamePanelScript.
#include <string>

#include "engine/scene/Component.h"

namespace eng {
class EventSystem;
class Text;
}  // namespace eng

namespace brakk {

class GamePanel;

class InterfaceScript : public eng::Component {
public:
    eng::Ref<eng::EventSystem> eventSystem;
    eng::Ref<eng::GameObject> preloaderPanel;
    eng::Ref<eng::GameObject> splashPanel;
    eng::Ref<eng::GameObject> missionSelectPanel;
    eng::Ref<eng::GameObject> shopPanel;
    eng::Ref<eng::GameObject> gamePanel;
    // Holds one child per fade preset, each with a TweenAlpha whose duration is the fade's length.
    eng::Ref<eng::GameObject> fadePanel;
    eng::Ref<eng::GameObject> menuPanel;
    // Holds the medal pop-up "Achievement".
    eng::Ref<eng::GameObject> achievementPanel;
    eng::Ref<eng::GameObject> pausePanel;
    eng::Ref<eng::GameObject> optionsPanel;
    eng::Ref<eng::GameObject> gameOverPanel;
    eng::Ref<eng::GameObject> resultsPanel;
    eng::Ref<eng::GameObject> helpPanel;
    eng::Ref<eng::GameObject> settingsPanel;
    eng::Ref<eng::GameObject> achievementsOverviewPanel;
    eng::Ref<eng::GameObject> confirmationPanel;
    eng::Ref<eng::GameObject> creditsPanel;
    eng::Ref<eng::GameObject> endGamePanel;
    eng::Ref<eng::GameObject> overlayPanel;
    eng::Ref<GamePanel> gamePanelScript;
    eng::Ref<eng::GameObject> videoPanel;
    eng::Ref<eng::GameObject> goToPanel;
    eng::Ref<eng::Text> creditsVersionText;
    bool cinematicInProgress = false;
    std::string previousCameraSetting;
    eng::Ref<eng::GameObject> previousCameraGameObject;
    eng::Ref<eng::GameObject> selectedGUIObject;

    // Every button below the interface reports its clicks here by its own name.
    void OnButton(const std::string& buttonName);
    void OnButton(eng::GameObject& button) { OnButton(button.name()); }
    // Plays the fade preset of that name, cutting off any running one.
    void Fade(const std::string& fadeName);
    // Selects for keyboard and pad navigation, only once a pad was seen.
    void SetSelectedGameObject(eng::GameObject* object);
    // The pause screen; the level flow stops and restarts time.
    void PauseGame();
    void UnPauseGame();
    void GameOver();
    void Results();
    void GameOverVideo();
    void DisplayAchievement(int number);
    // A cinematic trigger fired: its shot plays now, or once the mission's intro is over.
    void Trigger(const std::string& triggerName);
    // Leaves the menu for the chosen mission.
    void EndMenu();
    void WatchVideoYes();
    void WatchVideoCancle();
    void OnRollover(const std::string& buttonName);
    void OpenURL(const std::string& url);
    void MusicFadeOut();

    // Steps run after a delay by name.
    void StartMenu();
    void OpenMenuPanel();
    void StartGame();
    void LevelQuitGame();
    void LevelRetryGame();
    void GameOverInvoke();
    void ResultsInvoke();
    void DeactivatCinematicShot();
    void GamePanelSetActive();
    void FadeDone();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("preloaderPanel", preloaderPanel);
        v("splashPanel", splashPanel);
        v("missionSelectPanel", missionSelectPanel);
        v("shopPanel", shopPanel);
        v("gamePanel", gamePanel);
        v("fadePanel", fadePanel);
        v("menuPanel", menuPanel);
        v("achievementPanel", achievementPanel);
        v("pausePanel", pausePanel);
        v("optionsPanel", optionsPanel);
        v("gameOverPanel", gameOverPanel);
        v("resultsPanel", resultsPanel);
        v("helpPanel", helpPanel);
        v("settingsPanel", settingsPanel);
        v("achievementsOverviewPanel", achievementsOverviewPanel);
        v("confirmationPanel", confirmationPanel);
        v("creditsPanel", creditsPanel);
        v("endGamePanel", endGamePanel);
        v("overlayPanel", overlayPanel);
        v("gamePanelScript", gamePanelScript);
        v("videoPanel", videoPanel);
    }

private:
    void StartSplash();
    void BackToMenu(bool selectSound = true);
    void GoToMenuPanel(eng::GameObject* panel);
    // Hides the options and the menu and flies to a sub-panel's camera.
    void OpenSubPanel(const eng::Ref<eng::GameObject>& panel, const std::string& cameraDummy, const std::string& ambient);
    void EndGame();
    void RetryGame();
    void ContinueGame();
    void ActivateCinematicShot(std::string shotName);
    void RewardedVideoForCash();
    // The ads network's rewarded ad closed on the results screen.
    void RewardCall();
    void PayVideoReward();
    // The pad/keyboard navigation: binds the buttons and keeps something selected.
    void SetUpButtonsInHierarchy();
    void SelectAnyButtonGameObject();
    bool PassToPanels(const std::string& buttonName);
    // The camera's target from before a pause or shot.
    eng::GameObject* CameraTarget() const;
    eng::Sequence MusicFadeOutSequence();
    eng::Sequence ShotAfterIntro(std::string shotName);
    bool registered_ = false;
};

}  // namespace brakk

/*
 * Plays the start menu's reveal as a timed sequence and links its buttons for the pad. Start
 * silences the audio, hides the children and starts MenuSequence, which shows the pieces step by
 * step or, with the flag in GameData set, hands over to SkipMenuPanelSequence. Both ways go
 * through ShowButtons and set that flag, so a later Start takes the short way.
 */
#include "ui/MenuPanel.h"

#include "ads/MobileAdsManager.h"
#include "audio/AudioManager.h"
#include "camera/CameraManager.h"
#include "core/data/GameData.h"
#include "core/data/Scripts.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "ui/InterfaceScript.h"
#include "ui/PanelReveal.h"

namespace brakk {

BRAKK_COMPONENT(MenuPanel, eng::Component);

using namespace reveal;

void MenuPanel::Start() {
    StopAllAudio();
    HideChildren(gameObject());
    sequence_ = StartSequence(MenuSequence());
}

void MenuPanel::Update() {
    // Tied to the skip button's visibility: it is hidden again once the buttons show, so a later
    // Submit does not replay the effects.
    if (eng::Input::GetButtonUp("Submit") && Showing(menuSkipButton)) SkipMenuPanelSequence();
}

eng::Sequence MenuPanel::MenuSequence() {
    PlayMusic("MainTheme");
    // By the next frame sequence_ holds the id of this sequence, which SkipMenuPanelSequence needs
    // to stop it.
    co_await eng::NextFrame();
    CameraManager::UpdateSettings("Menu", eng::GameObject::Find("MenuCamera_Dummy"));
    if (GameData::state().skipMenuPanelSequence) {
        SkipMenuPanelSequence();
        co_return;
    }
    Show(menuSkipButton, true);
    // The waits add up: the first piece shows after 2.5 seconds, the other two after 2.5 + 0.5 +
    // 1.5 = 4.5, and the buttons after 7.
    co_await eng::WaitSeconds(2.5f);

    Show(brakk, true);
    Shake(2);
    Fade("FadeWhiteShort");
    PlaySFX("Weapons/MagnumFire");
    co_await eng::WaitSeconds(0.5f);

    PlaySFX("Interface/PickUpAmmo");
    co_await eng::WaitSeconds(1.5f);

    Show(two, true);
    Show(reloaded, true);
    Shake(3);
    Fade("FadeWhiteFlash");
    PlaySFX("Weapons/FiftyCaliberFire");
    PlaySFX("Effects/JetPackIgnition");
    co_await eng::WaitSeconds(2.5f);

    ShowButtons();
    Show(menuSkipButton, false);
    GameData::state().skipMenuPanelSequence = true;
    // Only a reveal that runs to its end gets here; the short way returns earlier and a skip stops
    // the sequence.
    if (MobileAdsManager* ads = MobileAdsManager::Get(); ads && ads->IsInterstitialReady()) ads->ShowInterstitial();
}

void MenuPanel::ShowButtons() {
    Show(playButton, true);
    // The play button is active by now, and selecting it gives the pad a place to start from.
    Select(playButton.Get());
    Show(creditsButton, true);
    Show(achievementsButton, true);
    Show(shopButton, true);
    if (InterfaceScript* ui = Scripts::state().interfaceScript.Get()) Show(ui->optionsPanel, true);
    // Goes last, so its choice by platform overrules the more games button that a skip has just
    // shown.
    ChangeNavigation();
}

void MenuPanel::SkipMenuPanelSequence() {
    Show(menuSkipButton, false);
    // Stopped before the final state is set, so that later steps of the reveal do not play their
    // shots and shakes over the finished logo.
    StopSequence(sequence_);
    Shake(3);
    Fade("FadeWhiteFlash");
    PlaySFX("Weapons/FiftyCaliberFire");
    PlaySFX("Effects/JetPackIgnition");
    Show(brakk, true);
    Show(two, true);
    Show(reloaded, true);
    Show(moreGamesButton, true);
    ShowButtons();
    GameData::state().skipMenuPanelSequence = true;
}

void MenuPanel::ChangeNavigation() {
    bool desktop = !GameData::state().mobile;
    Show(moreGamesButton, !desktop);
    // A web player on the desktop gets neither of the two buttons.
    Show(quitApplicationButton, desktop && !eng::Application::isWebPlayer());
    // The buttons stand in one column, play on top and quit (or more games) at the foot: up and
    // down walk it, and right from the shop crosses to the settings in the corner.
    if (eng::Selectable* s = ShButton.Get()) {
        // Explicit navigation follows only the neighbours given here, so a null side is a dead
        // end. The right side stays null unless the options panel has a "SettingsButton" child
        // with a Selectable.
        s->navigation = eng::NavigationMode::Explicit;
        s->selectOnUp = PlButton;
        s->selectOnDown = achieveButton;
        s->selectOnLeft = nullptr;
        s->selectOnRight = nullptr;
        if (InterfaceScript* ui = Scripts::state().interfaceScript.Get())
            if (eng::GameObject* options = ui->optionsPanel.Get())
                if (eng::Transform* settings = options->transform().Find("SettingsButton"))
                    s->selectOnRight = settings->gameObject().GetComponent<eng::Selectable>();
    }
    // Its links mirror those of the shop button: down from the shop leads here, and up from here
    // leads back.
    if (eng::Selectable* a = achieveButton.Get()) {
        a->navigation = eng::NavigationMode::Explicit;
        a->selectOnUp = ShButton;
        a->selectOnDown = CreButton;
        a->selectOnLeft = nullptr;
        a->selectOnRight = nullptr;
    }
}

}  // namespace brakk

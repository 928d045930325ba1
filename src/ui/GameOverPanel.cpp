/*
 * Silences the audio, hides the children and reveals them in steps: the header at once, a randomly
 * drawn comment after 1.5 s and the buttons 1 s later.
 */
#include "ui/GameOverPanel.h"

#include "ads/MobileAdsManager.h"
#include "core/localization/Localization.h"
#include "engine/math/Random.h"
#include "ui/PanelReveal.h"

namespace brakk {

BRAKK_COMPONENT(GameOverPanel, eng::Component);

using namespace reveal;

void GameOverPanel::Start() {
    StopAllAudio();
    HideChildren(gameObject());
    StartSequence(GameOverSequence());
}

eng::Sequence GameOverPanel::GameOverSequence() {
    Show(background, true);
    Show(filter, true);
    Show(header, true);
    PlaySFX("Interface/GameOver");
    co_await eng::WaitSeconds(1.5f);

    Show(comment, true);
    SetText(comment, Localization::Get("GameOverComment" + std::to_string(eng::Random::Range(1, 6)) + "Text"));
    PlaySFX("Interface/UnEquip");
    co_await eng::WaitSeconds(1);

    Show(quitButton, true);
    Show(retryButton, true);
    Select(retryButton.Get());
    // Comes last, when both buttons are shown and retry is selected; without an ads manager or a
    // ready ad the screen is simply complete.
    if (MobileAdsManager* ads = MobileAdsManager::Get(); ads && ads->IsInterstitialReady()) ads->ShowInterstitial();
}

}  // namespace brakk

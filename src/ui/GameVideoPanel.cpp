/*
 * Suspends the mission while the dying player is offered a rewarded video, then turns the result
 * into a respawn or a final death. OfferContinue switches mission input and progress off and has
 * the interface show the panel. WatchVideo takes one of two ad routes, whose callbacks,
 * OnVideoShown and AdsCall, both end in Outcome, which switches them on again. watching_ spans the
 * wait for a result: it blocks a second request and lets a late result be dropped.
 */
#include "ui/GameVideoPanel.h"

#include "ads/MobileAdsManager.h"
#include "characters/Brakk.h"
#include "core/data/Scripts.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "missions/MissionManager.h"
#include "ui/InterfaceScript.h"
#include "ui/PanelReveal.h"

namespace brakk {

BRAKK_COMPONENT(GameVideoPanel, eng::Component);

bool GameVideoPanel::OfferContinue() {
    InterfaceScript* ui = Scripts::state().interfaceScript.Get();
    eng::GameObject* panelObject = ui ? ui->videoPanel.Get() : nullptr;
    GameVideoPanel* panel = panelObject ? panelObject->GetComponent<GameVideoPanel>() : nullptr;
    if (!panel) return false;
    if (panelObject->activeInHierarchy() || panel->watching_) return true;
    MobileAdsManager* ads = MobileAdsManager::Get();
    if (!ads || !(ads->IsRewardedVideoReady() || ads->IsRewardedAdReady())) return false;
    MissionManager::MissionInput(false);
    MissionManager::state().missionInProgress = false;
    ui->GameOverVideo();
    return true;
}

void GameVideoPanel::Start() {
    Scripts::state().videoSet = this;
    reveal::Show(CancleButton, true);
    reveal::Show(YesVideoButton, true);
}

void GameVideoPanel::WatchVideo() {
    if (watching_) return;
    MobileAdsManager* ads = MobileAdsManager::Get();
    // The same panel serves later deaths too, so the start flag and the wait are reset for each
    // request.
    showStarted_ = false;
    waited_ = 0;
    if (ads && ads->IsRewardedVideoReady()) {
        watching_ = true;
        fromNetwork_ = false;
        // The callbacks hold a reference that is checked on use, since the video can finish after
        // the panel is gone.
        eng::Ref<GameVideoPanel> ref(this);
        ads->ShowPlyxVideo(ads->RewardedVideoPlacement,
                           {.started =
                                [ref] {
                                    if (GameVideoPanel* p = ref.Get()) p->showStarted_ = true;
                                },
                            .rewarded = {},
                            .finished =
                                [ref](eng::AdShowResult r) {
                                    if (GameVideoPanel* p = ref.Get()) p->OnVideoShown(r);
                                }});
    } else if (ads && ads->IsRewardedAdReady()) {
        watching_ = true;
        fromNetwork_ = true;
        ads->RewardAdClosed.Subscribe(*this, [this] { AdsCall(); });
        ads->ShowRewardedAd();
    } else {
        if (Brakk* b = Scripts::state().brakk.Get()) b->Kill2();
        Close();
    }
}

void GameVideoPanel::Update() {
    if (!watching_ || showStarted_) return;
    MobileAdsManager* ads = MobileAdsManager::Get();
    // This route passes no started callback, so the start is read from the manager's
    // RewardAdOpened flag each frame.
    if (fromNetwork_ && ads && ads->RewardAdOpened) {
        showStarted_ = true;
        return;
    }
    // Unscaled time keeps the timeout at ten real seconds even when the game is slowed or stopped.
    waited_ += eng::Time::unscaledDeltaTime();
    if (waited_ < kShowStartTimeout) return;
    eng::Log::Warning("[GameVideoPanel] The video never started; the continue offer ends");
    // Without this, an ad closing after the timeout would still reach AdsCall and settle the offer
    // twice.
    if (ads) ads->RewardAdClosed.Unsubscribe(*this);
    Outcome(false);
}

void GameVideoPanel::OnVideoShown(eng::AdShowResult result) {
    if (MobileAdsManager* ads = MobileAdsManager::Get()) ads->ReloadPlyxAds(ads->RewardedVideoPlacement);
    // Too late: the offer has already ended.
    if (!watching_) return;
    // Only Completed brings the player back; a skipped or failed video counts as not watched.
    Outcome(result == eng::AdShowResult::Completed);
}

void GameVideoPanel::AdsCall() {
    MobileAdsManager* ads = MobileAdsManager::Get();
    if (ads) ads->RewardAdClosed.Unsubscribe(*this);
    Outcome(ads && ads->IsRewardFinished);
}

void GameVideoPanel::Outcome(bool watched) {
    MissionManager::MissionInput(true);
    MissionManager::state().missionInProgress = true;
    if (Brakk* b = Scripts::state().brakk.Get()) {
        if (watched)
            b->Respawn();
        else
            b->Kill2();
    }
    Close();
}

void GameVideoPanel::Close() {
    watching_ = false;
    gameObject().SetActive(false);
}

}  // namespace brakk

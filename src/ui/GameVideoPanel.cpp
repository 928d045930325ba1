#include "ui/GameVideoPanel.h"

#include "ads/MobileAdsManager.h"
#include "characters/Brakk.h"
#include "core/data/Scripts.h"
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
    if (ads && ads->IsRewardedVideoReady()) {
        watching_ = true;
        ads->ShowPlyxVideo(ads->RewardedVideoPlacement,
                           {.started = {}, .rewarded = {}, .finished = [ref = eng::Ref<GameVideoPanel>(this)](eng::AdShowResult r) {
                                if (GameVideoPanel* p = ref.Get()) p->OnVideoShown(r);
                            }});
    } else if (ads && ads->IsRewardedAdReady()) {
        watching_ = true;
        ads->RewardAdClosed.Subscribe(*this, [this] { AdsCall(); });
        ads->ShowRewardedAd();
    } else {
        if (Brakk* b = Scripts::state().brakk.Get()) b->Kill2();
        Close();
    }
}

void GameVideoPanel::OnVideoShown(eng::AdShowResult result) {
    if (MobileAdsManager* ads = MobileAdsManager::Get()) ads->ReloadPlyxAds(ads->RewardedVideoPlacement);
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

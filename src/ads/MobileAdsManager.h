#pragma once
// The one long-lived ads manager of phone builds: it sets up the video service (videos by
// placement) and the ads network (interstitials and rewarded ads by ad unit), keeps an ad of each
// kind loaded, answers whether one is ready and shows them. Without an ad service for the
// platform there is no manager, and every caller goes on without ads.
#include <functional>
#include <memory>
#include <string>

#include "ads/AdClosedEvent.h"
#include "engine/ads/AdService.h"
#include "engine/app/Application.h"
#include "engine/scene/Component.h"

namespace brakk {

class MobileAdsManager : public eng::Component {
public:
    struct State {
        eng::Ref<MobileAdsManager> Instance;
        // Makes one ad service (called once for each of the two); none means no ads here. Unset,
        // phones get the house service and other platforms none.
        std::function<std::unique_ptr<eng::AdService>()> makeService;
        // The device's local date; replaceable so the date gate can be tried.
        std::function<eng::LocalDate()> today = eng::Application::localDate;
    };
    static State& state();
    static MobileAdsManager* Get() { return state().Instance.Get(); }

    // Ad units and the video service's game identifier: settings of the scene, empty by default.
    std::string InterstitalId, RewardAdId;
    std::string adsGameId;
    AdClosedEvent InterstitialClosed, RewardAdClosed;
    std::string NextSceneName;
    bool AdsInitComplete = false;
    float beforeTime = 0, beforeRewardAdTime = 0;
    bool IsInterstitialLoading = false, IsRewardAdLoading = false;
    bool IsRewardFinished = false;
    // The rewarded ad being shown has opened.
    bool RewardAdOpened = false;
    bool IsPlyxAdsReady = false, IsPlyxRewardAdsReady = false;
    std::string VideoPlacement = "defaultZone";
    std::string RewardedVideoPlacement = "rewardedVideoZone";
    bool IsInterstitialClosed = false, IsRewardAdClosed = false;
    bool SceneVideo = false;

    // Closed on a few spring days, when no ad is requested, reported ready or shown.
    static bool IsCanRequestAds();
    bool IsRewardedVideoReady() const;
    bool IsRewardedAdReady() const;
    bool IsInterstitialReady() const;
    void ShowInterstitial();
    // Interstitial, else ordinary video, else nothing; then nextScene unless it is empty.
    void ShowInterstitialAds(const std::string& nextScene);
    void ShowRewardedAd();
    // Shows a placement of the video service with the caller as its listener.
    void ShowPlyxVideo(const std::string& placement, eng::AdShowListener listener);
    void ReloadPlyxAds(const std::string& placementId);
    void ShowSpecialVideo(const std::string& nextScene);
    void LoadPlyxRewardedAd();
    void LoadPlyxNonRewardedAd();
    void RequestInterstitial();
    void RequestRewardedAd();

    void Awake() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("InterstitalId", InterstitalId);
        v("RewardAdId", RewardAdId);
        v("adsGameId", adsGameId);
        v("VideoPlacement", VideoPlacement);
        v("RewardedVideoPlacement", RewardedVideoPlacement);
    }

private:
    eng::AdKind PlacementKind(const std::string& placement) const;
    void OnInterstitialClosed();
    void LoadNextScene() const;
    std::unique_ptr<eng::AdService> videoAds_, network_;
    // The network's start-up report, handed to the frame loop.
    bool networkReady_ = false;
};

}  // namespace brakk

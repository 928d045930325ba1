/*
 * Runs two ad services side by side, one for videos by placement and one for interstitials and
 * rewarded ads, and moves on to the next scene when an ad is over. Awake creates and starts both,
 * and Update polls them so that their queued answers are given. When a network ad finishes, its
 * callback asks for the next one and sets a flag, which Update turns into InterstitialClosed or
 * RewardAdClosed. ShowInterstitialAds picks what to show and reaches LoadNextScene through that
 * event, through the video's own callback or directly.
 */
#include "ads/MobileAdsManager.h"

#include "ads/HouseAdService.h"
#include "core/data/GameData.h"
#include "core/data/GameState.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace brakk {

BRAKK_COMPONENT(MobileAdsManager, eng::Component);

namespace {

// A load still unanswered after this long counts as lost.
constexpr double kLoadGiveUp = 600;

std::unique_ptr<eng::AdService> ServiceOfThePlatform() {
    if (!GameData::state().mobile) return nullptr;
    return std::make_unique<HouseAdService>();
}

double PlayTime() { return eng::Time::time(); }

void Note(const std::string& line) { eng::Log::Info("[MobileAdsManager] " + line); }

}  // namespace

MobileAdsManager::State& MobileAdsManager::state() { return GameState::Of<State>(); }

// Both end days are shut as well, and the year counts, so the same days of another year are open.
bool MobileAdsManager::IsCanRequestAds() {
    eng::LocalDate d = state().today();
    return !(d.year == 2022 && d.month == 4 && d.day >= 12 && d.day <= 16);
}

void MobileAdsManager::Awake() {
    State& s = state();
    // A second manager, say from a scene loaded again, removes itself; the first keeps its
    // services and loaded ads.
    if (s.Instance && s.Instance.Get() != this) {
        eng::Destroy(&gameObject());
        return;
    }
    auto make = s.makeService ? s.makeService : ServiceOfThePlatform;
    videoAds_ = make();
    network_ = videoAds_ ? make() : nullptr;
    if (!videoAds_ || !network_) {
        // No ad service on this platform: no manager either.
        videoAds_.reset();
        network_.reset();
        eng::Destroy(&gameObject());
        return;
    }
    gameObject().DontDestroyOnLoad();
    s.Instance = this;

    network_->Initialize("", [this](bool succeeded) {
        Note(std::string("Ads network initialised: ") + (succeeded ? "yes" : "no"));
        // Only marks the news; Update then sets AdsInitComplete, without which the network
        // requests do nothing.
        if (succeeded) networkReady_ = true;
    });
    // With the gate shut at start-up the video service is left unstarted. The network starts
    // either way, as its requests check the gate themselves.
    if (IsCanRequestAds() && !videoAds_->IsInitialized())
        videoAds_->Initialize(adsGameId, [this](bool succeeded) {
            Note(std::string("Video service initialised: ") + (succeeded ? "yes" : "no"));
            if (!succeeded) return;
            LoadPlyxRewardedAd();
            LoadPlyxNonRewardedAd();
        });
}


void MobileAdsManager::Update() {
    float seconds = eng::Time::unscaledDeltaTime();
    // Polled first, so a closing reported by a poll is raised in the same frame.
    if (videoAds_) videoAds_->Poll(seconds);
    if (network_) network_->Poll(seconds);
    if (networkReady_) {
        networkReady_ = false;
        AdsInitComplete = true;
        RequestInterstitial();
        RequestRewardedAd();
    }
    if (IsInterstitialClosed) {
        // Lowered before the raise, so a handler that brings about another closing does not have
        // it wiped.
        IsInterstitialClosed = false;
        InterstitialClosed.Raise();
    }
    if (IsRewardAdClosed) {
        IsRewardAdClosed = false;
        RewardAdClosed.Raise();
    }
}

// ---- Ads network

void MobileAdsManager::RequestInterstitial() {
    if (!IsCanRequestAds() || !AdsInitComplete || !network_) return;
    // The mark stays up after a successful load too, so while an ad waits to be shown further
    // requests stop here. A request made at 100 holds off others until 700.
    if (IsInterstitialLoading && PlayTime() - beforeTime < kLoadGiveUp) {
        Note("Interstitial Is Loading");
        return;
    }
    IsInterstitialLoading = true;
    beforeTime = static_cast<float>(PlayTime());
    // Drops the earlier request's ad or late answer, so that only the new load can report.
    network_->Discard(eng::AdKind::Interstitial, InterstitalId);
    network_->Load(eng::AdKind::Interstitial, InterstitalId, [this](bool loaded) {
        Note(loaded ? "Interstitial loaded" : "Interstitial failed to load");
        if (!loaded) IsInterstitialLoading = false;
    });
}

void MobileAdsManager::RequestRewardedAd() {
    if (!IsCanRequestAds() || !AdsInitComplete || !network_) return;
    if (IsRewardAdLoading && PlayTime() - beforeRewardAdTime < kLoadGiveUp) {
        Note("RewardedAd Is Loading");
        return;
    }
    IsRewardAdLoading = true;
    beforeRewardAdTime = static_cast<float>(PlayTime());
    network_->Discard(eng::AdKind::Rewarded, RewardAdId);
    // A failed load keeps the loading mark: no new request until the old one counts as lost.
    network_->Load(eng::AdKind::Rewarded, RewardAdId,
                   [](bool loaded) { Note(loaded ? "Rewarded ad loaded" : "Rewarded ad failed to load"); });
}

bool MobileAdsManager::IsInterstitialReady() const {
    return IsCanRequestAds() && network_ && network_->IsLoaded(eng::AdKind::Interstitial, InterstitalId);
}

bool MobileAdsManager::IsRewardedAdReady() const {
    return IsCanRequestAds() && network_ && network_->IsLoaded(eng::AdKind::Rewarded, RewardAdId);
}

void MobileAdsManager::ShowInterstitial() {
    if (!IsInterstitialReady()) {
        RequestInterstitial();
        return;
    }
    // A show that fails counts as closed, so whoever waits for the close is never left waiting.
    network_->Show(eng::AdKind::Interstitial, InterstitalId,
                   {.started = [] { Note("Interstitial opened"); },
                    .rewarded = {},
                    .finished =
                        [this](eng::AdShowResult) {
                            Note("Interstitial closed");
                            // The mark has to fall first, or RequestInterstitial would take the
                            // shown ad for one still loading and return.
                            IsInterstitialLoading = false;
                            RequestInterstitial();
                            IsInterstitialClosed = true;
                        }});
}

void MobileAdsManager::ShowRewardedAd() {
    if (!IsRewardedAdReady()) {
        Note("Rewarded ad is not ready yet");
        return;
    }
    // Cleared before Show, since started can run inside that call and set RewardAdOpened.
    IsRewardFinished = false;
    RewardAdOpened = false;
    network_->Show(eng::AdKind::Rewarded, RewardAdId,
                   {.started =
                        [this] {
                            Note("Rewarded ad opening");
                            RewardAdOpened = true;
                        },
                    .rewarded =
                        [this] {
                            Note("Rewarded ad earned its reward");
                            IsRewardFinished = true;
                        },
                    .finished =
                        [this](eng::AdShowResult result) {
                            Note(result == eng::AdShowResult::Failed ? "Rewarded ad failed to show" : "Rewarded ad closed");
                            IsRewardAdLoading = false;
                            RequestRewardedAd();
                            IsRewardAdClosed = true;
                        }});
}

void MobileAdsManager::ShowInterstitialAds(const std::string& nextScene) {
    NextSceneName = nextScene;
    if (IsInterstitialReady()) {
        // Subscribed before the show; a repeated call replaces the handler, so one closing loads
        // the scene once.
        InterstitialClosed.Subscribe(*this, [this] { OnInterstitialClosed(); });
        ShowInterstitial();
    } else if (IsCanRequestAds() && IsPlyxAdsReady) {
        RequestInterstitial();
        ShowSpecialVideo(nextScene);
    } else {
        // Nothing to show, so the scene loads at once while an interstitial is requested for next
        // time.
        RequestInterstitial();
        LoadNextScene();
    }
}

void MobileAdsManager::OnInterstitialClosed() {
    // Good for one closing: an interstitial shown on its own later must not load the old scene.
    InterstitialClosed.Unsubscribe(*this);
    LoadNextScene();
}

void MobileAdsManager::LoadNextScene() const {
    if (!NextSceneName.empty()) eng::Engine::Get().scenes().LoadSceneAsync(NextSceneName);
}

// ---- Video service

eng::AdKind MobileAdsManager::PlacementKind(const std::string& placement) const {
    return placement == RewardedVideoPlacement ? eng::AdKind::Rewarded : eng::AdKind::Interstitial;
}

// Reads the flag set by the load report instead of asking the service. ShowPlyxVideo does not
// lower it, so whoever shows a rewarded video has to call ReloadPlyxAds afterwards.
bool MobileAdsManager::IsRewardedVideoReady() const { return IsCanRequestAds() && IsPlyxRewardAdsReady; }

void MobileAdsManager::LoadPlyxRewardedAd() {
    if (!IsCanRequestAds() || !videoAds_) return;
    videoAds_->Load(eng::AdKind::Rewarded, RewardedVideoPlacement, [this](bool loaded) {
        Note(RewardedVideoPlacement + (loaded ? " loaded" : " failed to load"));
        if (loaded) IsPlyxRewardAdsReady = true;
    });
}

void MobileAdsManager::LoadPlyxNonRewardedAd() {
    if (!IsCanRequestAds() || !videoAds_) return;
    videoAds_->Load(eng::AdKind::Interstitial, VideoPlacement, [this](bool loaded) {
        Note(VideoPlacement + (loaded ? " loaded" : " failed to load"));
        if (loaded) IsPlyxAdsReady = true;
    });
}

void MobileAdsManager::ReloadPlyxAds(const std::string& placementId) {
    if (placementId == RewardedVideoPlacement) {
        // Not ready until the new load reports; a failed load leaves it so.
        IsPlyxRewardAdsReady = false;
        LoadPlyxRewardedAd();
    } else if (placementId == VideoPlacement) {
        IsPlyxAdsReady = false;
        LoadPlyxNonRewardedAd();
    }
}

void MobileAdsManager::ShowPlyxVideo(const std::string& placement, eng::AdShowListener listener) {
    if (!IsCanRequestAds() || !videoAds_) {
        // Here the listener hears of the failure inside the call, so callers must set up their
        // state beforehand.
        if (listener.finished) listener.finished(eng::AdShowResult::Failed);
        return;
    }
    videoAds_->Show(PlacementKind(placement), placement, std::move(listener));
}

void MobileAdsManager::ShowSpecialVideo(const std::string& nextScene) {
    NextSceneName = nextScene;
    // Set before the show because finished may run at once. It is looked at again when the video
    // ends: clearing it in between keeps the scene from changing.
    SceneVideo = true;
    ShowPlyxVideo(VideoPlacement, {.started = [] { Note("Video started"); },
                                   .rewarded = {},
                                   .finished = [this](eng::AdShowResult) {
                                       ReloadPlyxAds(VideoPlacement);
                                       if (SceneVideo) LoadNextScene();
                                       SceneVideo = false;
                                   }});
}

}  // namespace brakk

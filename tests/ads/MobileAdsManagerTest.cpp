// The ads manager over scripted services: its start-up and the ads it keeps loaded, the date gate,
// a second manager, the loads it refuses while one is under way and the one it gives up on, the
// interstitial with its fallbacks and the scene after it, and the close events a frame later.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/MobileAdsManager.h"
#include "core/data/GameData.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "support/GameFixture.h"
#include "support/ScriptedAdService.h"

namespace brakk::test {
namespace {

using eng::AdKind;
using eng::AdShowResult;
using Answer = ScriptedAdService::Answer;

// Builds the ads manager on a bare object over two scripted services, then checks the calls those
// services received and the manager's flags and events. Answers come from the scripts and dates
// from a replaced hook, and the load timeouts are reached by moving the engine's clock instead of
// running frames. The scripts have to be set before MakeManager, because each service takes its
// copy when it is made.
class MobileAdsManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Installed before any manager exists. The manager asks for the video service first and
        // the network second, so an empty list picks the video script.
        MobileAdsManager::state().makeService = [this]() -> std::unique_ptr<eng::AdService> {
            auto s = std::make_unique<ScriptedAdService>();
            s->script = made.empty() ? videoScript : networkScript;
            // The manager gets the ownership; the tests keep raw pointers, in order of making, to
            // read the recorded calls.
            made.push_back(s.get());
            return s;
        };
    }
    // The manager's object as a scene would make it; the first frame hands the network's start-up on.
    MobileAdsManager* MakeManager(const char* name = "Ads") {
        eng::GameObject* g = eng::GameObject::Create(name);
        auto* m = g->AddComponent<MobileAdsManager>();
        // The unit names are set after the component is added but before the first frame. The
        // network's loads are made with these names, so they have to be there by the time its
        // start-up is handed on.
        m->InterstitalId = "interstitial-unit";
        m->RewardAdId = "reward-unit";
        engine->RunFrames(1);
        // The current manager and not the component just added, which may have destroyed itself;
        // null when none stayed.
        return MobileAdsManager::Get();
    }
    // With at(), asking for a service that was never made throws instead of reading past the list.
    ScriptedAdService& video() const { return *made.at(0); }
    ScriptedAdService& network() const { return *made.at(1); }
    void Today(int year, int month, int day) {
        // Captured by value, because the hook is called long after this function has returned.
        MobileAdsManager::state().today = [=] { return eng::LocalDate{year, month, day}; };
    }

    ScriptedAdService::Script videoScript, networkScript;
    std::vector<ScriptedAdService*> made;
};

// Each of the four loads is asked for exactly once; a second request during start-up would show in
// the counts.
TEST_F(MobileAdsManagerTest, StartingUpItLoadsBothVideosAnInterstitialAndARewardedAd) {
    MobileAdsManager* ads = MakeManager();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->gameObject().keptAcrossLoads());
    EXPECT_TRUE(ads->AdsInitComplete);
    EXPECT_TRUE(ads->IsRewardedVideoReady());
    EXPECT_TRUE(ads->IsPlyxAdsReady);
    EXPECT_TRUE(ads->IsInterstitialReady());
    EXPECT_TRUE(ads->IsRewardedAdReady());
    EXPECT_EQ(video().Count("Load", AdKind::Rewarded, "rewardedVideoZone"), 1);
    EXPECT_EQ(video().Count("Load", AdKind::Interstitial, "defaultZone"), 1);
    EXPECT_EQ(network().Count("Load", AdKind::Interstitial, "interstitial-unit"), 1);
    EXPECT_EQ(network().Count("Load", AdKind::Rewarded, "reward-unit"), 1);
}

TEST_F(MobileAdsManagerTest, WithoutAServiceOrOffPhonesThereIsNoManager) {
    // A factory that returns nothing means no ads here: the manager removes itself and its object
    // too.
    MobileAdsManager::state().makeService = [] { return std::unique_ptr<eng::AdService>(); };
    EXPECT_EQ(MakeManager(), nullptr);
    EXPECT_EQ(eng::GameObject::Find("Ads"), nullptr);

    // An empty factory differs from one that returns nothing: the manager then chooses by
    // platform, and off phones that choice is no service.
    MobileAdsManager::state().makeService = nullptr;  // the platform's own choice
    GameData::state().mobile = false;
    EXPECT_EQ(MakeManager(), nullptr);
}

// The table has the days on both sides of each edge: 11 is open, 12 and 16 are closed, 17 is open.
// The same day in another year or another month is open, so the whole date counts.
TEST_F(MobileAdsManagerTest, OnTheTwelfthToTheSixteenthOfApril2022NoAdIsRequestedReadyOrShown) {
    struct Case {
        int year, month, day;
        bool open;
    } cases[] = {{2022, 4, 11, true}, {2022, 4, 12, false}, {2022, 4, 14, false}, {2022, 4, 16, false},
                 {2022, 4, 17, true}, {2023, 4, 14, true},  {2022, 5, 14, true}};
    for (const Case& c : cases) {
        Today(c.year, c.month, c.day);
        EXPECT_EQ(MobileAdsManager::IsCanRequestAds(), c.open) << c.year << "-" << c.month << "-" << c.day;
    }

    // The gate closes requests, not the manager: it still starts and makes its services, but sends
    // them no load.
    Today(2022, 4, 14);
    MobileAdsManager* ads = MakeManager();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(video().calls.empty()) << "nothing loaded";
    EXPECT_TRUE(network().calls.empty());
    EXPECT_FALSE(ads->IsRewardedVideoReady());
    EXPECT_FALSE(ads->IsRewardedAdReady());
    EXPECT_FALSE(ads->IsInterstitialReady());

    // Ads loaded the day before stay unshown on a closed day.
    Today(2022, 4, 11);
    // On the closed day nothing was loaded at start-up, so the ads are asked for by hand once the
    // date is open again.
    ads->RequestInterstitial();
    ads->LoadPlyxRewardedAd();
    ASSERT_TRUE(ads->IsInterstitialReady());
    Today(2022, 4, 14);
    // The ads are still loaded in the services; readiness also asks the date, so going from open
    // to closed hides them.
    EXPECT_FALSE(ads->IsInterstitialReady());
    EXPECT_FALSE(ads->IsRewardedVideoReady());
    ads->ShowInterstitial();
    ads->ShowRewardedAd();
    bool failed = false;
    // No frame runs between the call and the check, so the refusal has to reach the callback from
    // inside the call. A caller waiting on the callback is therefore not left hanging.
    ads->ShowPlyxVideo("rewardedVideoZone", {.started = {}, .rewarded = {}, .finished = [&](AdShowResult r) {
                                                 failed = r == AdShowResult::Failed;
                                             }});
    EXPECT_TRUE(failed);
    EXPECT_EQ(network().Count("Show", AdKind::Interstitial, "interstitial-unit"), 0);
    EXPECT_EQ(video().Count("Show", AdKind::Rewarded, "rewardedVideoZone"), 0);
}

// The second object is gone by the end of its first frame, and the size of 2 is the first
// manager's own pair of services.
TEST_F(MobileAdsManagerTest, ASecondManagerDestroysItselfAndTheFirstStays) {
    MobileAdsManager* first = MakeManager("Ads");
    ASSERT_NE(first, nullptr);
    MobileAdsManager* second = MakeManager("LaterAds");
    EXPECT_EQ(second, first);
    EXPECT_EQ(eng::GameObject::Find("LaterAds"), nullptr);
    EXPECT_EQ(made.size(), 2u) << "the second made no services";
}

TEST_F(MobileAdsManagerTest, ALoadUnderWayRefusesRequestsFor600SecondsOfPlay) {
    // Never answered, so the loading flags stay up and only the clock can end them.
    networkScript.loads = Answer::Never;
    MobileAdsManager* ads = MakeManager();
    ASSERT_EQ(network().Count("Load", AdKind::Interstitial, "interstitial-unit"), 1);
    EXPECT_TRUE(ads->IsInterstitialLoading);

    eng::LogCapture log;
    // Moves the clock directly; running 10 s of frames would give the same time more slowly.
    eng::Time::state().time += 10;
    ads->RequestInterstitial();
    EXPECT_TRUE(log.Contains("Interstitial Is Loading"));
    EXPECT_EQ(network().Count("Load", AdKind::Interstitial, "interstitial-unit"), 1);

    // 10 + 591 = 601 s, just past the 600 after which a load counts as lost and a new request goes
    // out.
    eng::Time::state().time += 591;  // 601 s after the first request
    ads->RequestInterstitial();
    EXPECT_EQ(network().Count("Load", AdKind::Interstitial, "interstitial-unit"), 2);

    // The rewarded ad was requested at start-up as well, so its 600 seconds are over too: one load
    // then and one now make 2.
    ads->RequestRewardedAd();
    EXPECT_EQ(network().Count("Load", AdKind::Rewarded, "reward-unit"), 2);
}

// After a failure the interstitial is no longer marked as loading, while the rewarded ad still is.
// The same 10 s therefore let one request through and stop the other.
TEST_F(MobileAdsManagerTest, AFailedInterstitialLoadIsRetriedAtOnceAFailedRewardedAdNotFor600Seconds) {
    networkScript.loads = Answer::No;
    MobileAdsManager* ads = MakeManager();
    eng::LogCapture log;
    eng::Time::state().time += 10;
    ads->ShowInterstitial();  // not loaded: asks for one
    EXPECT_EQ(network().Count("Load", AdKind::Interstitial, "interstitial-unit"), 2);
    // Refused although the load has already failed, so the count stays at the single load from
    // start-up.
    ads->RequestRewardedAd();
    EXPECT_TRUE(log.Contains("RewardedAd Is Loading"));
    EXPECT_EQ(network().Count("Load", AdKind::Rewarded, "reward-unit"), 1);
    ads->ShowRewardedAd();
    EXPECT_TRUE(log.Contains("Rewarded ad is not ready yet"));
}

TEST_F(MobileAdsManagerTest, AClosedAdIsAnnouncedAFrameLaterAndTheNextOneRequested) {
    // A held show stays open until Finish is called, so the test can look at the manager during
    // the ad and right after its end.
    networkScript.holdShows = true;
    MobileAdsManager* ads = MakeManager();
    auto* listener = eng::GameObject::Create("Listener");
    int interstitialCloses = 0, rewardCloses = 0;
    ads->InterstitialClosed.Subscribe(*listener, [&] { ++interstitialCloses; });
    ads->RewardAdClosed.Subscribe(*listener, [&] { ++rewardCloses; });

    ads->ShowRewardedAd();
    EXPECT_FALSE(ads->IsRewardFinished);
    // The end of the show sets the flag and requests the next ad inside the callback; only the
    // event waits for the manager's next frame.
    network().Finish();
    EXPECT_TRUE(ads->IsRewardFinished);
    EXPECT_EQ(rewardCloses, 0) << "not from inside the service's callback";
    EXPECT_EQ(network().Count("Load", AdKind::Rewarded, "reward-unit"), 2) << "the next one at once";
    engine->RunFrames(1);
    EXPECT_EQ(rewardCloses, 1);
    // One more frame with nothing new closed: the announcement must not repeat.
    engine->RunFrames(1);
    EXPECT_EQ(rewardCloses, 1);

    ads->ShowInterstitial();
    network().Finish();
    engine->RunFrames(1);
    EXPECT_EQ(interstitialCloses, 1);
    EXPECT_EQ(network().Count("Load", AdKind::Interstitial, "interstitial-unit"), 2);

    // The listener is destroyed without unsubscribing. After one more close has been announced its
    // subscription has to be gone, or the event would gather dead subscribers.
    eng::Destroy(listener);
    engine->RunFrames(1);
    ads->ShowInterstitial();
    network().Finish();
    engine->RunFrames(1);
    EXPECT_EQ(ads->InterstitialClosed.subscriberCount(), 0u) << "a destroyed subscriber goes";
}

// The order of choice is the network's interstitial, then the video service's, then none. In each
// case the scene loads only if one was named, and only after the ad has closed.
TEST_F(MobileAdsManagerTest, TheInterstitialWithItsFallbacksAndTheSceneAfterIt) {
    struct Case {
        const char* name;
        bool interstitial, video;
        std::string next;
        bool sceneLoads;
        const char* shown;  // which service showed: "network", "video" or ""
    } cases[] = {
        {"interstitial, then the scene", true, true, "TestOther", true, "network"},
        {"video instead, then the scene", false, true, "TestOther", true, "video"},
        {"nothing ready, the scene at once", false, false, "TestOther", true, ""},
        {"nothing ready and no scene", false, false, "", false, ""},
        {"interstitial and no scene", true, false, "", false, "network"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh world, because a manager kept from the case before would make
        // the new one destroy itself.
        Restart();
        made.clear();
        // Both services run on their default scripts here; what a case lacks is taken away after
        // start-up.
        MobileAdsManager::state().makeService = [this]() -> std::unique_ptr<eng::AdService> {
            auto s = std::make_unique<ScriptedAdService>();
            made.push_back(s.get());
            return s;
        };
        MobileAdsManager* ads = MakeManager();
        // Taken from the service itself, so the manager finds no interstitial ready when it asks.
        if (!c.interstitial) network().Discard(AdKind::Interstitial, "interstitial-unit");
        // For the video service it is the manager's own flag that is cleared, not the service's
        // ad.
        if (!c.video) ads->IsPlyxAdsReady = false;
        // Changed only after the start-up loads were answered, and directly on the running
        // services, since the fixture's scripts no longer reach them.
        network().script.holdShows = video().script.holdShows = true;
        // A request made on finding nothing ready must not be answered, or an interstitial could
        // turn up in a case that is meant to have none.
        network().script.loads = Answer::Never;

        ads->ShowInterstitialAds(c.next);
        engine->RunFrames(3);
        // The network is looked at first, so the video's show is reported only when the network
        // showed nothing.
        std::string shown = network().Count("Show", AdKind::Interstitial, "interstitial-unit") ? "network"
                            : video().Count("Show", AdKind::Interstitial, "defaultZone")       ? "video"
                                                                                                : "";
        EXPECT_EQ(shown, c.shown);
        if (!shown.empty()) {
            // The requested scene has to wait while the show is held open; an early load would
            // already be visible after the three frames.
            EXPECT_EQ(engine->scenes().activeScene(), "") << "not before the ad closes";
            // Finish goes to both services, so the test need not pick the one that has the show
            // open.
            network().Finish();
            video().Finish();
            engine->RunFrames(5);
        }
        EXPECT_EQ(engine->scenes().activeScene(), c.sceneLoads ? c.next : "");
        // Cleared in each case, also when no ad was shown or no scene was named, so nothing
        // carries over to the next interstitial.
        EXPECT_FALSE(ads->SceneVideo);
    }
}

}  // namespace
}  // namespace brakk::test

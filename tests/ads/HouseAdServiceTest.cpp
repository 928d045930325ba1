// The offline house service: start-up and loads answered after their waits, a discarded load that
// never answers, a show of nothing that fails a turn later, and the promo card: skipped early with
// no reward, run out on real time whatever the time scale, closed after its reward; an
// interstitial card that closes at once.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ads/HouseAdPanel.h"
#include "ads/HouseAdService.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "support/GameFixture.h"

namespace brakk::test {
namespace {

using eng::AdKind;
using eng::AdShowResult;

// Drives the service directly, without an ads manager: Run gives it the polls a manager would, and
// the callbacks leave their marks in the fields below. ShowOne takes an ad from its load to a
// visible card, after which a test presses the card's own buttons and reads the marks.
class HouseAdServiceTest : public GameTest {
protected:
    // Frames of the engine with the service given its turn in each, as the manager does.
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame count, so a product that lands just under a
        // whole number does not lose a frame: 0.05 s gives 3 frames, 1 s gives 60.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            engine->RunFrames(1);
            // Unscaled time, so the service's waits go on when the time scale is 0.
            service.Poll(eng::Time::unscaledDeltaTime());
        }
    }
    // Looks the card up anew on each call and gives null when there is none, which is how the
    // tests see that a card has closed.
    HouseAdPanel* Card() const {
        eng::GameObject* g = eng::GameObject::Find("HouseAd_Prefab");
        return g ? g->GetComponent<HouseAdPanel>() : nullptr;
    }
    bool Showing(const eng::Ref<eng::GameObject>& part) const { return part && part->activeInHierarchy(); }
    // Invokes the button's handler directly, with no pointer input and no check that the button is
    // visible; the tests check that themselves first.
    void Click(const eng::Ref<eng::GameObject>& button) const { button->GetComponent<eng::Button>()->onClick.Invoke(*button); }
    // Loaded and shown, the listener noting what it hears.
    void ShowOne(AdKind kind) {
        service.Load(kind, "unit", [](bool) {});
        // The margin of 0.1 s puts the end of the wait safely past the delay despite rounding to
        // whole frames.
        Run(HouseAdService::kLoadDelay + 0.1f);
        ASSERT_TRUE(service.IsLoaded(kind, "unit"));
        service.Show(kind, "unit", {.started = [this] { started = true; },
                                    .rewarded = [this] { rewarded = true; },
                                    .finished = [this](AdShowResult r) { result = r; }});
        // A frame of the engine alone, without a poll: the card has to appear without the service
        // being given a turn.
        engine->RunFrames(1);
        ASSERT_NE(Card(), nullptr);
    }

    HouseAdService service;
    bool started = false, rewarded = false;
    // Empty until the show has ended, which tells a show still open from any of its results.
    std::optional<AdShowResult> result;
};

// The callbacks share one list, so its length shows how many requests have been answered so far.
// An answer to the discarded load would appear as a third entry.
TEST_F(HouseAdServiceTest, StartUpAndLoadsAnswerAfterTheirWaitsAndADiscardedLoadNever) {
    std::vector<bool> answers;
    service.Initialize("", [&](bool ok) { answers.push_back(ok); });
    service.Load(AdKind::Rewarded, "kept", [&](bool ok) { answers.push_back(ok); });
    service.Load(AdKind::Interstitial, "dropped", [&](bool ok) { answers.push_back(ok); });
    // Discarded before any time has passed, so the load is still waiting when it is dropped.
    service.Discard(AdKind::Interstitial, "dropped");
    Run(HouseAdService::kStartUpDelay + 0.05f);
    EXPECT_TRUE(service.IsInitialized());
    // Only the start-up has answered by now; the kept load is still waiting.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(service.IsLoaded(AdKind::Rewarded, "kept"));
    // Together with the first stretch this is longer than the load delay, so the kept load must be
    // answered by its end.
    Run(HouseAdService::kLoadDelay);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_TRUE(service.IsLoaded(AdKind::Rewarded, "kept"));
    EXPECT_FALSE(service.IsLoaded(AdKind::Interstitial, "kept")) << "kinds are apart";
    EXPECT_FALSE(service.IsLoaded(AdKind::Interstitial, "dropped"));
}

TEST_F(HouseAdServiceTest, ShowingWhatIsNotLoadedFailsOnTheNextTurnWithoutACard) {
    service.Show(AdKind::Rewarded, "unit", {.started = {}, .rewarded = {}, .finished = [this](AdShowResult r) { result = r; }});
    EXPECT_FALSE(result) << "not from inside the call";
    // Three frames with polls; the failure is delivered on one of these turns.
    Run(0.05f);
    EXPECT_EQ(result, AdShowResult::Failed);
    EXPECT_EQ(Card(), nullptr);
}

TEST_F(HouseAdServiceTest, ARewardedCardSkippedEarlyEndsSkippedWithoutTheReward) {
    ShowOne(AdKind::Rewarded);
    // Good only while the card lives. After the click the test calls Card() again instead of using
    // this reference.
    HouseAdPanel& card = *Card();
    EXPECT_TRUE(started);
    EXPECT_TRUE(Showing(card.skipButton));
    EXPECT_FALSE(Showing(card.closeButton));
    EXPECT_FALSE(service.IsLoaded(AdKind::Rewarded, "unit")) << "showing used it up";
    // One second in, well before the reward, so the skip is an early one.
    Run(1);
    Click(card.skipButton);
    // No poll is needed here either: the card's own frame brings the result.
    engine->RunFrames(1);
    EXPECT_EQ(result, AdShowResult::Skipped);
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(Card(), nullptr);
}

TEST_F(HouseAdServiceTest, ARewardedCardRunsOnRealTimeThenRewardsAndCloses) {
    ShowOne(AdKind::Rewarded);
    HouseAdPanel& card = *Card();
    // Set once the card is up. A countdown on scaled time would stand still from here and the
    // reward would never come.
    eng::Time::SetTimeScale(0);  // a paused game
    // Half a second short of the card's length; the second that follows ends half a second past
    // it, so the reward has to fall between the two checks.
    Run(card.length - 0.5f);
    EXPECT_FALSE(rewarded);
    EXPECT_TRUE(Showing(card.countdown));
    Run(1);
    EXPECT_TRUE(rewarded);
    EXPECT_FALSE(result) << "it waits for the close";
    // Once the reward is earned the card can only be closed, not skipped, so an earned reward
    // cannot end as Skipped.
    EXPECT_FALSE(Showing(card.skipButton));
    ASSERT_TRUE(Showing(card.closeButton));
    Click(card.closeButton);
    engine->RunFrames(1);
    EXPECT_EQ(result, AdShowResult::Completed);
    EXPECT_EQ(Card(), nullptr);
}

TEST_F(HouseAdServiceTest, AnInterstitialCardOffersItsCloseAtOnceAndNoReward) {
    ShowOne(AdKind::Interstitial);
    HouseAdPanel& card = *Card();
    EXPECT_FALSE(Showing(card.skipButton));
    ASSERT_TRUE(Showing(card.closeButton));
    Click(card.closeButton);
    engine->RunFrames(1);
    // Completed says only that the card was closed in the normal way. The reward has its own
    // callback, and that one stays silent for this kind.
    EXPECT_EQ(result, AdShowResult::Completed);
    EXPECT_FALSE(rewarded);
}

}  // namespace
}  // namespace brakk::test

// Rewarded videos in a phone-mode game over scripted services: the continue offer on death and
// each of its endings (a video that never starts among them), no offer when no video is ready
// (never answered loads, the closed date), and the results' cash for a video.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/MobileAdsManager.h"
#include "characters/Brakk.h"
#include "characters/CharacterNotices.h"
#include "core/data/GameData.h"
#include "core/data/Notices.h"
#include "flow/StartUpFixture.h"
#include "support/ScriptedAdService.h"
#include "ui/GameVideoPanel.h"
#include "ui/InterfaceScript.h"
#include "world/ProjectileData.h"

namespace brakk::test {
namespace {

using eng::AdShowResult;
using Answer = ScriptedAdService::Answer;

// Boots the game afresh as a phone for each case, with both ad services replaced by scripted ones,
// then kills the player or runs the results and checks what a video's end brings. A case sets the
// scripts and closedDay first, because BootAsPhone hands them to the services as these are made.
// Deaths are counted through the BrakkDied notice, so a death withheld by the offer can be told
// from one that went through.
class ContinueByVideoTest : public StartUpTest {
protected:
    // Into a mission as a phone, over the two scripted services; the ads get a few frames to load.
    void BootAsPhone() {
        // The engine of the previous case has to go before Start builds the next one, since the
        // tests with tables boot several times within one test body.
        engine.reset();
        Start({{"Preloader", "false"}, {"Scene", "Level"}, {"SkipGetReady", "true"}, {"Platform", "Android"}});
        // The factory has to be in place before the StartUp scene loads, because the manager asks
        // for its services during that start.
        MobileAdsManager::state().makeService = [this]() -> std::unique_ptr<eng::AdService> {
            auto s = std::make_unique<ScriptedAdService>();
            // The first service asked for is the video service and the next is the ads network, so
            // an empty list tells which script applies. A list left over from an earlier boot
            // would give both services the network's script.
            s->script = made.empty() ? videoScript : networkScript;
            // Ownership leaves with the returned pointer. The list keeps only a raw pointer for
            // looking at the calls, good for as long as that service lives.
            made.push_back(s.get());
            return s;
        };
        // The date hook is replaced only for a closed day; otherwise the manager keeps the date
        // source it has.
        if (closedDay) MobileAdsManager::state().today = [] { return eng::LocalDate{2022, 4, 14}; };
        ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
        // Up to 900 frames, 15 s at 60 frames a second, for the level to exist and take input. A
        // hit before that would not test a running mission.
        ASSERT_TRUE(engine->RunUntil([&] { return Level() && Level()->acceptUserInput; }, 900));
        engine->RunFrames(2);
        ASSERT_NE(MobileAdsManager::Get(), nullptr);
        listener = eng::GameObject::Create("DeathListener");
        Notices<BrakkDied>::Listen(*listener, [this](const BrakkDied&) { ++deaths; });
    }
    // The results screen to its end; the panel hides its parts in its first frame.
    bool RunResults() {
        // Asks for the results and waits in two stages: first for the panel, then for its
        // ContinueButton, which marks the end of the sequence. False means one of the waits ran
        // out.
        Ui().Results();
        if (!engine->RunUntil([] { return eng::GameObject::Find("Interface/ResultsPanel"); }, 600)) return false;
        // Without this frame the button could be found before the panel has hidden it, and the
        // second wait would end at once.
        engine->RunFrames(1);
        return engine->RunUntil([] { return eng::GameObject::Find("Interface/ResultsPanel/ContinueButton"); }, 3000);
    }
    // A fresh run's scripts: the shows of one service end as given; with the ads network showing,
    // the video service never has a video.
    void ScriptShows(bool videoService, AdShowResult result, bool reward) {
        // The lists and counts of the last boot are cleared here, so this has to come before
        // BootAsPhone: the factory tells the services apart by whether the list is empty.
        made.clear();
        deaths = 0;
        videoScript = networkScript = {};
        // The other script keeps its defaults, apart from the loads of the video service below.
        ScriptedAdService::Script& shower = videoService ? videoScript : networkScript;
        shower.showResult = result;
        shower.grantsReward = reward;
        // A video service with a video would be able to serve the offer itself, and the network's
        // show would go untested.
        if (!videoService) videoScript.loads = Answer::Never;
    }
    Brakk* Player() const { return Scripts::state().brakk.Get(); }
    InterfaceScript& Ui() const { return *Scripts::state().interfaceScript.Get(); }
    // Also false while there is no panel at all, so it can be asked before an offer was ever made.
    bool OfferShowing() const { return Ui().videoPanel && Ui().videoPanel->activeInHierarchy(); }
    // A hit far beyond his health.
    void Shoot() {
        ProjectileData shot;
        shot.damage = 100000;
        // The hit has to be accepted even when it does not kill, as with the offer on screen; the
        // death itself is checked through the count. The two frames let the offer or the death
        // come through.
        EXPECT_TRUE(Player()->Damage(shot, HitData{}));
        engine->RunFrames(2);
    }

    // Copied into each service as it is made, so a change after the boot does not reach a running
    // service.
    ScriptedAdService::Script videoScript, networkScript;
    // Read during the boot, and kept until a case changes it.
    bool closedDay = false;
    // In order of making: the video service at 0, the ads network at 1.
    std::vector<ScriptedAdService*> made;
    eng::GameObject* listener = nullptr;
    // BrakkDied notices since the last reset. It has to go back to 0 for each new run in a test
    // that boots more than once.
    int deaths = 0;
};

// The reward decides, not the result alone: the network's show ends as Completed in two cases, and
// the one without a reward still ends in death.
TEST_F(ContinueByVideoTest, TheOfferEndsInARespawnOnlyForAVideoWatchedToTheEnd) {
    struct Case {
        const char* name;
        bool videoService;  // else only the ads network has one
        AdShowResult result;
        bool reward;
        bool respawns;
    } cases[] = {
        {"video service, completed", true, AdShowResult::Completed, true, true},
        {"video service, skipped", true, AdShowResult::Skipped, false, false},
        {"video service, unknown end", true, AdShowResult::Unknown, false, false},
        {"video service, failed to show", true, AdShowResult::Failed, false, false},
        {"ads network, reward earned", false, AdShowResult::Completed, true, true},
        {"ads network, closed before the reward", false, AdShowResult::Completed, false, false},
        {"ads network, failed to show", false, AdShowResult::Failed, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptShows(c.videoService, c.result, c.reward);
        BootAsPhone();
        // A low value to start from, so the full health checked after a respawn must come from the
        // respawn and not from a player who was never hurt.
        Player()->characterData.health = 10;

        Shoot();
        ASSERT_TRUE(OfferShowing());
        // The hit was deadly, but the notice is held back until the offer is decided.
        EXPECT_EQ(deaths, 0);
        EXPECT_FALSE(MissionManager::state().missionInProgress) << "the mission waits";
        EXPECT_FALSE(Data::state().pausingAllowed) << "mission input is off";

        Ui().OnButton("YesVideoButton");
        // Three frames for the show to run to its scripted end and for the panel to act on it.
        engine->RunFrames(3);
        EXPECT_FALSE(OfferShowing());
        if (c.respawns) {
            EXPECT_TRUE(MissionManager::state().missionInProgress);
            EXPECT_EQ(deaths, 0);
            ASSERT_NE(Player(), nullptr);
            EXPECT_FALSE(Player()->characterData.playerDead);
            EXPECT_FLOAT_EQ(Player()->characterData.health, Player()->characterData.maxHealth);
            EXPECT_TRUE(Data::state().pausingAllowed);
        } else {
            EXPECT_EQ(deaths, 1);
            // The death notice comes within those frames, but the game over panel may take longer,
            // so it gets up to 600 frames.
            EXPECT_TRUE(engine->RunUntil([] { return eng::GameObject::Find("Interface/GameOverPanel"); }, 600))
                << "the death fails the mission";
        }
        // One load at start-up and one after the show make 2. It holds for shows that failed or
        // were skipped as well, so a later offer has a video again.
        if (c.videoService) {
            EXPECT_EQ(made[0]->Count("Load", eng::AdKind::Rewarded, "rewardedVideoZone"), 2) << "reloaded after the show";
        }
    }
}

TEST_F(ContinueByVideoTest, AVideoThatNeverStartsEndsTheOfferInDeathAfterTenSeconds) {
    for (bool videoService : {true, false}) {
        SCOPED_TRACE(videoService ? "video service" : "ads network");
        // The script promises a completed show with a reward. If the show started after all, the
        // player would respawn, so a death here can only come from the missing start.
        ScriptShows(videoService, AdShowResult::Completed, true);
        (videoService ? videoScript : networkScript).showsStart = false;
        BootAsPhone();
        Shoot();
        ASSERT_TRUE(OfferShowing());
        Ui().OnButton("YesVideoButton");
        // With the ten seconds of the test's name this is 600 - 30 = 570 frames, or 9.5 s. The 60
        // frames below bring it to 630, or 10.5 s, so the limit falls between the two checks.
        engine->RunFrames(int(GameVideoPanel::kShowStartTimeout * 60) - 30);
        EXPECT_EQ(deaths, 0) << "still waiting";
        engine->RunFrames(60);
        EXPECT_EQ(deaths, 1);
        EXPECT_FALSE(OfferShowing());
    }
}

TEST_F(ContinueByVideoTest, RefusingTheOfferKillsAndFurtherHitsWhileItShowsDoNot) {
    BootAsPhone();
    Shoot();
    ASSERT_TRUE(OfferShowing());
    // A second deadly hit while the offer is up must neither raise the notice nor close the panel.
    Shoot();
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(OfferShowing());

    // The spelling is the name the interface script is asked for, so it has to stay as it is.
    Ui().OnButton("CancleButton");
    engine->RunFrames(2);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(OfferShowing());
    EXPECT_TRUE(engine->RunUntil([] { return eng::GameObject::Find("Interface/GameOverPanel"); }, 600))
        << "the death fails the mission";
}

// In the first two cases no load succeeds. In the third the loads would succeed, so the date alone
// keeps the video away.
TEST_F(ContinueByVideoTest, WithNoVideoReadyADeathIsADeathAndTheResultsOfferNoVideo) {
    struct Case {
        const char* name;
        Answer loads;
        bool closedDay;
    } cases[] = {{"services that never answer", Answer::Never, false},
                 {"loads that fail", Answer::No, false},
                 {"14 April 2022", Answer::Yes, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        made.clear();
        deaths = 0;
        videoScript = networkScript = {};
        videoScript.loads = networkScript.loads = c.loads;
        // Set for each case, false included, because the field would otherwise carry over to the
        // next boot.
        closedDay = c.closedDay;
        BootAsPhone();
        // Half a second for the loads to be answered, so that a missing offer is not just a matter
        // of asking too early.
        engine->RunFrames(30);
        ASSERT_TRUE(RunResults());
        // SubmitButton is the results' button for the video; with nothing ready it must not be
        // there even at the end of the sequence.
        EXPECT_EQ(eng::GameObject::Find("Interface/ResultsPanel/SubmitButton"), nullptr);

        Shoot();
        EXPECT_FALSE(OfferShowing());
        EXPECT_EQ(deaths, 1);
    }
}

// A failed show pays here, although the same failure on the continue offer ends in death. A
// skipped video pays in neither place.
TEST_F(ContinueByVideoTest, TheResultsPayForAVideoWatchedOrFailedToShowButNotForOneSkipped) {
    struct Case {
        const char* name;
        bool videoService;
        AdShowResult result;
        bool reward;
        bool pays;
    } cases[] = {
        {"video service, completed", true, AdShowResult::Completed, true, true},
        {"video service, skipped", true, AdShowResult::Skipped, false, false},
        {"video service, failed to show", true, AdShowResult::Failed, false, true},
        {"ads network, closed", false, AdShowResult::Completed, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptShows(c.videoService, c.result, c.reward);
        BootAsPhone();
        ASSERT_TRUE(RunResults());
        ASSERT_NE(eng::GameObject::Find("Interface/ResultsPanel/SubmitButton"), nullptr) << "a video is ready";
        // Read after the results have run, so cash the results themselves add is not taken for the
        // video's.
        int cash = GameData::state().cash;

        Ui().OnButton("SubmitButton");
        engine->RunFrames(3);
        // A video that pays adds exactly 100000; a skipped one leaves the cash as it was.
        EXPECT_EQ(GameData::state().cash, cash + (c.pays ? 100000 : 0));
        // The button goes whether or not the video paid, so one results screen cannot be paid
        // twice through it.
        EXPECT_EQ(eng::GameObject::Find("Interface/ResultsPanel/SubmitButton"), nullptr);
    }
}

}  // namespace
}  // namespace brakk::test

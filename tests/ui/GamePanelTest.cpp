// The HUD of a running mission in the game's own scene: its figures follow the avatar, the mission
// and the cash; kill streaks are announced by their size; pick-ups pay what their records say; a
// pause that ends the intro early leaves none of its banners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/Brakk.h"
#include "characters/MobileJoystick.h"
#include "characters/Weapon.h"
#include "core/data/GameData.h"
#include "core/data/Notices.h"
#include "core/data/Scripts.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/StartUpFixture.h"
#include "missions/MissionManager.h"
#include "ui/GamePanel.h"
#include "ui/InterfaceScript.h"
#include "vehicles/VehicleNotices.h"

namespace brakk::test {
namespace {

// Each test starts in a running mission with the intro already over. Tests change the avatar, the
// mission or the cash directly, or call the HUD, then run frames and read the result back from the
// scene's objects by path.
class GamePanelTest : public StartUpTest {
protected:
    void SetUp() override {
        StartUpTest::SetUp();
        BootToGame();
        hud = Scripts::state().interfaceScript->gamePanelScript.Get();
        ASSERT_NE(hud, nullptr);
        // Waits out the intro sequence, so that its banners and hidden parts do not disturb what
        // the tests read.
        ASSERT_TRUE(engine->RunUntil([&] { return !hud->gamePanelSequenceInProgress; }, 60));
        brakk = Scripts::state().brakk.Get();
        ASSERT_NE(brakk, nullptr);
    }
    static std::string TextAt(const std::string& path) {
        eng::GameObject* g = eng::GameObject::Find("Interface/GamePanel/" + path);
        return g && g->GetComponent<eng::Text>() ? g->GetComponent<eng::Text>()->text() : "<none>";
    }
    // The headers of the pop-ups now floating, oldest first.
    static std::vector<std::string> PopUps() {
        std::vector<std::string> out;
        eng::GameObject* holder = eng::GameObject::Find("Interface/GamePanel/PickUps");
        // A pop-up marked for destruction can still be among the children, so it is passed over;
        // otherwise one that has ended would count as floating.
        for (eng::Transform* t : holder->transform().children())
            if (!t->gameObject().destroyPending())
                if (eng::Transform* h = t->Find("Header")) out.push_back(h->gameObject().GetComponent<eng::Text>()->text());
        return out;
    }
    GamePanel* hud = nullptr;
    Brakk* brakk = nullptr;
};

// Pausing is allowed from the moment the mission starts, while the go banner still shows: the
// pause ends the intro, and the banner goes with it.
TEST_F(StartUpTest, APauseWhileTheGoBannerShowsLeavesNoBannerBehind) {
    // Built on StartUpTest because GamePanelTest waits until the intro is over, and this test
    // needs it running. SkipGetReady is false so that the banners appear at all.
    BootToGame({{"Preloader", "false"}, {"SkipGetReady", "false"}});
    GamePanel* hud = Scripts::state().interfaceScript->gamePanelScript.Get();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(engine->RunUntil([&] { return MissionManager::state().missionInProgress; }, 900));
    ASSERT_TRUE(hud->go->activeInHierarchy());
    Level()->PauseGame();
    engine->RunFrames(5);
    Level()->UnPauseGame();
    engine->RunFrames(5);
    EXPECT_FALSE(hud->gamePanelSequenceInProgress);
    // The crosshair proves that the HUD itself is visible again, so the cards below are hidden on
    // their own account and not merely along with their panel.
    EXPECT_TRUE(hud->crosshair->activeInHierarchy());
    for (const auto* card : {&hud->go, &hud->getReady, &hud->mission, &hud->progress})
        EXPECT_FALSE((*card)->activeInHierarchy());
}

TEST_F(GamePanelTest, TheFiguresFollowTheAvatarTheMissionAndTheCash) {
    // The values are chosen to show the formats: health 50 gives a bar scaled to 0.5, 83000 ms is
    // 83 s and reads 1:23, and the cash is grouped by thousands while the score is not.
    brakk->characterData.health = 50;
    MissionData& mission = MissionManager::state().missionData;
    mission.score = 1234;
    mission.targetsLeft = 7;
    mission.time = 83000;
    GameData::state().cash = 1234567;
    // The figures are changed behind the HUD's back, so it needs frames to pick them up.
    engine->RunFrames(2);
    EXPECT_FLOAT_EQ(eng::GameObject::Find("Interface/GamePanel/Health/BarFill")->transform().localScale().x, 0.5f);
    EXPECT_EQ(TextAt("Score/ScoreValue"), "1234");
    EXPECT_EQ(TextAt("Target/TargetValue"), "x 7");
    EXPECT_EQ(TextAt("Time/Value"), "1:23");
    EXPECT_EQ(TextAt("Cash/CashValue"), "$1,234,567");
}

TEST_F(GamePanelTest, LowHealthFlashesUntilTheHealthIsBackAboveAThird) {
    const struct {
        float health;
        // The order of the steps is part of the test, as the warning depends on its earlier state.
        // 34 comes twice: falling from 50 it gives no warning, but after 33 has set the warning
        // off, 34 keeps it going until 35 ends it. This gap stops it flickering at the limit.
        bool warning;
    } steps[] = {{50, false}, {34, false}, {33, true}, {34, true}, {35, false}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.health);
        brakk->characterData.health = s.health;
        engine->RunFrames(2);
        EXPECT_EQ(hud->healthWarning, s.warning);
        EXPECT_EQ(hud->hitLooping, s.warning);
    }
}

TEST_F(GamePanelTest, AStreakIsAnnouncedThreeSecondsAfterItsLastKillByItsSize) {
    // Two, three and four kills earn one title each, not the smaller ones as well. Longer streaks
    // add titles on top of MULTI KILL: 10 kills bring ULTRA KILL too, and 25 bring GODLIKE as a
    // third. The score is the total for the streak.
    const struct {
        int kills;
        std::vector<std::string> popUps;
        int score;
    } cases[] = {
        {1, {}, 100},
        {2, {"DOUBLE KILL"}, 250},
        {3, {"TRIPLE KILL"}, 500},
        {4, {"MULTI KILL"}, 1000},
        {10, {"MULTI KILL", "ULTRA KILL"}, 3000},
        {25, {"MULTI KILL", "ULTRA KILL", "GODLIKE"}, 8000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kills);
        engine->RunFrames(110);  // the pop-ups of the case before have gone
        // Cleared so that each case measures its own reward and not the sum of those before it.
        MissionManager::state().missionData.score = 0;
        // All the kills fall in one frame, so the three seconds run from this point whatever the
        // size of the streak.
        for (int i = 0; i < c.kills; ++i) hud->AddKillStreakKill();
        EXPECT_EQ(TextAt("KillStreak/Text"), "x" + std::to_string(c.kills));
        // 170 frames are 2.83 s, just short of the three seconds; the 15 after them bring it to
        // 3.08 s, just beyond.
        engine->RunFrames(170);
        EXPECT_EQ(PopUps(), std::vector<std::string>{}) << "still counting";
        engine->RunFrames(15);
        EXPECT_EQ(PopUps(), c.popUps);
        EXPECT_EQ(MissionManager::state().missionData.score, c.score);
        // The count must be back at zero, or the next case would continue this streak.
        EXPECT_EQ(hud->killStreakAmount, 0);
    }
}

TEST_F(GamePanelTest, KillsInBulletTimeAreCountedAndAnnouncedWithTheNextOneAfterIt) {
    brakk->isInBulletTime = true;
    hud->AddKillStreakKill();
    hud->AddKillStreakKill();
    brakk->isInBulletTime = false;
    // 200 frames are 3.33 s, longer than a streak's wait, and still nothing is announced: kills
    // made in bullet time add to the count without starting the countdown. The next ordinary kill
    // makes it three and starts it.
    engine->RunFrames(200);
    EXPECT_EQ(PopUps(), std::vector<std::string>{});
    hud->AddKillStreakKill();
    engine->RunFrames(185);
    EXPECT_EQ(PopUps(), std::vector<std::string>{"TRIPLE KILL"});
}

TEST_F(GamePanelTest, CashPickUpsPayTheirValueAndTwiceWithTheDoubleCashItem) {
    for (bool doubled : {false, true}) {
        SCOPED_TRACE(doubled ? "double cash" : "plain");
        hud->cashMultiplier = doubled ? 2 : 1;
        // Emptied on each pass, so the sums are 2500 for the plain one and 5000 for the doubled
        // one.
        GameData::state().cash = 0;
        hud->PickUp("CashBig");
        hud->PickUp("Gold");
        int paid = 1000 + 1500;
        EXPECT_EQ(GameData::state().cash, doubled ? 2 * paid : paid);
    }
    EXPECT_EQ(TextAt("PickUps/PickUpPopUp/Description"), "A fat wad $ 1000");
}

TEST_F(GamePanelTest, ATargetsScoreComesWithItsPopUpAndAnUnknownPickUpOnlySaysSo) {
    MissionManager::state().missionData.score = 0;
    // The second argument is the amount of score the pick-up brings.
    hud->PickUp("Score", 300);
    EXPECT_EQ(MissionManager::state().missionData.score, 300);
    // The message is one that is logged once, so an earlier use could keep it from appearing
    // again. Forgetting comes before the capture and the call.
    eng::Log::ForgetOnceMessages();
    eng::LogCapture log;
    hud->PickUp("Nonsense");
    EXPECT_TRUE(log.Contains("[GamePanel] No pick-up 'Nonsense' in Shared PickUps"));
    EXPECT_EQ(MissionManager::state().missionData.score, 300);
}

using PhoneHudTest = StartUpTest;

// PhoneHudTest is another name for StartUpTest, which gives the phone tests a suite of their own.
// Nothing is booted for them in advance, so each boots with Android as its platform.
TEST_F(PhoneHudTest, TheStickSetsFollowTheSeat) {
    BootToGame({{"Preloader", "false"}, {"Platform", "Android"}});
    ASSERT_NE(Scripts::state().interfaceScript.Get(), nullptr);
    GamePanel* hud = Scripts::state().interfaceScript->gamePanelScript.Get();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(eng::GameObject::Find("Interface/GamePanel/MobileButtons"), nullptr) << "a phone shows its sticks";
    // Found while they show; hidden objects are not found by name.
    eng::GameObject* left = eng::GameObject::Find("Interface/GamePanel/MobileButtons/JoystickLeft");
    eng::GameObject* right = eng::GameObject::Find("Interface/GamePanel/MobileButtons/JoystickRight");
    ASSERT_TRUE(left && right);
    // Normal stands between Car and Turret so that it has to bring back the stick the car hid.
    // Turret comes last because the checks after the loop look at the state it leaves.
    const struct {
        GamePanel::JoystickSets set;
        bool left, right;
    } sets[] = {{GamePanel::JoystickSets::Normal, true, true}, {GamePanel::JoystickSets::Car, true, false},
                {GamePanel::JoystickSets::Normal, true, true}, {GamePanel::JoystickSets::Turret, false, true}};
    for (const auto& s : sets) {
        hud->UpdateJoystickSet(s.set);
        EXPECT_EQ(left->activeSelf(), s.left);
        EXPECT_EQ(right->activeSelf(), s.right);
    }
    auto* rightRect = right->GetComponent<eng::RectTransform>();
    // Anchor 0 is the left edge of the parent and 1 the right. The positive offset checked next
    // keeps the stick inward from that left edge.
    EXPECT_EQ(rightRect->anchorMin().x, 0) << "a turret puts the right stick in the left corner";
    EXPECT_GT(rightRect->anchoredPosition().x, 0);
    EXPECT_TRUE(right->GetComponent<MobileJoystick>()->holdsFire) << "a turret fires from its stick";

    // A rotor-craft flies on the left stick and turns on the right, firing from the buttons.
    hud->UpdateJoystickSet(GamePanel::JoystickSets::Helicopter);
    EXPECT_TRUE(left->activeSelf());
    EXPECT_TRUE(right->activeSelf());
    EXPECT_EQ(rightRect->anchorMin().x, 1) << "back in the right corner";
    EXPECT_FALSE(right->GetComponent<MobileJoystick>()->holdsFire);
    hud->UpdateJoystickSet(GamePanel::JoystickSets::Normal);
    EXPECT_TRUE(right->GetComponent<MobileJoystick>()->holdsFire) << "on foot it fires again";
}

TEST_F(PhoneHudTest, AVehicleSwitchesTheSticksByNotice) {
    BootToGame({{"Preloader", "false"}, {"Platform", "Android"}});
    // Kept in a variable while it shows, because the car hides it and a hidden object could not be
    // found by name afterwards.
    eng::GameObject* right = eng::GameObject::Find("Interface/GamePanel/MobileButtons/JoystickRight");
    ASSERT_NE(right, nullptr);
    // The notice carries the name of the set as text, and the HUD turns it into one of its own
    // sets without being called directly.
    Notices<JoystickSetChanged>::Send({"Car"});
    EXPECT_FALSE(right->activeSelf()) << "a car is steered with the left stick only";
    eng::LogCapture log;
    Notices<JoystickSetChanged>::Send({"Hovercraft"});
    EXPECT_TRUE(log.Contains("[GamePanel] Unknown joystick set Hovercraft"));
    // The stick is still hidden from the car, so a fall back to the normal set would be noticed
    // here.
    EXPECT_FALSE(right->activeSelf()) << "an unknown set leaves the sticks as they are";
    Notices<JoystickSetChanged>::Send({"Normal"});
    EXPECT_TRUE(right->activeSelf());
}

TEST_F(GamePanelTest, AWeaponWithoutLimitShowsTheInfinityAndACountedOneItsRounds) {
    Weapon* w = brakk->weapon.Get();
    ASSERT_NE(w, nullptr);
    // A hidden icon is not found by name and comes out as null, which counts as not shown.
    auto shown = [](const char* path) {
        eng::GameObject* g = eng::GameObject::Find(std::string("Interface/GamePanel/Weapon/") + path);
        return g && g->activeInHierarchy();
    };
    for (bool unlimited : {true, false}) {
        SCOPED_TRACE(unlimited ? "unlimited" : "counted");
        w->unlimitedAmmo = unlimited;
        // The count is 17 in both passes, so it is the flag alone that decides between the
        // infinity and the number.
        w->ammo = 17;
        engine->RunFrames(2);
        EXPECT_EQ(shown("InfinityIcon"), unlimited);
        EXPECT_EQ(shown("WeaponAmmo"), !unlimited);
        if (!unlimited) EXPECT_EQ(TextAt("Weapon/WeaponAmmo"), "17");
    }
}

TEST_F(GamePanelTest, AnExplosiveThatKeepsNoCountShowsTheInfinityInPlaceOfAnEmptyCount) {
    // Without an explosive the icon checks below would mean nothing, so the test stops here.
    ASSERT_TRUE(brakk->explosive) << "he starts with grenades";
    engine->RunFrames(2);
    auto shown = [](const char* path) {
        eng::GameObject* g = eng::GameObject::Find(std::string("Interface/GamePanel/Explosive/") + path);
        return g && g->activeInHierarchy();
    };
    EXPECT_TRUE(shown("ExplosiveIcon"));
    EXPECT_TRUE(shown("InfinityIcon"));
    // The number must give way to the infinity; the two are not shown together.
    EXPECT_FALSE(shown("ExplosiveAmmo"));
}

}  // namespace
}  // namespace brakk::test

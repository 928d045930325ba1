// The cheat keys with the cheats on: which act on the menus and which in a mission (the HUD
// showing), and what each one changes.
#include <gtest/gtest.h>

#include <memory>

#include "characters/CharacterFixture.h"
#include "cheats/CheatManager.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "missions/MedalsManager.h"
#include "missions/MissionManager.h"
#include "missions/PickUp.h"
#include "missions/PickUpManager.h"
#include "ui/InterfaceScript.h"
#include "support/VectorExpect.h"

namespace brakk::test {
namespace {

// Fixture with the cheats already on, a HUD panel under the interface and a Brakk with a weapon.
// The scene stays "Level" throughout; whether the panel is active decides if the menu keys or the
// mission keys act.
class CheatKeysTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        cheats = std::make_unique<CheatManager>();
        // Set directly, so these tests don't depend on typing the cheat text first.
        Data::state().cheats = true;
        Data::state().scene = "Level";
        // The interface runs only in a game that started up.
        eng::GameObject::Create("StartUp");
        eng::GameObject* root = eng::GameObject::Create("Interface");
        hud = eng::GameObject::Create("GamePanel", &root->transform());
        ui = root->AddComponent<InterfaceScript>();
        ui->gamePanel = hud;
        PickUpManager::Initialize();
        brakk = MakeBrakk({0, 0.05f, 0}, 90);
        ASSERT_NE(brakk, nullptr);
        engine->RunFrames(2);
        // The two frames above give the interface time to register itself; a different or missing
        // registration would stop the set-up here.
        ASSERT_EQ(Scripts::state().interfaceScript.Get(), ui);
    }
    // Releases the key and runs the cheat manager once a frame, as the level does.
    void Tap(eng::Key key) {
        engine->System<eng::InputSystem>()->Play(eng::InputScript().At(0).Tap(key));
        // The manager is called by hand after each frame, when that frame's input is in place.
        // Three frames leave room for the press, the release and a frame after them.
        for (int i = 0; i < 3; ++i) {
            engine->RunFrames(1);
            cheats->Update();
        }
    }
    void ShowHud(bool shown) { hud->SetActive(shown); }
    int PickUpsOf(const std::string& type) const {
        // Entries that are empty or have no PickUp component are passed over, so the list may hold
        // such entries without upsetting the count.
        int n = 0;
        for (const auto& p : PickUpManager::state().pickUps)
            if (p && p->GetComponent<PickUp>() && p->GetComponent<PickUp>()->pickUp == type) ++n;
        return n;
    }

    std::unique_ptr<CheatManager> cheats;
    eng::GameObject* hud = nullptr;
    InterfaceScript* ui = nullptr;
    Brakk* brakk = nullptr;
};

TEST_F(CheatKeysTest, OnTheMenusCashUnlockAndMedalsActAndTheMissionKeysDoNot) {
    ShowHud(false);
    GameData::state().cash = 250;
    GameData::state().unlockedMissions = 35;
    eng::LogCapture log;
    Tap(eng::Key::C);
    EXPECT_EQ(GameData::state().cash, 100250);
    EXPECT_TRUE(log.Contains("[Cheats] C - Give 100000 cash"));
    Tap(eng::Key::U);
    // The value is set, not raised: 35 open missions come down to 30.
    EXPECT_EQ(GameData::state().unlockedMissions, 30) << "thirty, also when more were open";

    auto medals = std::make_unique<MedalsManager>();
    // The registration is a raw pointer to an object this test owns, so it is cleared below before
    // the object goes out of scope.
    Scripts::state().medalsManager = medals.get();
    Tap(eng::Key::T);
    // Medals count from 1, and each counter must end one short of its target: a target of 10 gives
    // 9.
    for (int m = 1; m <= MedalsBaseManager::kMedals; ++m) EXPECT_EQ(medals->Counter(m), medals->Target(m) - 1) << m;
    Scripts::state().medalsManager = nullptr;

    // Read before the mission keys are tapped, so that a change made by R would show in the
    // comparison.
    float rof = brakk->weapon->sourceRof;
    for (eng::Key key : {eng::Key::G, eng::Key::R, eng::Key::O, eng::Key::Keypad9, eng::Key::KeypadDivide}) Tap(key);
    EXPECT_FALSE(GameData::state().godMode);
    EXPECT_FLOAT_EQ(brakk->weapon->sourceRof, rof);
    EXPECT_EQ(PickUpsOf("HiddenPackage"), 0);
    EXPECT_FALSE(log.Contains("Godmode"));
}

TEST_F(CheatKeysTest, InAMissionGodModeFireRateAndTheVanishingBodyActAndTheMenuKeysDoNot) {
    ShowHud(true);
    GameData::state().cash = 250;
    GameData::state().unlockedMissions = 3;
    for (eng::Key key : {eng::Key::C, eng::Key::U}) Tap(key);
    EXPECT_EQ(GameData::state().cash, 250);
    EXPECT_EQ(GameData::state().unlockedMissions, 3);

    Tap(eng::Key::G);
    EXPECT_TRUE(GameData::state().godMode);
    // The key must reach both the game-wide flag and the flag on the living character.
    EXPECT_TRUE(brakk->characterData.godMode);
    Tap(eng::Key::G);
    EXPECT_FALSE(brakk->characterData.godMode);

    float rof = brakk->weapon->sourceRof;
    ASSERT_GT(rof, 0);
    Tap(eng::Key::R);
    Tap(eng::Key::R);
    // This is the interval between shots, so halving it doubles the pace: 0.5 would become 0.25
    // and then 0.125.
    EXPECT_FLOAT_EQ(brakk->weapon->sourceRof, rof / 4) << "each press halves it again";

    auto drawn = [&] {
        int n = 0;
        for (auto* r : brakk->transform().Find("Body")->gameObject().GetComponentsInChildren<eng::MeshRenderer>(true))
            n += r->enabled();
        return n;
    };
    // Counting enabled renderers before and after shows that the second press restores the same
    // number, not merely some of them.
    int parts = drawn();
    ASSERT_GT(parts, 0);
    Tap(eng::Key::O);
    EXPECT_EQ(drawn(), 0) << "gone";
    Tap(eng::Key::O);
    EXPECT_EQ(drawn(), parts) << "back as before";
}

TEST_F(CheatKeysTest, TheKeypadDropsPickUpsAheadOfHimOrAtTheOriginOnceHeIsDead) {
    ShowHud(true);
    // Taken before the tap, five units along his facing. Height is left out of the checks below,
    // since the package may still be falling.
    eng::Vec3 ahead = brakk->transform().position() + brakk->transform().forward() * 5;
    Tap(eng::Key::Keypad9);
    // An assertion rather than an expectation, because the pointer found next is dereferenced.
    ASSERT_EQ(PickUpsOf("HiddenPackage"), 1);
    eng::GameObject* package = nullptr;
    for (const auto& p : PickUpManager::state().pickUps)
        if (p && p->GetComponent<PickUp>()->pickUp == "HiddenPackage") package = p.Get();
    EXPECT_NEAR(package->transform().position().x, ahead.x, 0.3f);
    EXPECT_NEAR(package->transform().position().z, ahead.z, 0.3f);

    MissionManager::state().missionData.time = 25000;
    Tap(eng::Key::KeypadDivide);
    // The time is in milliseconds: 25000 less 10000 leaves 15000.
    EXPECT_EQ(MissionManager::state().missionData.time, 15000) << "ten seconds off the run";

    // Away from the origin, so that he does not pick up at once what falls there.
    brakk->transform().SetPosition({30, 0.05f, 30});
    // Five units from (30, 30) is still at least 37 from the origin, so the checks below can't
    // pass for a drop placed ahead of him.
    brakk->characterData.playerDead = true;
    Tap(eng::Key::Keypad0);
    ASSERT_EQ(PickUpsOf("HealthBig"), 1);
    for (const auto& p : PickUpManager::state().pickUps)
        if (p && p->GetComponent<PickUp>()->pickUp == "HealthBig") {
            EXPECT_NEAR(p->transform().position().x, 0, 0.3f);
            EXPECT_NEAR(p->transform().position().z, 0, 0.3f);
        }
}

}  // namespace
}  // namespace brakk::test

// The cinematic shots placed in the missions: Brakk walking into a shot's trigger cuts to its
// camera with the bars in, slowed time and no HUD, then plays on; each trigger fires once, the
// triggers of missions not running stay quiet, and a shot never cuts the mission's intro short.
#include <gtest/gtest.h>

#include <string>

#include "characters/Brakk.h"
#include "core/data/Data.h"
#include "core/data/Scripts.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "flow/StartUpFixture.h"
#include "missions/MissionManager.h"
#include "ui/GamePanel.h"
#include "ui/InterfaceScript.h"
#include "vehicles/VehicleManager.h"

namespace brakk::test {
namespace {

class CinematicShotTest : public StartUpTest {
protected:
    void SetUp() override {
        StartUpTest::SetUp();
        BootToGame({{"Preloader", "false"},
                    {"GodMode", "true"},
                    {"Mission", std::to_string(mission_)},
                    {"SkipGetReady", skipIntro_ ? "true" : "false"}});
        ASSERT_EQ(MissionManager::state().missionData.mission, mission_);
        ui_ = Scripts::state().interfaceScript.Get();
        brakk_ = Scripts::state().brakk.Get();
        ASSERT_NE(ui_, nullptr);
        ASSERT_NE(brakk_, nullptr);
    }

    // Brakk a few steps short of the trigger's middle (on its +z side, or its -z side for a
    // negative distance), facing it, then running at it.
    void RunAt(const eng::GameObject& trigger, float shortBy = 4) {
        eng::Vec3 to = trigger.transform().position();
        brakk_->transform().SetPositionAndRotation({to.x, 0.1f, to.z + shortBy}, eng::Quat::Euler(0, shortBy > 0 ? 180 : 0, 0));
        engine->RunFrames(2);
        Play(eng::InputScript().At(0).KeyDown(eng::Key::W).At(90).KeyUp(eng::Key::W));
    }

    bool HudShown() const {
        eng::GameObject* hud = ui_->gamePanel.Get();
        return hud && hud->activeInHierarchy();
    }

    static bool BarsIn() {
        eng::GameObject* bars = eng::GameObject::Find("Interface/OverlayPanel/BarsIn");
        return bars && bars->activeInHierarchy();
    }

    InterfaceScript* ui_ = nullptr;
    Brakk* brakk_ = nullptr;
    int mission_ = 1;
    bool skipIntro_ = true;
};

class CinematicShotInTheIntroTest : public CinematicShotTest {
protected:
    void SetUp() override {
        skipIntro_ = false;
        CinematicShotTest::SetUp();
    }
};

TEST_F(CinematicShotTest, WalkingIntoTheFirstMissionsTriggerPlaysItsShotOnce) {
    eng::GameObject* trigger = eng::GameObject::Find("Mission1Swat");
    eng::GameObject* dummy = eng::GameObject::Find("Mission1SwatCamera_Dummy");
    ASSERT_NE(trigger, nullptr);
    ASSERT_NE(dummy, nullptr);
    ASSERT_TRUE(HudShown());
    ASSERT_FALSE(ui_->cinematicInProgress);

    RunAt(*trigger);
    ASSERT_TRUE(engine->RunUntil([&] { return ui_->cinematicInProgress; }, 90)) << "Brakk ran into the trigger";
    engine->RunFrames(3);
    EXPECT_TRUE(BarsIn());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.1f);
    EXPECT_FALSE(HudShown());
    EXPECT_FALSE(Data::state().pausingAllowed);
    eng::Camera* camera = eng::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_LT(eng::Vec3::Distance(camera->transform().position(), dummy->transform().position()), 0.05f)
        << "the view is the shot's own";

    // Three seconds of real time; the HUD comes back a second of game time later.
    ASSERT_TRUE(engine->RunUntil([&] { return !ui_->cinematicInProgress; }, 400));
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Data::state().pausingAllowed);
    EXPECT_FALSE(BarsIn());
    EXPECT_TRUE(engine->RunUntil([&] { return HudShown(); }, 120));
    // The view follows Brakk again, wherever he goes.
    brakk_->transform().SetPosition({0, 0.1f, -5});
    engine->RunFrames(30);
    EXPECT_LT(eng::Vec3::Distance(camera->transform().position(), brakk_->transform().position()), 8.0f);
    EXPECT_TRUE(MissionManager::state().missionInProgress);

    // Back through the same trigger: nothing more.
    RunAt(*trigger, 6);
    engine->RunFrames(90);
    EXPECT_FALSE(ui_->cinematicInProgress);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_TRUE(HudShown());
}

TEST_F(CinematicShotTest, AnotherMissionsTriggerStaysQuiet) {
    // Mission 29's trigger stands in its inactive branch: Brakk goes where it would be.
    eng::GameObject* branch = eng::GameObject::Find("Mission");
    ASSERT_NE(branch, nullptr);
    eng::GameObject* other = nullptr;
    branch->VisitSubtree(true, [&](eng::GameObject& g) {
        if (g.name() == "Mission29BossArena") other = &g;
        return other == nullptr;
    });
    ASSERT_NE(other, nullptr) << "the boss mission has a shot";
    ASSERT_FALSE(other->activeInHierarchy());
    RunAt(*other);
    engine->RunFrames(90);
    EXPECT_FALSE(ui_->cinematicInProgress);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_TRUE(HudShown());
}

class AircraftShotTest : public CinematicShotTest {
protected:
    void SetUp() override {
        mission_ = 20;
        CinematicShotTest::SetUp();
    }
};

// Mission 20's helicopter lifts off behind the armoured column as Brakk walks up the street: the
// shot frames it in the sky between the bars, then hands the view back to Brakk.
TEST_F(AircraftShotTest, WalkingUpToTheColumnShowsItsHelicopterRisingOnce) {
    eng::GameObject* trigger = eng::GameObject::Find("Mission20Helicopter");
    eng::GameObject* dummy = eng::GameObject::Find("Mission20HelicopterCamera_Dummy");
    ASSERT_NE(trigger, nullptr);
    ASSERT_NE(dummy, nullptr);
    eng::GameObject* helicopter = nullptr;
    for (const eng::Ref<eng::GameObject>& vehicle : VehicleManager::state().vehicles)
        if (vehicle && vehicle->name() == "Helicopter_Prefab" && vehicle->transform().parent() &&
            vehicle->transform().parent()->gameObject().name() == "Units")
            helicopter = vehicle.Get();
    ASSERT_NE(helicopter, nullptr) << "the mission's own helicopter, not the one parked for the player";
    ASSERT_TRUE(engine->RunUntil([&] { return helicopter->transform().position().y > 5; }, 900)) << "it lifts off";

    RunAt(*trigger, -4);
    ASSERT_TRUE(engine->RunUntil([&] { return ui_->cinematicInProgress; }, 90)) << "Brakk ran into the trigger";
    engine->RunFrames(3);
    EXPECT_TRUE(BarsIn());
    EXPECT_FALSE(HudShown());
    eng::Camera* camera = eng::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_LT(eng::Vec3::Distance(camera->transform().position(), dummy->transform().position()), 0.05f);
    // In frame and clear of the bars, which take an eighth of the height each.
    eng::Vec3 seen = camera->WorldToViewportPoint(helicopter->transform().position());
    EXPECT_GT(seen.z, 0);
    EXPECT_GT(seen.x, 0.1f);
    EXPECT_LT(seen.x, 0.9f);
    EXPECT_GT(seen.y, 0.15f);
    EXPECT_LT(seen.y, 0.85f);

    ASSERT_TRUE(engine->RunUntil([&] { return !ui_->cinematicInProgress; }, 400));
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_TRUE(engine->RunUntil([&] { return HudShown(); }, 120));
    engine->RunFrames(30);
    EXPECT_LT(eng::Vec3::Distance(camera->transform().position(), brakk_->transform().position()), 8.0f);

    RunAt(*trigger, -6);
    engine->RunFrames(90);
    EXPECT_FALSE(ui_->cinematicInProgress);
    EXPECT_TRUE(HudShown());
}

// The go banner shows for three seconds after the mission has started and Brakk may run: a
// trigger he reaches meanwhile waits for the intro's end, and the intro ends whole.
TEST_F(CinematicShotInTheIntroTest, ATriggerReachedWhileTheGoBannerShowsPlaysItsShotAfterTheIntro) {
    GamePanel* hud = ui_->gamePanelScript.Get();
    ASSERT_NE(hud, nullptr);
    eng::GameObject* trigger = eng::GameObject::Find("Mission1Swat");
    ASSERT_NE(trigger, nullptr);
    ASSERT_TRUE(engine->RunUntil([&] { return MissionManager::state().missionInProgress; }, 900));
    ASSERT_TRUE(hud->gamePanelSequenceInProgress) << "the go banner still shows";
    ASSERT_TRUE(hud->go->activeInHierarchy());

    RunAt(*trigger);
    bool duringIntro = false;
    ASSERT_TRUE(engine->RunUntil(
        [&] {
            duringIntro = duringIntro || (ui_->cinematicInProgress && hud->gamePanelSequenceInProgress);
            return ui_->cinematicInProgress;
        },
        400));
    EXPECT_FALSE(duringIntro) << "the shot cut the intro short";
    EXPECT_FALSE(hud->go->activeInHierarchy());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.1f);
    EXPECT_FALSE(HudShown());

    ASSERT_TRUE(engine->RunUntil([&] { return !ui_->cinematicInProgress; }, 400));
    EXPECT_TRUE(engine->RunUntil([&] { return HudShown(); }, 120));
    EXPECT_FALSE(hud->go->activeInHierarchy());
    EXPECT_TRUE(hud->crosshair->activeInHierarchy());
    EXPECT_TRUE(hud->target->activeInHierarchy());
    EXPECT_TRUE(MissionManager::state().missionInProgress);
    EXPECT_TRUE(Data::state().pausingAllowed);
}

}  // namespace
}  // namespace brakk::test

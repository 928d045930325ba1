// Gadgets given during a mission and the avatar's powers.
#include <gtest/gtest.h>

#include "characters/Brakk.h"
#include "characters/CharacterMotor.h"
#include "characters/WeaponManager.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/time/Time.h"
#include "missions/GadgetManager.h"
#include "missions/MissionFixture.h"
#include "missions/PickUpManager.h"
#include "missions/Powers.h"

namespace brakk::test {
namespace {

// Gives the avatar gadgets through AddGadget and creates powers by name from the ClassRegistry,
// then checks what each changes. Gadget effects are read back from state shared by the whole game,
// such as GameData, PickUpManager and WeaponManager. Powers are stepped by calling Update
// directly, true for held and false for released, so one call is one step and no engine frame is
// needed. SetUp has to place the avatar in a running mission first, because gadgets and powers
// both work on it.
class GadgetPowerTest : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        // No report in these tests has the type Nothing, so destroying things cannot complete the
        // mission in the middle of a test.
        Setup(1, "Nothing", 1);
        brakk = Scripts::state().brakk.Get();
        ASSERT_NE(brakk, nullptr);
    }
    std::unique_ptr<Power> Make(const std::string& kind) {
        std::unique_ptr<Power> power = eng::ClassRegistry::Create<Power>("Power" + kind);
        EXPECT_NE(power, nullptr) << kind;
        if (power) power->Initialize(brakk->gameObject());
        return power;
    }
    Brakk* brakk = nullptr;
};

TEST_F(GadgetPowerTest, AGadgetKnowsItsKindAndWhenItWasGiven) {
    // No frame runs after this, so the mission clock still reads 12345 when the gadget copies it.
    Missions().missionData.time = 12345;
    brakk->AddGadget("CashForKills");
    ASSERT_EQ(brakk->gadgets.size(), 1u);
    EXPECT_EQ(brakk->gadgets[0]->type, "CashForKills");
    EXPECT_EQ(brakk->gadgets[0]->activationTime, 12345);
    EXPECT_TRUE(brakk->gadgets[0]->gadgetActive);
    EXPECT_TRUE(GadgetManager::GadgetOwned("CashForKills"));
    EXPECT_FALSE(GadgetManager::GadgetOwned("Magnet"));
}

TEST_F(GadgetPowerTest, CashForKillsPaysForEnemiesOnly) {
    int cash = GameData::state().cash;
    Destroyed("EnemySoldier", 40);
    EXPECT_EQ(GameData::state().cash, cash) << "not owned yet";
    brakk->AddGadget("CashForKills");
    Destroyed("EnemySoldier", 40);
    // The taxi's 70 must not be paid: the total is cash + 40, not cash + 110.
    Destroyed("TrafficTaxi", 70);
    EXPECT_EQ(GameData::state().cash, cash + 40);
}

TEST_F(GadgetPowerTest, TimeFreezeKeepsTheBulletTimeReserveFull) {
    brakk->AddGadget("TimeFreeze");
    brakk->characterData.bulletTimeAsPercentage = 0.2f;
    engine->RunFrames(1);
    EXPECT_EQ(brakk->characterData.bulletTimeAsPercentage, 1);
}

TEST_F(GadgetPowerTest, TheMagnetAndRapidFireLastUntilTheNextSetUp) {
    brakk->AddGadget("Magnet");
    brakk->AddGadget("RapidFire");
    EXPECT_TRUE(PickUpManager::state().pickUpMagnetActive);
    EXPECT_TRUE(WeaponManager::state().rapidFire);
    Setup(1);
    EXPECT_FALSE(PickUpManager::state().pickUpMagnetActive);
    EXPECT_FALSE(WeaponManager::state().rapidFire);
    // The avatar is read from Scripts again because the brakk member was taken before the second
    // Setup.
    EXPECT_TRUE(Scripts::state().brakk->gadgets.empty());
}

TEST_F(GadgetPowerTest, SlowAndFastMotionRampTheTimeScaleAndBack) {
    struct Case {
        const char* kind;
        float held;
    } cases[] = {{"SlowMo", 0.3f}, {"FastMo", 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<Power> power = Make(c.kind);
        eng::Time::SetTimeScale(1);
        for (int f = 0; f < 100; ++f) EXPECT_TRUE(power->Update(true));
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), c.held);
        int frames = 0;
        // The ramp has to land on exactly 1, not just near it; the limit of 100 keeps a ramp that
        // misses from looping forever.
        while (eng::Time::timeScale() != 1 && frames < 100) {
            EXPECT_FALSE(power->Update(false));
            ++frames;
        }
        EXPECT_EQ(eng::Time::timeScale(), 1);
        EXPECT_LT(frames, 30) << "a few dozen frames";
        EXPECT_EQ(power->type, std::string("Power") + c.kind);
    }
    std::unique_ptr<Power> none = Make("None");
    // 0.5 differs from normal speed and from both held values, so a write by this power would
    // show.
    eng::Time::SetTimeScale(0.5f);
    EXPECT_FALSE(none->Update(true));
    EXPECT_EQ(eng::Time::timeScale(), 0.5f);
}

TEST_F(GadgetPowerTest, TheSuperJumpChargesWhileHeldAndJumpsOnRelease) {
    std::unique_ptr<Power> power = Make("SuperJump");
    CharacterMotor* motor = brakk->characterMotor.Get();
    ASSERT_NE(motor, nullptr);
    float height = brakk->characterData.jumpHeight;
    power->Update(true);
    power->Update(true);
    EXPECT_FALSE(motor->inputJump);
    power->Update(false);
    EXPECT_TRUE(motor->inputJump) << "released";
    // Two held calls add about 0.002, yet 200 calls reach 100 below, so the charge grows faster
    // than linearly.
    EXPECT_NEAR(motor->jumping.baseHeight, height + 0.002f, 1e-3);
    // No frame runs to consume the jump, so it is cleared by hand; otherwise the last check would
    // see the old release.
    motor->inputJump = false;
    for (int f = 0; f < 200; ++f) power->Update(true);
    // The charge starts again from the original height, without the earlier 0.002, and stops at
    // 100 extra.
    EXPECT_FLOAT_EQ(motor->jumping.baseHeight, height + 100);
    EXPECT_FALSE(motor->inputJump);
}

}  // namespace
}  // namespace brakk::test

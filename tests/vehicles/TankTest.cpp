// The tank on the shipped record: it turns on the spot and never freezes, fires at once when the
// trigger is pressed and then every interval while held, aims past its own hull, and the
// computer tank slews onto the player, fires a volley of five and cools down.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "characters/ProjectileManager.h"
#include "vehicles/Tank.h"
#include "vehicles/TankAIController.h"
#include "vehicles/TankUserController.h"
#include "vehicles/VehicleFixture.h"

namespace brakk::test {
namespace {

// Puts a live tank in the test level, runs whole frames at 60 to a game second and reads its state
// back. A tank starts with either the idle controller or the computer's; a test writes the idle
// one's axis itself, or seats Brakk so that the player's controller takes over. Shooting is judged
// by ProjectileManager's running shot counter, so a test notes the count first and checks the
// difference. SetUp readies the projectiles after the base level and before a tank exists.
class TankTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        ProjectileManager::Initialize();
    }
    // A failed spawn only records a test failure here and the function goes on. A missing vehicle
    // and one of another class both come back as null, so callers assert on the pointer before
    // they use it.
    Tank* MakeTank(VehicleManager::CONTROLLER kind, const eng::Vec3& at = {0, 0, 0}) {
        Vehicle* v = VehicleManager::AddVehicle("Tank", kind, At(at));
        EXPECT_NE(v, nullptr);
        if (v) v->SetVehicleActive(true);
        return dynamic_cast<Tank*>(v);
    }
    static int Shots() { return ProjectileManager::state().projectileCounter; }
    static float Yaw(const eng::GameObject& g) { return g.transform().eulerAngles().y; }
};

TEST_F(TankTest, AStandingTankTurnsOnTheSpotAndNeverFreezes) {
    Tank* tank = MakeTank(VehicleManager::CONTROLLER::Empty);
    ASSERT_TRUE(tank);
    EXPECT_TRUE(tank->usable());
    EXPECT_EQ(tank->wheelList.size(), 8u);
    EXPECT_EQ(tank->boundsObject.Get(), tank->tankData.turret.Get()) << "he gets out on top of the turret";
    RunSeconds(1.5f);
    EXPECT_FALSE(tank->frozen);
    EXPECT_FALSE(tank->rigidBody->isKinematic);
    EXPECT_TRUE(tank->hovering);
    float n = static_cast<float>(tank->wheelList.size());
    // The springs of all n wheels share the weight, so at rest each gives by 9.81 / (n x
    // strength); mass does not enter the sum. Taking that sag and the wheel radius from the hover
    // offset leaves the height of the tank's origin.
    float rest = tank->tankCarData.hoverOffset - 9.81f / (n * tank->tankCarData.strength) - tank->wheelRadiusList.front();
    EXPECT_NEAR(tank->transform().position().y, rest, 0.02f);

    tank->controller->horAxis = 1;
    eng::Vec3 at = tank->transform().position();
    RunSeconds(1);
    EXPECT_GT(Yaw(tank->gameObject()), 15) << "a quarter turn takes it a couple of seconds";
    EXPECT_LT(Yaw(tank->gameObject()), 90);
    EXPECT_LT((tank->transform().position() - at).Length(), 0.3f) << "on the spot";
    // The turn input is still held at 1, so two readings one frame apart show which way each track
    // scrolls.
    float leftBefore = tank->trackLeft->mainTextureOffset.y, rightBefore = tank->trackRight->mainTextureOffset.y;
    engine->RunFrames(1);
    EXPECT_LT(tank->trackLeft->mainTextureOffset.y - leftBefore, 0) << "the tracks run against each other";
    EXPECT_GT(tank->trackRight->mainTextureOffset.y - rightBefore, 0);
}

TEST_F(TankTest, TheTriggerFiresAtOnceThenEveryIntervalWhileHeld) {
    Brakk* brakk = MakeBrakk({-6, 0.05f, 0});
    Tank* tank = MakeTank(VehicleManager::CONTROLLER::Empty);
    ASSERT_TRUE(tank);
    engine->RunFrames(2);
    tank->EnterVehicle(VehicleManager::CONTROLLER::User, brakk->gameObject());
    ASSERT_TRUE(dynamic_cast<TankUserController*>(tank->controller.Get()));
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Tank");
    engine->RunFrames(2);
    int before = Shots();
    Play(eng::InputScript().At(0).MouseDown(eng::MouseButton::Left));
    engine->RunFrames(1);
    EXPECT_EQ(Shots(), before + 1) << "the first press fires at once";
    float rof = tank->tankData.rof;
    // The press has fired once already; the shots due after one and after two intervals make
    // three. The extra tenth of a second lets the last one fall inside the run.
    RunSeconds(2 * rof + 0.1f);
    EXPECT_EQ(Shots(), before + 3);
    Play(eng::InputScript().At(0).MouseUp(eng::MouseButton::Left));
    // A full interval passes with the button up, long enough for another shot to show if the
    // release were missed.
    RunSeconds(rof);
    EXPECT_EQ(Shots(), before + 3);
    EXPECT_FLOAT_EQ(tank->tankData.currentRof, 0) << "released, the next press fires at once";
}

TEST_F(TankTest, AimingAtItsOwnHullPointsTheBarrelOnAlongTheCamera) {
    Brakk* brakk = MakeBrakk({-6, 0.05f, 0});
    Tank* tank = MakeTank(VehicleManager::CONTROLLER::Empty);
    ASSERT_TRUE(tank);
    engine->RunFrames(2);
    tank->EnterVehicle(VehicleManager::CONTROLLER::User, brakk->gameObject());
    auto* user = dynamic_cast<TankUserController*>(tank->controller.Get());
    ASSERT_TRUE(user);
    eng::GameObject* camera = CameraManager::state().activeCamera.Get();
    ASSERT_TRUE(camera);
    // Just above the hull's back, looking forward and down at the deck.
    eng::Vec3 from = tank->transform().position() + eng::Vec3{0, 3.5f, -2.5f};
    eng::Vec3 look = eng::Vec3{0, -0.35f, 1}.Normalized();
    camera->transform().SetPositionAndRotation(from, eng::Quat::LookRotation(look, eng::Vec3::Up()));
    user->Aim();
    eng::Vec3 barrel = tank->tankData.barrel->transform().forward();
    // The target is the point 1000 units out along the camera's ray, seen from the barrel rather
    // than from the camera. A dot product above 0.999 means the two directions differ by less than
    // about 2.6 degrees.
    eng::Vec3 far = (from + look * 1000 - tank->tankData.barrel->transform().position()).Normalized();
    EXPECT_GT(eng::Vec3::Dot(barrel, far), 0.999f);

    // Looking up into the sky, the barrel rises no more than 20 degrees.
    camera->transform().SetRotation(eng::Quat::LookRotation(eng::Vec3{0, 1, 1}.Normalized(), eng::Vec3::Up()));
    user->Aim();
    // Pitch reads from 0 to 360 and falls as the barrel rises, so 20 degrees up is 340. The camera
    // looks up at 45 degrees, which makes the limit and not the aim decide the result.
    EXPECT_NEAR(tank->tankData.barrel->transform().eulerAngles().x, 340, 0.1f);
}

TEST_F(TankTest, AComputerTankSlewsOntoThePlayerFiresAVolleyOfFiveAndCoolsDown) {
    Brakk* brakk = MakeBrakk({20, 0.05f, 25});
    brakk->characterData.godMode = true;  // the shells find him
    Tank* tank = MakeTank(VehicleManager::CONTROLLER::AI);
    ASSERT_TRUE(tank);
    auto* ai = dynamic_cast<TankAIController*>(tank->controller.Get());
    ASSERT_TRUE(ai);
    EXPECT_EQ(ai->type, "AI");
    int before = Shots();
    ASSERT_TRUE(engine->RunUntil([&] { return Shots() > before; }, 60 * 5)) << "it fires once on target";
    eng::Vec3 toPlayer = brakk->transform().position() - tank->tankData.turret->transform().position();
    // Yaw runs from +z towards +x, hence atan2(x, z) and not the usual order. Brakk at (20, 25)
    // gives roughly 39 degrees; keeping him at positive x avoids comparing a negative bearing with
    // a yaw that wraps at 360.
    float bearing = std::atan2(toPlayer.x, toPlayer.z) * 180 / 3.14159265f;
    EXPECT_NEAR(Yaw(*tank->tankData.turret), bearing, tank->tankData.aimToFireAngle + 1);
    ASSERT_TRUE(engine->RunUntil([&] { return ai->state == TankAIController::State::COOLDOWN; }, 60 * 20));
    // The count was taken before the first shell, so the one that ended the earlier wait is among
    // the five.
    EXPECT_EQ(Shots(), before + 5) << "a volley of five";
    RunSeconds(4);
    EXPECT_EQ(Shots(), before + 5) << "cooling down";
    EXPECT_NE(ai->state, TankAIController::State::FIRE);

    // Too close to aim: it flickers between idle and aiming and holds its fire.
    brakk->transform().SetPosition(tank->transform().position() + eng::Vec3{0, 0.05f, 6});
    // The cooldown has to be over before the count is taken, or the silence that follows would
    // prove nothing about the distance.
    ASSERT_TRUE(engine->RunUntil([&] { return ai->state != TankAIController::State::COOLDOWN; }, 60 * 20));
    int now = Shots();
    RunSeconds(3);
    EXPECT_EQ(Shots(), now);
}

}  // namespace
}  // namespace brakk::test

// Brakk in the shipped city from "StartUp", played with scripted keys and mouse: he steps up to the
// helicopter parked on its pad, gets in with "Use", climbs, turns and tilts the view onto a computer
// tank that has come for him, shoots it to pieces with the guns, sinks back onto the pad and gets
// out. On a phone the helicopter's stick set lets the right stick turn it without firing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "characters/Brakk.h"
#include "engine/math/MathUtil.h"
#include "characters/MobileJoystick.h"
#include "characters/ProjectileManager.h"
#include "core/data/Notices.h"
#include "engine/input/Input.h"
#include "flow/StartUpFixture.h"
#include "vehicles/Helicopter.h"
#include "vehicles/Tank.h"
#include "vehicles/VehicleManager.h"
#include "vehicles/VehicleNotices.h"

namespace brakk::test {
namespace {

class HelicopterScenarioTest : public StartUpTest {
protected:
    void SetUp() override {
        StartUpTest::SetUp();
        BootToGame(globals_);
        brakk = Scripts::state().brakk.Get();
        ASSERT_NE(brakk, nullptr);
    }

    Helicopter* ParkedHelicopter() const {
        for (const auto& entry : VehicleManager::state().vehicles)
            if (eng::GameObject* v = entry.Get(); v && v->name() == "Helicopter_Prefab") return v->GetComponent<Helicopter>();
        return nullptr;
    }

    Brakk* brakk = nullptr;
    std::map<std::string, std::string> globals_{{"Preloader", "false"}};
};

class HelicopterOnAPhoneTest : public HelicopterScenarioTest {
protected:
    void SetUp() override {
        globals_.emplace("Platform", "Android");
        HelicopterScenarioTest::SetUp();
    }
};

TEST_F(HelicopterScenarioTest, BrakkBoardsTheHelicopterClimbsShootsATankAndLandsAgain) {
    Helicopter* h = ParkedHelicopter();
    ASSERT_TRUE(h) << "parked on its pad";
    eng::Vec3 pad = h->transform().position();
    // He arrives beside the pad and walks up to the helicopter.
    brakk->transform().SetPosition(pad + eng::Vec3{-10, 0.1f, 0});
    brakk->transform().SetEulerAngles({0, 90, 0});
    engine->RunFrames(2);
    Play(eng::InputScript().At(0).KeyDown(eng::Key::W));
    ASSERT_TRUE(engine->RunUntil([&] { return brakk->vehicleData.canEnterVehicle; }, 60 * 5));
    Play(eng::InputScript().At(0).KeyUp(eng::Key::W).At(2).Tap(eng::Key::E));
    ASSERT_TRUE(engine->RunUntil([&] { return h->vehicleInUseData.inUse; }, 30));
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Helicopter");

    // Up off the pad; it rises on to some 30 above it once he lets go.
    Play(eng::InputScript().At(0).KeyDown(eng::Key::Space));
    ASSERT_TRUE(engine->RunUntil([&] { return h->transform().position().y > pad.y + 10; }, 60 * 5));
    Play(eng::InputScript().At(0).KeyUp(eng::Key::Space));
    engine->RunFrames(120);

    // A computer tank rolls up on the avenue south-east of the pads.
    SpawnData spawn;
    spawn.position = {pad.x + 35, 0, pad.z - 33};  // on the avenue south of the pads
    Vehicle* made = VehicleManager::AddVehicle("Tank", VehicleManager::CONTROLLER::AI, spawn);
    ASSERT_TRUE(made);
    made->SetVehicleActive(true);
    eng::Ref<Tank> tank = dynamic_cast<Tank*>(made);

    // Turn the heading and tilt the view onto it, and hold the trigger once on.
    bool down = false;
    for (int frame = 0; frame < 60 * 30 && tank && !tank->vehicleData.destroyed; ++frame) {
        eng::Transform& cam = CameraManager::state().activeCamera->transform();
        eng::Vec3 to = tank->transform().position() + eng::Vec3{0, 1, 0} - cam.position();
        float yawError = eng::math::DeltaAngle(cam.eulerAngles().y, std::atan2(to.x, to.z) * eng::math::kRad2Deg);
        float pitchWanted = -std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * eng::math::kRad2Deg;
        float pitchError = eng::math::DeltaAngle(cam.eulerAngles().x, pitchWanted);
        bool onTarget = std::abs(yawError) < 3 && std::abs(pitchError) < 3;
        eng::InputScript script;
        script.At(0)
            .SetAxis("Mouse X", std::clamp(yawError * 0.02f, -0.5f, 0.5f))
            .SetAxis("Mouse Y", std::clamp(-pitchError * 0.2f, -2.0f, 2.0f));
        if (onTarget != down) {
            if (onTarget)
                script.MouseDown(eng::MouseButton::Left);
            else
                script.MouseUp(eng::MouseButton::Left);
            down = onTarget;
        }
        Play(script);
        engine->RunFrames(1);
    }
    ASSERT_TRUE(!tank || tank->vehicleData.destroyed) << "the guns bring the tank down";
    Play(eng::InputScript().At(0).SetAxis("Mouse X", 0).SetAxis("Mouse Y", 0).MouseUp(eng::MouseButton::Left));
    engine->RunFrames(1);

    // Straight down; it hovered near the pad while he fought.
    eng::Vec3 over = h->transform().position();
    EXPECT_LT((eng::Vec3{over.x - pad.x, 0, over.z - pad.z}.Length()), 9) << "still over the pad";
    Play(eng::InputScript().At(0).KeyDown(eng::Key::LeftControl));
    ASSERT_TRUE(engine->RunUntil([&] { return h->transform().position().y < pad.y + 1; }, 60 * 8));
    engine->RunFrames(30);
    Play(eng::InputScript().At(0).KeyUp(eng::Key::LeftControl));
    engine->RunFrames(30);
    EXPECT_LT(std::abs(h->helicopterData.rigidBody->velocity().y), 0.5f) << "it stands";
    EXPECT_LT(h->transform().position().y, pad.y + 0.3f) << "on the pad";
    EXPECT_FALSE(h->vehicleData.destroyed);
    Play(eng::InputScript().At(0).Tap(eng::Key::E));
    ASSERT_TRUE(engine->RunUntil([&] { return !h->vehicleInUseData.inUse; }, 30));
    EXPECT_TRUE(brakk->gameObject().activeSelf());
    engine->RunFrames(60);
    EXPECT_LT(std::abs(brakk->transform().position().y - pad.y), 4) << "he stands on or beside it";
}

TEST_F(HelicopterOnAPhoneTest, TheRightStickTurnsItWithoutFiringUntilHeGetsOut) {
    Helicopter* h = ParkedHelicopter();
    ASSERT_TRUE(h);
    eng::GameObject* left = eng::GameObject::Find("Interface/GamePanel/MobileButtons/JoystickLeft");
    eng::GameObject* right = eng::GameObject::Find("Interface/GamePanel/MobileButtons/JoystickRight");
    ASSERT_TRUE(left && right);
    auto* stick = right->GetComponent<MobileJoystick>();
    ASSERT_TRUE(stick);
    // From a car, where the right stick is hidden, straight into the helicopter.
    Notices<JoystickSetChanged>::Send({"Car"});
    ASSERT_FALSE(right->activeSelf());
    brakk->transform().SetPosition(h->transform().position() + eng::Vec3{-4, 0.1f, 0});
    engine->RunFrames(2);
    ASSERT_TRUE(h->EnterVehicle(VehicleManager::CONTROLLER::User, brakk->gameObject()));
    engine->RunFrames(2);
    EXPECT_TRUE(left->activeSelf()) << "the left stick flies it";
    EXPECT_TRUE(right->activeSelf()) << "the right stick turns it";
    EXPECT_FALSE(stick->holdsFire);

    float heading = h->transform().eulerAngles().y;
    int shots = ProjectileManager::state().projectileCounter;
    eng::Vec2 rest{stick->m_StartPos.x, stick->m_StartPos.y};
    Play(eng::InputScript().At(0).TouchDown(7, rest).At(2).TouchMove(7, rest + eng::Vec2{300, 0}));
    engine->RunFrames(60);
    EXPECT_NEAR(eng::math::DeltaAngle(heading, h->transform().eulerAngles().y), 25, 0.5f)
        << "full right turns it the most a stick may";
    EXPECT_FALSE(eng::Input::GetButton("Fire1"));
    EXPECT_EQ(ProjectileManager::state().projectileCounter, shots) << "turning is not firing";
    Play(eng::InputScript().At(0).TouchUp(7, rest + eng::Vec2{300, 0}));
    engine->RunFrames(30);

    Play(eng::InputScript().At(0).Tap(eng::Key::E));
    ASSERT_TRUE(engine->RunUntil([&] { return !h->vehicleInUseData.inUse; }, 30));
    EXPECT_TRUE(left->activeSelf());
    EXPECT_TRUE(right->activeSelf());
    EXPECT_TRUE(stick->holdsFire) << "on foot the right stick fires again";
}

}  // namespace
}  // namespace brakk::test

// The gun emplacements on their shipped records: they never move, the player's shots leave the
// second muzzle first and alternate, a released trigger fires again at once, the launcher never
// locks onto a launcher, and a computer emplacement fires volleys of alternating pairs, three for
// the machine gun and four for the launcher, with its head swinging home between them. On a phone
// the right stick swings the player's gun.
#include <gtest/gtest.h>

#include "characters/Projectile.h"
#include "characters/ProjectileManager.h"
#include "core/GenericFunctionsScript.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "engine/math/MathUtil.h"
#include "vehicles/Emplacement.h"
#include "vehicles/EmplacementControllers.h"
#include "vehicles/VehicleFixture.h"

namespace brakk::test {
namespace {

// The fixture shared by the emplacement tests. Shots tells when a projectile was fired, LastStart
// tells where it began, and Distance relates that point to the two muzzles to show which one it
// left.
class EmplacementTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        ProjectileManager::Initialize();
    }
    // The result is null if the vehicle was not added or is not an Emplacement, so callers assert
    // it before use.
    Emplacement* Make(const char* key, VehicleManager::CONTROLLER kind, const eng::Vec3& at = {0, 0, 0}) {
        Vehicle* v = VehicleManager::AddVehicle(key, kind, At(at));
        EXPECT_NE(v, nullptr) << key;
        if (v) v->SetVehicleActive(true);
        return dynamic_cast<Emplacement*>(v);
    }
    static int Shots() { return ProjectileManager::state().projectileCounter; }
    // Where the newest flying projectile started.
    static eng::Vec3 LastStart() {
        eng::Vec3 at;
        eng::GameObject* holder = ProjectileManager::state().projectileHolder.Get();
        // The last projectile visited wins, so this relies on the holder listing the newest one
        // last. With none in flight the result is a default vector and tells nothing.
        for (auto* p : holder->GetComponentsInChildren<Projectile>()) at = p->projectileData.startPosition;
        return at;
    }
    static float Distance(const eng::Vec3& a, const eng::Ref<eng::GameObject>& b) {
        return (a - b->transform().position()).Length();
    }
};

TEST_F(EmplacementTest, BothKindsStandFastWithTheirHeadsGunsAndTwoMuzzles) {
    for (const char* key : {"Turret", "MissileTurret"}) {
        SCOPED_TRACE(key);
        // The first letter picks the place, 'T' for "Turret" at x = 0 and otherwise x = 20, so
        // that the two do not stand inside each other.
        Emplacement* e = Make(key, VehicleManager::CONTROLLER::Empty, {key[0] == 'T' ? 0.0f : 20.0f, 0, 0});
        ASSERT_TRUE(e);
        EXPECT_TRUE(e->usable());
        EXPECT_TRUE(e->turretData.turret && e->turretData.barrel);
        EXPECT_TRUE(e->turretData.muzzleFlash1 && e->turretData.muzzleFlash2);
        EXPECT_NE(e->turretData.muzzleFlash1.Get(), e->turretData.muzzleFlash2.Get());
        EXPECT_EQ(e->turretData.rigidBody->constraints, eng::RigidbodyConstraints::FreezeAll);
        EXPECT_FLOAT_EQ(e->turretData.currentRof, e->turretData.rof);
    }
    eng::Vec3 at = VehicleManager::state().vehicles.front()->transform().position();
    // The large impulse would throw a free body a long way, so an unchanged position shows that
    // the constraints hold.
    VehicleManager::state().vehicles.front()->GetComponent<eng::Rigidbody>()->AddForce({0, 0, 50000}, eng::ForceMode::Impulse);
    RunSeconds(1);
    EXPECT_NEAR((VehicleManager::state().vehicles.front()->transform().position() - at).Length(), 0, 1e-3f);
}

TEST_F(EmplacementTest, OnAPhoneTheRightStickSwingsTheGunUpToItsWidestFromWhereItWasLetGo) {
    // The phone mode is switched on before the player gets in, so the controller works under it
    // from the start.
    GameData::state().mobile = true;
    Brakk* brakk = MakeBrakk({-4, 0.05f, 0});
    Emplacement* e = Make("Turret", VehicleManager::CONTROLLER::Empty);
    ASSERT_TRUE(e);
    e->EnterVehicle(VehicleManager::CONTROLLER::User, brakk->gameObject());
    engine->RunFrames(2);
    // The yaw is taken after the player is in and two frames have run, because the swing is
    // measured from this resting direction.
    float yaw = e->transform().eulerAngles().y;
    // A held right stick pushed full right; a touch moves no mouse.
    Data::state().IsDragRight = true;
    Play(eng::InputScript().At(0).SetAxis("Mouse2 X", 1));
    engine->RunFrames(30);
    auto* user = dynamic_cast<EmplacementUserController*>(e->controller.Get());
    ASSERT_TRUE(user);
    // DeltaAngle takes the short way round, so a swing from 350 to 20 degrees counts as 30 and not
    // -330. The stick stays pushed for 30 frames, and the gun must end at maxAngle without passing
    // it.
    EXPECT_NEAR(eng::math::DeltaAngle(yaw, e->transform().eulerAngles().y), user->maxAngle, 0.5f);
}

TEST_F(EmplacementTest, ThePlayersShotsLeaveTheSecondMuzzleFirstAndAlternate) {
    Brakk* brakk = MakeBrakk({-5, 0.05f, 0});
    Emplacement* gun = Make("Turret", VehicleManager::CONTROLLER::Empty);
    ASSERT_TRUE(gun);
    gun->EnterVehicle(VehicleManager::CONTROLLER::User, brakk->gameObject());
    ASSERT_TRUE(dynamic_cast<TurretUserController*>(gun->controller.Get()));
    engine->RunFrames(2);
    // The count is taken before the button goes down, so the single frame that follows must
    // produce exactly one shot.
    int before = Shots();
    Play(eng::InputScript().At(0).MouseDown(eng::MouseButton::Left));
    engine->RunFrames(1);
    ASSERT_EQ(Shots(), before + 1) << "at once";
    // The guns follow the aim within the frame, so the muzzles are compared, not matched.
    EXPECT_LT(Distance(LastStart(), gun->turretData.muzzleFlash2), Distance(LastStart(), gun->turretData.muzzleFlash1));
    ASSERT_TRUE(engine->RunUntil([&] { return Shots() == before + 2; }, 60));
    EXPECT_LT(Distance(LastStart(), gun->turretData.muzzleFlash1), Distance(LastStart(), gun->turretData.muzzleFlash2));
    Play(eng::InputScript().At(0).MouseUp(eng::MouseButton::Left));
    engine->RunFrames(2);
    // A currentRof of 0 means no wait is left. While the trigger is held the wait has to run down
    // between shots; letting go clears it.
    EXPECT_FLOAT_EQ(gun->turretData.currentRof, 0) << "released, the next press fires at once";
}

TEST_F(EmplacementTest, TheLauncherLocksOntoWhatTheCameraCentreShowsButNeverALauncher) {
    Brakk* brakk = MakeBrakk({-5, 0.05f, 0});
    Emplacement* launcher = Make("MissileTurret", VehicleManager::CONTROLLER::Empty);
    Emplacement* other = Make("MissileTurret", VehicleManager::CONTROLLER::Empty, {0, 0, 40});
    Car* car = MakeCar("TrafficTaxi", {30, 0, 40});
    ASSERT_TRUE(launcher && other && car);
    launcher->EnterVehicle(VehicleManager::CONTROLLER::User, brakk->gameObject());
    auto* user = dynamic_cast<MissileTurretUserController*>(launcher->controller.Get());
    ASSERT_TRUE(user);
    engine->RunFrames(2);
    eng::GameObject* camera = CameraManager::state().activeCamera.Get();
    auto lookAt = [&](const eng::Vec3& p) {
        // The test places the camera itself and calls GetTarget without running a frame in
        // between, so the camera's own update cannot move it away.
        camera->transform().SetPositionAndRotation({0, 3, -6}, eng::Quat::LookRotation((p - eng::Vec3{0, 3, -6}).Normalized()));
    };
    // Aiming 0.8 above the car's root points the camera at the bodywork and not at the ground
    // beneath it.
    lookAt(car->transform().position() + eng::Vec3{0, 0.8f, 0});
    eng::GameObject* locked = user->GetTarget();
    ASSERT_TRUE(locked);
    // The object found may be a part of the car, so the search climbs to the topmost parent in the
    // Vehicles layer before comparing.
    EXPECT_EQ(GenericFunctionsScript::FindTopParentInCurrentLayer(locked, eng::layer::Vehicles), &car->gameObject());
    lookAt(other->transform().position() + eng::Vec3{0, 1, 0});
    EXPECT_EQ(user->GetTarget(), nullptr);
}

TEST_F(EmplacementTest, AComputerEmplacementFiresVolleysOfAlternatingPairsAndSwingsHomeBetween) {
    struct Case {
        const char* key;
        int shots;
        // The pause is in seconds, and the shots are pairs times two: three pairs make 6 and four
        // make 8.
        float pause;
    } cases[] = {{"Turret", 6, 1}, {"MissileTurret", 8, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        Brakk* brakk = MakeBrakk({25, 0.05f, 25});
        brakk->characterData.godMode = true;
        Emplacement* e = Make(k.key, VehicleManager::CONTROLLER::AI);
        ASSERT_TRUE(e);
        auto* ai = dynamic_cast<EmplacementAIController*>(e->controller.Get());
        ASSERT_TRUE(ai);
        int before = Shots();
        ASSERT_TRUE(engine->RunUntil([&] { return Shots() == before + 1; }, 60 * 5));
        EXPECT_LT(Distance(LastStart(), e->turretData.muzzleFlash1), Distance(LastStart(), e->turretData.muzzleFlash2))
            << "the computer starts with the first";
        ASSERT_TRUE(engine->RunUntil([&] { return ai->state == EmplacementAIController::State::COOLDOWN; }, 60 * 20));
        EXPECT_EQ(Shots(), before + k.shots);
        // Stopping 0.2 s short of the pause, at 0.8 s or 1.8 s, checks that the cooldown lasts
        // nearly its full length.
        RunSeconds(k.pause - 0.2f);
        EXPECT_EQ(ai->state, EmplacementAIController::State::COOLDOWN);
        // The target stands at (25, 25), which is 45 degrees to the side, so a head still aimed at
        // it would be turned by about that much. A smaller angle shows it on its way back to its
        // home direction.
        EXPECT_LT(eng::Quat::Angle(e->turretData.turret->transform().rotation(), eng::Quat::Identity()), 45)
            << "swinging home";
        ASSERT_TRUE(engine->RunUntil([&] { return Shots() > before + k.shots; }, 60 * 10)) << "and it starts again";
        // Both the emplacement and its target are removed, and two frames are run, so the next
        // case starts with neither a second gun firing into the shared counter nor a second
        // target.
        VehicleManager::RemoveVehicle(&e->gameObject());
        brakk->gameObject().world().Destroy(&brakk->gameObject());
        engine->RunFrames(2);
    }
}

}  // namespace
}  // namespace brakk::test

// The jet fighter on the shipped records. The player's jet is levelled on entering, holds its
// cruise speed (boost beating brake), rolls level down the runway until the stick is pulled back,
// stops turning within a few frames of the stick, launches
// missiles from its four points in turn, and falls silent when left in the air. The computer's jet
// climbs to its cruise height, patrols, makes a bombing run of four bombs at a moving target and
// patrols again; it circles a target it cannot bring ahead, and its crash ray ends it against a
// wall except in the mission where it flies through everything. Its bombs spare the computer's own
// craft below it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "camera/CameraManager.h"
#include "characters/ProjectileManager.h"
#include "core/data/GameData.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Layers.h"
#include "vehicles/F22.h"
#include "vehicles/F22Controllers.h"
#include "vehicles/VehicleFixture.h"

namespace brakk::test {
namespace {

// Flies real F22 vehicles through an engine stepped frame by frame, then compares the jet, its
// controller and the projectile counter with expected numbers. A test obtains its jet from
// MakeJet, or from Board when the player should already be airborne in it, and drives it with key
// scripts or lets the computer's controller act. Scripted keys outlast the script that pressed
// them, so a test that changes input has to release the old keys itself. Brakk is both the pilot
// and, for the computer's jets, the target, and must exist before the step that needs him.
class F22Test : public VehicleTest {
protected:
    // The base fixture is set up first, then the projectile state, whose running counter Shots
    // reads in the missile and bomb tests.
    void SetUp() override {
        VehicleTest::SetUp();
        ProjectileManager::Initialize();
    }
    // Failure is reported with EXPECT because gtest's fatal assertions cannot be used in a
    // function that returns a value. The caller may therefore receive null, also when the vehicle
    // is not an F22, and has to assert on the result.
    F22* MakeJet(VehicleManager::CONTROLLER kind, const eng::Vec3& at = {0, 0, 0}, float yaw = 0) {
        Vehicle* v = VehicleManager::AddVehicle("F22", kind, At(at, yaw));
        EXPECT_NE(v, nullptr);
        if (v) v->SetVehicleActive(true);
        return dynamic_cast<F22*>(v);
    }
    // Brakk in a jet held high above the ground.
    F22* Board() {
        // Brakk stands far from the jet, which does not matter here because EnterVehicle is called
        // directly instead of walking him up to it.
        brakk = MakeBrakk({-8, 0.05f, 0});
        F22* jet = MakeJet(VehicleManager::CONTROLLER::Empty, {0, 0, -150});
        if (!jet) return nullptr;
        engine->RunFrames(2);
        // The jet is pitched by 20 and rolled by 30 on purpose. Without that, the check that
        // entering levels it would pass even if nothing were levelled.
        jet->transform().SetPositionAndRotation({0, 80, -150}, eng::Quat::Euler(20, 0, 30));
        jet->EnterVehicle(VehicleManager::CONTROLLER::User, brakk->gameObject());
        return jet;
    }
    // Projects the velocity on the nose direction, so sideways or vertical drift adds nothing and
    // flying backwards gives a negative speed.
    static float ForwardSpeed(const F22& jet) {
        return eng::Vec3::Dot(jet.f22Data.rigidBody->velocity(), jet.transform().forward());
    }
    // True when every particle system under the first trail emits. One that has stopped is enough
    // for false, and a trail without particle systems counts as thrusting.
    static bool Thrusting(const F22& jet) {
        for (auto* p : jet.f22Data.F22Trail1->GetComponentsInChildren<eng::ParticleSystem>())
            if (!p->emissionEnabled()) return false;
        return true;
    }
    // A running total, so tests compare it with a value taken earlier instead of expecting an
    // absolute number.
    static int Shots() { return ProjectileManager::state().projectileCounter; }
    // Presses the keys at the script's first frame and leaves them down. The caller releases them
    // with a later KeyUp.
    void Hold(std::initializer_list<eng::Key> down) {
        eng::InputScript script;
        script.At(0);
        for (eng::Key k : down) script.KeyDown(k);
        Play(script);
    }

    Brakk* brakk = nullptr;
};

TEST_F(F22Test, EnteringLevelsItAndItHoldsItsCruiseSpeedWithBoostBeatingBrake) {
    F22* jet = Board();
    ASSERT_TRUE(jet);
    ASSERT_TRUE(dynamic_cast<F22UserController*>(jet->controller.Get()));
    // Undoes the pitch of 20 and roll of 30 that Board gave it. No frame has run since entering,
    // so the levelling has to happen inside EnterVehicle.
    EXPECT_NEAR(jet->transform().eulerAngles().x, 0, 0.01f);
    EXPECT_NEAR(jet->transform().eulerAngles().z, 0, 0.01f);
    EXPECT_FALSE(jet->f22Data.rigidBody->useGravity);
    EXPECT_TRUE(Thrusting(*jet));
    EXPECT_TRUE(jet->f22Data.flyingSound->enabled());
    RunSeconds(3);
    EXPECT_NEAR(ForwardSpeed(*jet), 65, 0.5f) << "cruise speed with no input";
    EXPECT_NEAR(jet->transform().position().y, 80, 0.5f) << "no gravity, no drift";
    // The last case holds both keys and expects 100, the boost speed, not the brake's 30 or
    // something in between.
    struct Case {
        std::initializer_list<eng::Key> keys;
        float speed;
    } cases[] = {{{eng::Key::Space}, 100}, {{eng::Key::LeftControl}, 30}, {{eng::Key::Space, eng::Key::LeftControl}, 100}};
    for (const Case& c : cases) {
        // Three seconds at 100 carry the jet about 300 forward, from z -150 to near 150. A
        // following case starting there would run out past the edge, so each begins from the same
        // spot.
        jet->transform().SetPosition({0, 80, -150});  // the ground ends at 200
        Hold(c.keys);
        RunSeconds(3);
        EXPECT_NEAR(ForwardSpeed(*jet), c.speed, 1);
        // Releases both keys whichever of them the case held, and lets a frame pass, so that the
        // next case begins without leftover input.
        Play(eng::InputScript().At(0).KeyUp(eng::Key::Space).KeyUp(eng::Key::LeftControl));
        engine->RunFrames(1);
    }
}

TEST_F(F22Test, OnTheRunwayTheStickPushedForwardRollsItOnLevelAndPulledBackLiftsIt) {
    brakk = MakeBrakk({-8, 0.05f, -150});
    F22* jet = MakeJet(VehicleManager::CONTROLLER::Empty, {0, 0, -150});
    ASSERT_TRUE(jet);
    // The jet needs to be resting on the ground before Brakk enters, or the runway behaviour would
    // not be what is tested. Two seconds are allowed for it.
    ASSERT_TRUE(engine->RunUntil([&] { return jet->transform().position().y < 0.5f; }, 120)) << "it settles on the ground";
    jet->EnterVehicle(VehicleManager::CONTROLLER::User, brakk->gameObject());
    Hold({eng::Key::W});
    RunSeconds(1.5f);
    // The y of the forward vector is the sine of the pitch, so -0.01 tolerates a nose about half a
    // degree below level.
    EXPECT_GT(jet->transform().forward().y, -0.01f) << "its nose is not driven into the runway";
    EXPECT_LT(jet->transform().position().y, 1) << "still on the ground";
    EXPECT_GT(ForwardSpeed(*jet), 30) << "rolling up to speed";
    // Both changes fall in the same frame, so the stick goes straight from forward to back with no
    // neutral moment between.
    Play(eng::InputScript().At(0).KeyUp(eng::Key::W).KeyDown(eng::Key::S));
    RunSeconds(1.5f);
    EXPECT_GT(jet->transform().position().y, 10) << "off and climbing";
    // Kept as the reference for the last check, which asks for a clear drop from this climb and
    // not for a nose below the horizon.
    float climbing = jet->transform().forward().y;
    Play(eng::InputScript().At(0).KeyUp(eng::Key::S).KeyDown(eng::Key::W));
    RunSeconds(1);
    EXPECT_LT(jet->transform().forward().y, climbing - 0.2f) << "in the air the same stick lowers the nose";
}

TEST_F(F22Test, ReleasingTheStickStopsTheTurnWithinAFewFramesAndTheJetFliesAlongItsNose) {
    F22* jet = Board();
    ASSERT_TRUE(jet);
    RunSeconds(1);
    Hold({eng::Key::S});
    RunSeconds(0.5f);
    // A raised nose reads as an angle just under 360. DeltaAngle turns 330 into -30 and the minus
    // sign makes it a climb of 30, which is 30 frames at one degree.
    float climbing = -eng::math::DeltaAngle(0, jet->transform().eulerAngles().x);
    EXPECT_NEAR(climbing, 30, 3) << "a degree a frame";
    Play(eng::InputScript().At(0).KeyUp(eng::Key::S));
    // The turn may take these four frames to die out. The rotation taken afterwards must then hold
    // for a whole second.
    engine->RunFrames(4);
    eng::Quat settled = jet->transform().rotation();
    RunSeconds(1);
    EXPECT_LT(eng::Quat::Angle(settled, jet->transform().rotation()), 0.1f);
    eng::Vec3 v = jet->f22Data.rigidBody->velocity().Normalized();
    // A dot product of 0.999 between unit vectors allows about 2.6 degrees between the flight path
    // and the nose.
    EXPECT_GT(eng::Vec3::Dot(v, jet->transform().forward()), 0.999f);

    Hold({eng::Key::D});
    RunSeconds(0.5f);
    // Half a second is 30 frames, and 30 times 1.5 gives 45. A roll to the right is negative about
    // z.
    EXPECT_NEAR(eng::math::DeltaAngle(0, jet->transform().eulerAngles().z), -45, 4) << "rolls right, 1.5 a frame";
}

TEST_F(F22Test, MissilesLeaveTheFourPointsInTurnAndOpenSkyGivesThemNoTarget) {
    F22* jet = Board();
    ASSERT_TRUE(jet);
    auto* user = dynamic_cast<F22UserController*>(jet->controller.Get());
    ASSERT_TRUE(user);
    const F22Data& d = jet->f22Data;
    // The first point is listed again at the end to check that the sequence wraps around after the
    // fourth.
    const eng::GameObject* expected[] = {d.muzzleFlash1.Get(), d.muzzleFlash2.Get(), d.muzzleFlash3.Get(),
                                         d.muzzleFlash4.Get(), d.muzzleFlash1.Get()};
    for (const eng::GameObject* point : expected) {
        ASSERT_TRUE(point);
        // GetCurrentLauncher is not a plain getter: successive calls step through the points. An
        // extra call here would shift the rest of the sequence.
        EXPECT_EQ(user->GetCurrentLauncher(), point);
    }
    eng::GameObject* camera = CameraManager::state().activeCamera.Get();
    // Points the camera about 11 degrees off straight up, where there is nothing to hit. No frame
    // runs before the target queries, so the camera stays where it is put.
    camera->transform().SetPositionAndRotation({0, 100, -170}, eng::Quat::LookRotation({0, 1, 0.2f}));
    EXPECT_EQ(user->GetMissileTarget(), nullptr);
    auto* block = eng::GameObject::Create("Block");
    block->SetLayer(eng::layer::Buildings);
    block->transform().SetPosition({0, 100, -100});
    block->AddComponent<eng::BoxCollider>()->size = {10, 10, 10};
    // Level along z from z -170, the view meets the block's near face at z -105, 65 ahead.
    camera->transform().SetRotation(eng::Quat::LookRotation({0, 0, 1}));
    EXPECT_EQ(user->GetMissileTarget(), block) << "what lies under the camera centre, past the jet";
    EXPECT_NE(user->GetBombTarget(), nullptr) << "the ground below";

    engine->RunFrames(1);
    // Read right before the press, so the difference covers just the one frame in which the button
    // goes down.
    int before = Shots();
    Play(eng::InputScript().At(0).MouseDown(eng::MouseButton::Left));
    engine->RunFrames(1);
    EXPECT_EQ(Shots(), before + 1) << "the first press launches at once";
}

TEST_F(F22Test, LeftInTheAirItFallsWithTheEngineSilent) {
    F22* jet = Board();
    ASSERT_TRUE(jet);
    RunSeconds(1);
    Play(eng::InputScript().At(0).Tap(eng::Key::E));
    engine->RunFrames(2);
    EXPECT_FALSE(jet->vehicleInUseData.inUse);
    EXPECT_TRUE(brakk->gameObject().activeSelf());
    EXPECT_TRUE(jet->f22Data.rigidBody->useGravity);
    EXPECT_FALSE(jet->f22Data.flyingSound->enabled());
    EXPECT_FALSE(Thrusting(*jet));
    float y = jet->transform().position().y;
    RunSeconds(1.5f);
    // Free fall at 9.81 covers about 11 in this time, so a drop of 5 leaves room for drag and for
    // any climb left over.
    EXPECT_LT(jet->transform().position().y, y - 5);
}

TEST_F(F22Test, AComputerJetClimbsPatrolsBombsAMovingTargetFourTimesAndPatrolsAgain) {
    brakk = MakeBrakk({0, 0.05f, 260});
    // The target has to outlast the whole bombing run for the count of four and the return to
    // patrol to be observed.
    brakk->characterData.godMode = true;
    F22* jet = MakeJet(VehicleManager::CONTROLLER::AI);
    ASSERT_TRUE(jet);
    auto* ai = dynamic_cast<F22AIController*>(jet->controller.Get());
    ASSERT_TRUE(ai);
    EXPECT_EQ(ai->state, F22AIController::State::LIFTOFF);
    EXPECT_TRUE(jet->f22Data.rigidBody->isKinematic);
    ASSERT_TRUE(engine->RunUntil([&] { return ai->state == F22AIController::State::PATROL; }, 60 * 10));
    // The height is read from the jet because it may lie anywhere in the range checked next.
    float cruise = jet->f22Data.baseHeight;
    EXPECT_GE(cruise, 110) << "over the tallest towers";
    EXPECT_LE(cruise, 150);
    EXPECT_NEAR(jet->transform().position().y, cruise, 1.01f);
    EXPECT_NEAR(jet->transform().eulerAngles().x, 0, 0.01f) << "levelled";
    ASSERT_TRUE(eng::GameObject::Find("F22PatrolObject"));

    // The target walks east all the while.
    auto walk = [&] { brakk->transform().SetPosition(brakk->transform().position() + eng::Vec3{0.05f, 0, 0}); };
    int before = Shots();
    bool fired = false;
    // Steps single frames for up to a minute, so that the target moves before each one and the
    // loop stops on the first frame in FIRE.
    for (int frame = 0; frame < 60 * 60 && !fired; ++frame) {
        walk();
        engine->RunFrames(1);
        fired = ai->state == F22AIController::State::FIRE;
    }
    ASSERT_TRUE(fired) << "the target comes in range and ahead";
    // A copy of the aim point at the start of the run. Later checks measure against it, not
    // against the target, which has walked on.
    eng::Vec3 run = ai->targetPosition;
    // The aim point is lifted to the jet's own height, so the angle measures heading error and not
    // the slope down to the ground.
    EXPECT_NEAR(eng::Vec3::Angle(eng::Vec3{run.x, jet->transform().position().y, run.z} - jet->transform().position(),
                                 jet->transform().forward()),
                0, 1)
        << "a level run straight at where the target stood";
    int dropped = 0;
    // The limit of ten ends the loop if the jet keeps dropping bombs, and the count check after it
    // then fails.
    while (ai->state == F22AIController::State::FIRE && dropped < 10) {
        walk();
        int shots = Shots();
        engine->RunFrames(1);
        if (Shots() > shots) {
            ++dropped;
            EXPECT_LT((ai->groundPosition - run).Length(), 40) << "only over where the target stood";
        }
    }
    EXPECT_EQ(dropped, 4);
    // The loop counts frames in which something was launched, while this counts launches. Both
    // being four means one bomb per drop and none during the patrol before.
    EXPECT_EQ(Shots() - before, 4);
    ASSERT_TRUE(engine->RunUntil([&] { return ai->state == F22AIController::State::PATROL; }, 60 * 10));
    // One unit of slack is allowed because the jet moves in steps from frame to frame.
    EXPECT_GT((jet->transform().position() - ai->attackPosition).Length(), ai->returnToPatrolDistance - 1)
        << "it flies on past the target before it turns back";
    EXPECT_FALSE(ai->targetInRange);
    EXPECT_EQ(ai->fired, 0);
}

TEST_F(F22Test, AComputerJetThatCannotBringTheTargetAheadCirclesReversingEveryThreeSeconds) {
    brakk = MakeBrakk({400, 0.05f, 400});
    brakk->characterData.godMode = true;
    F22* jet = MakeJet(VehicleManager::CONTROLLER::AI, {0, 100, 0});
    ASSERT_TRUE(jet);
    auto* ai = dynamic_cast<F22AIController*>(jet->controller.Get());
    ASSERT_TRUE(ai);
    engine->RunFrames(1);
    // State and range flag are set by hand to skip the climb and the search, which leaves the
    // circling as the thing under test.
    ai->state = F22AIController::State::PATROL;
    ai->targetInRange = true;
    // The target keeps 20 off its wing, never within its sight.
    auto beside = [&] {
        eng::Transform& t = jet->transform();
        // Up crossed with the flattened heading gives the right-hand side: for a jet facing +z it
        // is +x. Dropping the heading's y keeps pitch out of it.
        eng::Vec3 right = eng::Vec3::Cross(eng::Vec3::Up(), eng::Vec3{t.forward().x, 0, t.forward().z}).Normalized();
        brakk->transform().SetPosition(eng::Vec3{t.position().x, 0.05f, t.position().z} + right * 20);
    };
    float last = ai->rotateDirection;
    std::vector<double> flips;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        beside();
        engine->RunFrames(1);
        ASSERT_EQ(ai->state, F22AIController::State::PATROL);
        if (ai->rotateDirection != last) {
            // Frame numbers become seconds at 60 frames a second, so the gaps can be compared with
            // three seconds directly.
            flips.push_back(frame / 60.0);
            last = ai->rotateDirection;
        }
    }
    // Ten seconds hold three reversals when the first falls between one and four seconds in, for
    // example at 3, 6 and 9.
    ASSERT_EQ(flips.size(), 3u);
    EXPECT_NEAR(flips[1] - flips[0], 3, 0.05);
    EXPECT_NEAR(flips[2] - flips[1], 3, 0.05);
}

TEST_F(F22Test, ItsCrashRayEndsItAgainstAWallExceptWhereItFliesThroughEverything) {
    brakk = MakeBrakk({0, 0.05f, -100});
    brakk->characterData.godMode = true;
    for (int mission : {1, 25}) {
        // Set before the jet is made, so the mission applies from its first frame.
        GameData::state().mission = mission;
        F22* jet = MakeJet(VehicleManager::CONTROLLER::AI, {mission * 5.0f, 0, 0});
        ASSERT_TRUE(jet);
        auto* wall = eng::GameObject::Create("Wall");
        wall->SetLayer(eng::layer::Buildings);
        // Centred at height 10 and 60 tall, the wall reaches up to 40, and it spans 20 to either
        // side, so a jet climbing from the ground meets it.
        wall->transform().SetPosition({mission * 5.0f, 10, 40});
        wall->AddComponent<eng::BoxCollider>()->size = {40, 60, 2};
        RunSeconds(2);
        if (mission == 25) {
            EXPECT_FALSE(jet->vehicleData.destroyed);
            EXPECT_TRUE(jet->f22Data.collider->isTrigger);
            EXPECT_GT(jet->transform().position().z, 50) << "through the wall";
            // This jet survived its wall, so it is removed by hand.
            VehicleManager::RemoveVehicle(&jet->gameObject());
        } else {
            EXPECT_TRUE(jet->vehicleData.destroyed);
            EXPECT_FALSE(eng::GameObject::Find("F22PatrolObject")) << "its marker goes with it";
        }
        wall->world().Destroy(wall);
        engine->RunFrames(1);
    }
}

TEST_F(F22Test, AComputerJetsBombSparesTheComputersOwnCraftBelowButNotTheOthers) {
    const struct {
        const char* below;
        const char* key;
        VehicleManager::CONTROLLER kind;
        bool driven;
        // Inclusive bounds on the health lost. Zero for both means the craft must not lose
        // anything.
        float lostAtLeast, lostAtMost;
    } cases[] = {
        {"a computer jet", "F22", VehicleManager::CONTROLLER::AI, false, 0, 0},
        {"a computer helicopter", "Helicopter", VehicleManager::CONTROLLER::AI, false, 0, 0},
        {"the player's jet", "F22", VehicleManager::CONTROLLER::Empty, true, 1, 15},
        {"a parked jet", "F22", VehicleManager::CONTROLLER::Empty, false, 100, 1000},
    };
    // Side by side, far enough apart that one blast reaches no other pair. Nobody to fight, so the
    // computer's craft hold still where they are put.
    std::vector<eng::Ref<Vehicle>> below;
    std::vector<float> health;
    float x = 0;
    for (const auto& c : cases) {
        F22* above = MakeJet(VehicleManager::CONTROLLER::AI, {x, 100, 0});
        Vehicle* v = VehicleManager::AddVehicle(c.key, c.kind, At({x, 86, 16}));
        ASSERT_TRUE(above && v) << c.below;
        v->SetVehicleActive(true);
        // A driver makes the craft count as in use, while the Empty controller leaves it without
        // anyone steering.
        if (c.driven) v->EnterVehicle(VehicleManager::CONTROLLER::Empty, *eng::GameObject::Create("Driver"));
        // Held up in the air, under where the bomb falls.
        if (auto* body = v->GetComponent<eng::Rigidbody>()) body->useGravity = false;
        engine->RunFrames(2);
        // Taken per craft before its bomb falls, since different kinds may start with different
        // health.
        health.push_back(v->vehicleData.health);
        below.push_back(v);
        // Called directly with no target, so the bomb drops from where the jet stands without a
        // patrol or a run first.
        dynamic_cast<F22AIController*>(above->controller.Get())->Fire(nullptr);
        x += 100;
    }
    eng::GameObject* holder = eng::GameObject::Find("Projectiles");
    ASSERT_TRUE(holder);
    // Live projectiles hang under this holder, so an empty one means the bombs have gone off.
    ASSERT_TRUE(engine->RunUntil([&] { return holder->transform().children().empty(); }, 60 * 3))
        << "every bomb bursts on what is below";
    // Half a second more for the blasts to take effect before health is compared.
    engine->RunFrames(30);
    for (size_t i = 0; i < below.size(); ++i) {
        SCOPED_TRACE(cases[i].below);
        // A craft blown to pieces lost all it had.
        float lost = health[i] - (below[i] ? below[i]->vehicleData.health : 0);
        EXPECT_GE(lost, cases[i].lostAtLeast);
        EXPECT_LE(lost, cases[i].lostAtMost);
    }
}

}  // namespace
}  // namespace brakk::test

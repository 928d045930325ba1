// The light helicopter on the shipped records: its flight forces chase a target speed per axis
// against drag and tilt the model within its limits; the player climbs (raising dust only near the
// ground), sinks, hovers without gravity, cruises below the target speed, fires the twin guns in
// turn and drops out of the sky when he leaves; the city's edge holds him in; the computer's
// helicopter lifts off, lays out its cross of way points, fires paired volleys and moves on, around
// what blocks its way; and an aircraft missing a rotor, gun or launcher stays parked.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "characters/ProjectileManager.h"
#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Layers.h"
#include "vehicles/Helicopter.h"
#include "vehicles/HelicopterControllers.h"
#include "vehicles/VehicleFixture.h"
#include "world/Loader.h"

namespace brakk::test {
namespace {

// Exercises the helicopter on three levels: the flight formula alone, the player's craft driven by
// scripted input, and the computer's craft left to run its own state machine. The two RotorFlight
// tests need no engine and fix the constants that later tests use to work out cruise speed and
// tilt. The others build craft through VehicleManager, and Board also puts Brakk in one as its
// user. Checks read the rigid body, the controller and the projectile counter after a set number
// of frames, so the durations chosen matter as much as the limits.
class HelicopterTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        ProjectileManager::Initialize();
    }
    // May return null after a non-fatal failure, because gtest's fatal assertions need a function
    // returning void. Tests assert on the result before using it.
    Helicopter* MakeHelicopter(VehicleManager::CONTROLLER kind, const eng::Vec3& at = {0, 0, 0}) {
        Vehicle* v = VehicleManager::AddVehicle("Helicopter", kind, At(at));
        EXPECT_NE(v, nullptr);
        if (v) v->SetVehicleActive(true);
        return dynamic_cast<Helicopter*>(v);
    }
    // Brakk on the ground beside a parked helicopter, then in it.
    Helicopter* Board(const eng::Vec3& at = {0, 0, 0}) {
        brakk = MakeBrakk(at + eng::Vec3{-5, 0.05f, 0});
        Helicopter* h = MakeHelicopter(VehicleManager::CONTROLLER::Empty, at);
        if (!h) return nullptr;
        // The parked craft gets two frames before he enters, and one more follows afterwards so
        // that its new controller has run before the caller looks.
        engine->RunFrames(2);
        h->EnterVehicle(VehicleManager::CONTROLLER::User, brakk->gameObject());
        engine->RunFrames(1);
        return h;
    }
    static int Shots() { return ProjectileManager::state().projectileCounter; }
    static float Height(const Vehicle& v) { return v.transform().position().y; }
    static eng::Vec3 Velocity(const Helicopter& h) { return h.helicopterData.rigidBody->velocity(); }
    // One playing particle system is enough for true, so a false result means the whole flash is
    // still.
    static bool Flashing(const eng::Ref<eng::GameObject>& flash) {
        for (auto* p : flash->GetComponentsInChildren<eng::ParticleSystem>())
            if (p->isPlaying()) return true;
        return false;
    }

    Brakk* brakk = nullptr;
};

// Per axis the expected force is mass times 1.4 times the gap to the target speed, less mass times
// drag times the current speed. The target is 50 times the stick, and drag is 0.9 sideways and
// ahead but 0.95 vertically. Moving ahead at 10 with full back stick, the gap is 60, so with mass
// 2 the force is -168 - 18 = -186. Without input on an axis the thrust term is absent and drag
// alone remains.
TEST(RotorFlight, EachAxisChasesItsTargetSpeedAgainstDrag) {
    RotorFlight flight;
    // A mass other than one makes a missing mass factor show up in the result.
    const float m = 2;
    struct Case {
        const char* what;
        float hor, ver;
        bool up, down;
        eng::Vec3 v, force;
    } cases[] = {
        {"right from rest", 1, 0, false, false, {}, {1.4f * 50 * m, 0, 0}},
        {"left from rest", -1, 0, false, false, {}, {-1.4f * 50 * m, 0, 0}},
        {"half a stick ahead", 0, 0.5f, false, false, {}, {0, 0, 1.4f * 50 * 0.5f * m}},
        {"backward while moving ahead", 0, -1, false, false, {0, 0, 10}, {0, 0, -1.4f * 60 * m - 0.9f * 10 * m}},
        {"climbing from rest", 0, 0, true, false, {}, {0, 1.4f * 50 * m, 0}},
        {"sinking while climbing", 0, 0, false, true, {0, 5, 0}, {0, -1.4f * 55 * m - 0.95f * 5 * m, 0}},
        {"both buttons cancel at rest", 0, 0, true, true, {}, {}},
        {"at the target speed only drag acts", 0, 1, false, false, {0, 0, 50}, {0, 0, -0.9f * 50 * m}},
        {"no input: drag on every axis", 0, 0, false, false, {3, -4, 5}, {-0.9f * 3 * m, 0.95f * 4 * m, -0.9f * 5 * m}},
    };
    for (const Case& c : cases) {
        // The controller serves here as a plain holder of input values, so no vehicle or engine is
        // needed.
        EmptyVehicleController input;
        input.horAxis = c.hor;
        input.verAxis = c.ver;
        input.up = c.up;
        input.down = c.down;
        eng::Vec3 f = flight.Force(c.v, m, input);
        // Components are compared one by one and labelled with the case, so a failure names both
        // the input and the axis.
        EXPECT_NEAR(f.x, c.force.x, 1e-3f) << c.what;
        EXPECT_NEAR(f.y, c.force.y, 1e-3f) << c.what;
        EXPECT_NEAR(f.z, c.force.z, 1e-3f) << c.what;
    }
}

// Tilt is half a degree per unit of speed, held within 25 degrees: 25 ahead pitches 12.5, while
// 400 would give 200 and is cut to 25. Roll has the opposite sign to sideways speed, so 20 to the
// right gives -10. The last case adds a climb of 30, which must change nothing.
TEST(RotorFlight, TheModelTiltsWithSpeedUpToItsLimits) {
    RotorFlight flight;
    struct Case {
        eng::Vec3 v;
        float pitch, roll;
    } cases[] = {{{0, 0, 25}, 12.5f, 0},  {{0, 0, 400}, 25, 0},  {{0, 0, -400}, -25, 0},
                 {{20, 0, 0}, 0, -10},     {{-400, 0, 0}, 0, 25},  {{400, 30, 400}, 25, -25}};
    for (const Case& c : cases) {
        eng::Vec3 t = flight.Tilt(c.v);
        EXPECT_FLOAT_EQ(t.x, c.pitch);
        EXPECT_FLOAT_EQ(t.z, c.roll);
    }
}

TEST_F(HelicopterTest, ThePlayerClimbsHoversWithoutGravityAndSinks) {
    Helicopter* h = Board();
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->usable());
    ASSERT_TRUE(dynamic_cast<HelicopterUserController*>(h->controller.Get()));
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Helicopter");
    EXPECT_FALSE(h->helicopterData.rigidBody->useGravity);
    EXPECT_FLOAT_EQ(h->helicopterData.rotorSpeed, Rotorcraft::kFlyingRotorSpeed);
    ASSERT_TRUE(h->helicopterData.rotorSound);
    EXPECT_TRUE(h->helicopterData.rotorSound->enabled());

    Play(eng::InputScript().At(0).KeyDown(eng::Key::Space));
    // Early enough that the craft is still low. With the further 1.7 seconds below, the climb
    // lasts two seconds in all.
    RunSeconds(0.3f);
    eng::GameObject* wash = h->rotorWash();
    ASSERT_TRUE(wash);
    // Asks the particle system anew at each call, because emission changes as the craft gains
    // height.
    auto dusting = [&] { return wash->GetComponent<eng::ParticleSystem>()->emissionEnabled(); };
    EXPECT_TRUE(dusting()) << "just off the ground the downdraught raises dust";
    EXPECT_NEAR(wash->transform().position().y, 0, 0.01f) << "on the ground below";
    RunSeconds(1.7f);
    EXPECT_FALSE(dusting()) << "high up it does not";
    float climb = Velocity(*h).y;
    // Thrust and drag balance where 1.4 * (50 - v) equals 0.95 * v, at 70 / 2.35, or about 29.8.
    // After two seconds the speed lies just under that.
    EXPECT_GT(climb, 25) << "the climb nears its balance of thrust and drag";
    EXPECT_LT(climb, 31);
    Play(eng::InputScript().At(0).KeyUp(eng::Key::Space));
    // Drag takes the speed down by a factor of e about every second, so roughly 30 falls to a few
    // hundredths in eight seconds. A much shorter wait would leave a climb above the limit of 0.1.
    RunSeconds(8);
    EXPECT_LT(std::abs(Velocity(*h).y), 0.1f) << "released, drag stops the climb";
    float hover = Height(*h);
    EXPECT_GT(hover, 40);
    RunSeconds(2);
    // Gravity is off for the flown craft, so once the climb has died out nothing is left to move
    // it up or down.
    EXPECT_NEAR(Height(*h), hover, 0.05f) << "with no input it holds its height";

    Play(eng::InputScript().At(0).KeyDown(eng::Key::LeftControl));
    RunSeconds(1);
    EXPECT_LT(Velocity(*h).y, -15);
    EXPECT_LT(Height(*h), hover - 8);
}

TEST_F(HelicopterTest, ForwardFlightCruisesBelowTheTargetSpeedTiltedAndYawsOnTheLookAxis) {
    Helicopter* h = Board();
    ASSERT_TRUE(h);
    // One second of climb clears the ground first. Forward flight starts at frame 60, which leaves
    // four of the five seconds for the speed to settle.
    Play(eng::InputScript().At(0).KeyDown(eng::Key::Space).At(60).KeyUp(eng::Key::Space).KeyDown(eng::Key::W));
    RunSeconds(5);
    float v = eng::Vec3::Dot(Velocity(*h), h->transform().forward());
    // Solves 1.4 * (50 - v) = 0.9 * v, which gives 70 / 2.3, or about 30.4.
    float cruise = 1.4f * 50 / (1.4f + 0.9f);
    EXPECT_NEAR(v, cruise, 1) << "thrust and drag balance below the target speed";
    // The pitch is read from the body, the child that tilts. The root stays level, as the last two
    // checks of this test confirm.
    float pitch = h->helicopterData.body->transform().localEulerAngles().x;
    // At half a degree per unit of speed, 30.4 gives about 15.2 degrees, well inside the limit of
    // 25.
    EXPECT_NEAR(pitch, cruise / 50 * 25, 1) << "the nose dips with speed";

    float yaw = h->transform().eulerAngles().y;
    // The look axis is set for ten frames and then put back to zero, since a script value stays
    // until it is changed.
    Play(eng::InputScript().At(0).KeyUp(eng::Key::W).SetAxis("Mouse X", 1).At(10).SetAxis("Mouse X", 0));
    RunSeconds(1);
    // DeltaAngle gives the short way round, so a heading that passes 360 does not spoil the
    // difference.
    float turned = eng::math::DeltaAngle(yaw, h->transform().eulerAngles().y);
    EXPECT_GT(turned, 20);
    EXPECT_NEAR(h->transform().eulerAngles().x, 0, 0.01f) << "it stays level";
    EXPECT_NEAR(h->transform().eulerAngles().z, 0, 0.01f);
}

TEST_F(HelicopterTest, TheTwinGunsFireInTurnFromTheSecondAtTheCameraCentre) {
    Helicopter* h = Board();
    ASSERT_TRUE(h);
    HelicopterData& data = h->helicopterData;
    int before = Shots();
    Play(eng::InputScript().At(0).MouseDown(eng::MouseButton::Left));
    engine->RunFrames(1);
    EXPECT_EQ(Shots(), before + 1) << "the first press fires at once";
    EXPECT_TRUE(Flashing(data.muzzleFlash2));
    EXPECT_FALSE(Flashing(data.muzzleFlash1));
    // Slightly more than one firing interval, by a little over a frame, so the second shot has
    // come but a third has not.
    RunSeconds(data.rof + 0.02f);
    EXPECT_EQ(Shots(), before + 2);
    EXPECT_TRUE(Flashing(data.muzzleFlash1));

    // Both muzzles converge on the point the camera centre looks at, beyond the craft.
    auto* user = dynamic_cast<HelicopterUserController*>(h->controller.Get());
    ASSERT_TRUE(user);
    eng::GameObject* camera = CameraManager::state().activeCamera.Get();
    eng::Vec3 aim = user->AimPoint();
    eng::Vec3 from = camera->transform().position();
    // The aim point must lie clearly beyond the craft as seen from the camera. If the view ray
    // stopped on the helicopter itself, the guns would be turned onto their own hull.
    EXPECT_GT((aim - from).Length(), (h->transform().position() - from).Length() + 3);
    for (const auto& flash : {data.muzzleFlash1, data.muzzleFlash2}) {
        eng::Vec3 toAim = (aim - flash->transform().position()).Normalized();
        // Allows about 2.6 degrees between a muzzle's direction and the line to the aim point.
        EXPECT_GT(eng::Vec3::Dot(flash->transform().forward(), toAim), 0.999f);
    }
    Play(eng::InputScript().At(0).MouseUp(eng::MouseButton::Left));
    engine->RunFrames(2);
    // The firing timer is back at zero after the release, not left part-way through an interval.
    EXPECT_FLOAT_EQ(data.currentRof, 0) << "released, the next press fires at once";
}

TEST_F(HelicopterTest, LeftInTheAirItDropsWithTheRotorStoppedAndHeLandsBeside) {
    Helicopter* h = Board();
    ASSERT_TRUE(h);
    // Space is down for 90 of the 120 frames that follow, so he leaves while the craft is still
    // drifting upward.
    Play(eng::InputScript().At(0).KeyDown(eng::Key::Space).At(90).KeyUp(eng::Key::Space));
    RunSeconds(2);
    ASSERT_GT(Height(*h), 30);
    Play(eng::InputScript().At(0).Tap(eng::Key::E));
    engine->RunFrames(2);
    EXPECT_FALSE(h->vehicleInUseData.inUse);
    EXPECT_EQ(h->controller->type, "Empty");
    EXPECT_TRUE(brakk->gameObject().activeSelf());
    EXPECT_TRUE(h->helicopterData.rigidBody->useGravity);
    // With the constraints cleared and gravity back on, the abandoned craft is free to fall and
    // tumble.
    EXPECT_EQ(h->helicopterData.rigidBody->constraints, eng::RigidbodyConstraints::None);
    EXPECT_FLOAT_EQ(h->helicopterData.rotorSpeed, 0);
    EXPECT_FALSE(h->helicopterData.rotorSound->enabled());
    ASSERT_TRUE(engine->RunUntil([&] { return Height(*h) < 2; }, 60 * 15)) << "it comes down";
    // Coming down from this height must not by itself destroy the craft.
    EXPECT_FALSE(h->vehicleData.destroyed);
}

TEST_F(HelicopterTest, TheEdgeOfTheGroundHoldsAFlyingPlayerIn) {
    Helicopter* h = Board({185, 0, 0});
    ASSERT_TRUE(h);
    h->transform().SetEulerAngles({0, 90, 0});
    // The controller keeps a heading of its own, so it is set along with the transform. Both then
    // point at +x, towards the nearest edge.
    dynamic_cast<HelicopterUserController*>(h->controller.Get())->heading = 90;
    Play(eng::InputScript().At(0).KeyDown(eng::Key::Space).At(30).KeyUp(eng::Key::Space).KeyDown(eng::Key::W));
    // About three and a half seconds of forward flight would cover some 90 units, far more than
    // the 15 between the start and the edge, so staying inside shows that the craft was held.
    RunSeconds(4);
    EXPECT_LT(h->transform().position().x, 201) << "the ground ends at 200";
    EXPECT_GT(h->transform().position().x, 190);
    // The forward key is still down here, so a low speed comes from the edge and not from released
    // input.
    EXPECT_LT(std::abs(Velocity(*h).x), 5);
}

TEST_F(HelicopterTest, ANobodysHelicopterFallingOffTheWorldIsDestroyed) {
    // At x 300 there is no ground below, because it ends at 200, so the craft falls with nothing
    // to land on.
    Helicopter* h = MakeHelicopter(VehicleManager::CONTROLLER::Empty, {300, 10, 0});
    ASSERT_TRUE(h);
    int before = static_cast<int>(VehicleManager::state().vehicles.size());
    ASSERT_TRUE(engine->RunUntil([&] { return h->vehicleData.destroyed; }, 60 * 20));
    // Destruction also takes the craft off the manager's list, and exactly one entry may go.
    EXPECT_EQ(static_cast<int>(VehicleManager::state().vehicles.size()), before - 1);
}

TEST_F(HelicopterTest, AComputerHelicopterLiftsOffFiresTwoVolleysAndMovesAlongItsCross) {
    Brakk* target = MakeBrakk({30, 0.05f, 30});
    target->characterData.godMode = true;
    Helicopter* h = MakeHelicopter(VehicleManager::CONTROLLER::AI);
    ASSERT_TRUE(h);
    auto* ai = dynamic_cast<HelicopterAIController*>(h->controller.Get());
    ASSERT_TRUE(ai);
    EXPECT_EQ(ai->state, HelicopterAIController::State::LIFTOFF);
    float ground = Height(*h);
    ASSERT_TRUE(engine->RunUntil([&] { return ai->state != HelicopterAIController::State::LIFTOFF; }, 60 * 12));
    // The computer climbs to a fixed height above where it started, not to an absolute altitude.
    EXPECT_NEAR(Height(*h), ground + 25, 0.01f);
    eng::Vec3 p = h->transform().position();
    // The order is the contract: centre, east, north, west, south. The array index is what
    // currentPosition holds later.
    const eng::Vec3 cross[] = {p, p + eng::Vec3{25, 0, 0}, p + eng::Vec3{0, 0, 25}, p + eng::Vec3{-25, 0, 0},
                               p + eng::Vec3{0, 0, -25}};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR((ai->movingPositions[i] - cross[i]).Length(), 0, 1e-3f) << i;

    int before = Shots();
    ASSERT_TRUE(engine->RunUntil([&] { return ai->state == HelicopterAIController::State::COOLDOWN; }, 60 * 10));
    // A volley is five rounds from both guns at once, so the counter rises by ten. The second
    // volley makes it twenty.
    EXPECT_EQ(Shots(), before + 10) << "a volley of five paired shots";
    ASSERT_TRUE(engine->RunUntil([&] { return ai->state == HelicopterAIController::State::MOVING; }, 60 * 15));
    EXPECT_EQ(Shots(), before + 20) << "two volleys, then it moves";
    // Waits for arrival, which is accepted within about one unit of the way point, hence the
    // tolerance of 1.01 below.
    ASSERT_TRUE(engine->RunUntil([&] { return ai->state != HelicopterAIController::State::MOVING; }, 60 * 4));
    EXPECT_EQ(ai->currentPosition, 1);
    EXPECT_NEAR((h->transform().position() - cross[1]).Length(), 0, 1.01f) << "25 east of its hover point";
    // The shot count starts over at the new position, so the next volleys are counted afresh.
    EXPECT_EQ(ai->fired, 0);
    eng::Vec3 toTarget = target->transform().position() - h->transform().position();
    // With x first and z second, atan2 gives a compass-like bearing: 0 along +z and 90 along +x,
    // matching the yaw angle.
    float bearing = std::atan2(toTarget.x, toTarget.z) * eng::math::kRad2Deg;
    EXPECT_NEAR(eng::math::DeltaAngle(h->helicopterData.body->transform().eulerAngles().y, bearing), 0, 15)
        << "it faces the target";
}

TEST_F(HelicopterTest, ABlockedWayPointIsPassedOverForTheNext) {
    Brakk* target = MakeBrakk({30, 0.05f, 30});
    target->characterData.godMode = true;
    Helicopter* h = MakeHelicopter(VehicleManager::CONTROLLER::AI);
    ASSERT_TRUE(h);
    auto* ai = dynamic_cast<HelicopterAIController*>(h->controller.Get());
    ASSERT_TRUE(engine->RunUntil([&] { return ai->state != HelicopterAIController::State::LIFTOFF; }, 60 * 12));
    // A wall across the way east.
    auto* wall = eng::GameObject::Create("Wall");
    wall->SetLayer(eng::layer::Buildings);
    // The wall stands about halfway to the eastern point at 25. It reaches 4 to either side, so
    // the way north stays open.
    wall->transform().SetPosition(h->transform().position() + eng::Vec3{12, 0, 0});
    wall->AddComponent<eng::BoxCollider>()->size = {1, 20, 8};
    // Noted beforehand as index 2, the point after the blocked one.
    eng::Vec3 north = ai->movingPositions[2];
    // The longer limit leaves time for both volleys before the craft moves.
    ASSERT_TRUE(engine->RunUntil([&] { return ai->state == HelicopterAIController::State::MOVING; }, 60 * 25));
    ASSERT_TRUE(engine->RunUntil([&] { return ai->state != HelicopterAIController::State::MOVING; }, 60 * 4));
    // Index 1 was skipped without a flight there, and the next index became the current one.
    EXPECT_EQ(ai->currentPosition, 2);
    EXPECT_NEAR((h->transform().position() - north).Length(), 0, 1.01f);
}

// Removes one required part from a fresh prefab copy per case, then has the manager adopt the copy
// with the computer as its pilot.
TEST_F(HelicopterTest, AnAircraftMissingARotorGunOrLauncherLogsOneLineAndNoComputerFliesIt) {
    struct Case {
        const char* key;
        const char* part;
    } cases[] = {{"Helicopter", "Helicopter/HelicopterTailRotor"},
                 {"Helicopter", "Helicopter/HelicopterGuns/HelicopterMuzzleFlash2"},
                 {"Apache", "Apache/ApacheMainRotor"},
                 {"Apache", "Apache/ApacheMissilePods/ApacheMuzzleFlash3"},
                 {"F22", "F22/F22Missiles/F22MuzzleFlash4"}};
    for (const Case& c : cases) {
        eng::GameObject* copy = Loader::LoadGameObject(std::string("Vehicles/") + c.key + "_Prefab");
        ASSERT_TRUE(copy);
        eng::Transform* part = copy->transform().Find(c.part);
        ASSERT_TRUE(part) << c.part;
        // The part has to be gone at once, because the copy is adopted below without a frame in
        // between.
        copy->world().DestroyImmediate(&part->gameObject());
        copy->SetName(std::string(c.key) + "_Prefab");
        auto* parent = eng::GameObject::Create("Units");
        copy->transform().SetParent(&parent->transform());
        // Capturing starts after the copy is prepared, so the count covers just what adopting it
        // writes.
        eng::LogCapture log;
        VehicleManager::AddVehiclesFromChildren(*parent, VehicleManager::CONTROLLER::AI);
        std::string name = c.part;
        // The text after the last slash is the part's own name, for example HelicopterTailRotor,
        // and the log line must mention it.
        EXPECT_EQ(log.Count(name.substr(name.rfind('/') + 1)), 1) << c.part;
        // Together with the check before, this means the single line written is the one naming the
        // part.
        EXPECT_EQ(log.lines().size(), 1u) << c.part;
        auto* v = copy->GetComponent<Vehicle>();
        ASSERT_TRUE(v);
        EXPECT_FALSE(v->usable()) << c.part;
        // The computer was asked for, yet the craft keeps the Empty controller because it is not
        // usable.
        EXPECT_EQ(v->controller->type, "Empty") << c.part;
        // Destroying the parent takes the copy with it, and the frame after it separates this case
        // from the next.
        parent->world().Destroy(parent);
        engine->RunFrames(1);
    }
}

}  // namespace
}  // namespace brakk::test

// The car's handling on flat ground and slopes: the hover rays holding the body at its rest
// height, thrust up to the top speed, turning only when rolling, grip against drift, the brake's
// steering lock on "PC", freezing when left, righting after a roll, and the skid marks' ring.
#include <gtest/gtest.h>

#include <cmath>

#include "core/data/Data.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/MeshFilter.h"
#include "vehicles/CarSound.h"
#include "vehicles/VehicleData.h"
#include "vehicles/Skidmarks.h"
#include "vehicles/VehicleFixture.h"

namespace brakk::test {
namespace {

// Where the hover rays hold the root above the ground when the car stands: each of n springs
// carries its share of the weight.
float RestHeight(const Car& car) {
    float n = static_cast<float>(car.wheelList.size());
    // At rest the springs together cancel gravity: n * strength * compression = g. Mass does not
    // appear, so strength acts as an acceleration per metre. Gravity's y is negative, hence the
    // minus sign. With g = 10, four wheels and a strength of 25, the compression is 10 / 100 =
    // 0.1.
    float compression = -eng::Physics::gravity().y / (n * car.carData.strength);
    // The first wheel's radius stands for all of them, and front() needs at least one entry.
    // Carrying on with a hoverOffset of 1 and a radius of 0.3, the root rests at 1 - 0.1 - 0.3 =
    // 0.6.
    return car.carData.hoverOffset - compression - car.wheelRadiusList.front();
}

TEST_F(VehicleTest, TheHoverRaysHoldTheBodyAtRestHeightOnFlatGroundAndOnASlope) {
    Car* flat = MakeDrivenCar("TrafficTaxi", {0, 0.5f, 0});
    ASSERT_TRUE(flat);
    ASSERT_EQ(flat->wheelList.size(), 4u);
    // The car is dropped from half a metre, so it needs time to stop bouncing before height and
    // speed are compared.
    RunSeconds(3);
    EXPECT_NEAR(flat->transform().position().y, RestHeight(*flat), 0.01f);
    EXPECT_LT(flat->rigidBody->velocity().Length(), 0.05f);
    EXPECT_TRUE(flat->hovering);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(flat->wheelOnGroundArray[i]);
        // The road is at y = 0, so a wheel whose centre is one radius up just touches it.
        EXPECT_NEAR(flat->wheelList[i]->transform().position().y, flat->wheelRadiusList[i], 0.01f)
            << "each wheel stands on the road";
    }

    // A 12 degree ramp to the side of the flat.
    auto* ramp = eng::GameObject::Create("Ramp");
    ramp->transform().SetPositionAndRotation({40, 0, 0}, eng::Quat::Euler(12, 0, 0));
    ramp->AddComponent<eng::BoxCollider>()->size = {20, 1, 60};
    // The ramp is tilted about the x axis and falls away along z. A heading of 90 degrees sets the
    // car across it, so downhill is sideways for the car and SidewaysSpeed below measures how fast
    // it slips down.
    Car* sloped = MakeDrivenCar("TrafficTaxi", {40, 1.5f, 0}, 90);
    RunSeconds(1.5f);
    eng::Vec3 normal = ramp->transform().up();
    // The box is 1 thick and positioned by its centre, so its upper face lies half a unit along
    // the normal.
    eng::Vec3 surfacePoint = ramp->transform().position() + normal * 0.5f;
    // Projecting onto the normal gives the distance from the ramp's plane wherever the car has
    // slid to along it, which a plain difference in y would not.
    float above = eng::Vec3::Dot(sloped->transform().position() - surfacePoint, normal);
    EXPECT_NEAR(above, RestHeight(*sloped), 0.02f) << "the same height along the slope's normal";
    EXPECT_GT(eng::Vec3::Dot(sloped->transform().up(), normal), 0.999f) << "lying on the slope";
    EXPECT_LT(std::abs(SidewaysSpeed(*sloped)), 0.6f) << "grip holds it across the slope";
}

TEST_F(VehicleTest, FullThrottleReachesTopSpeedInAFewSecondsAndBrakingStopsItHard) {
    Car* car = MakeDrivenCar("TrafficTaxi");
    ASSERT_TRUE(car);
    // The car settles on its springs before the throttle opens, so the timing starts from a
    // standing car.
    RunSeconds(1);
    Input(*car).verAxis = 1;
    RunSeconds(2);
    float afterTwo = ForwardSpeed(*car);
    RunSeconds(4);
    float top = car->carData.maxSpeed;
    EXPECT_GT(afterTwo, 0.5f * top);
    EXPECT_GT(ForwardSpeed(*car), 0.9f * top);
    EXPECT_LT(ForwardSpeed(*car), top);
    Input(*car).verAxis = -1;
    float braking = 0;
    // The ten second limit ends the loop even if the car never slows down. Time is counted in
    // steps of 0.1 s, so the result is no finer than that.
    while (ForwardSpeed(*car) > 1 && braking < 10) {
        RunSeconds(0.1f);
        braking += 0.1f;
    }
    EXPECT_LT(braking, 3.5f) << "from near the top speed to walking pace";
    // The axis is still at -1, so after stopping the car goes on into reverse, and this gives it
    // time to reach a steady backward speed.
    RunSeconds(8);
    // Reverse thrust dies at half the top speed backwards; rolling drag holds it below that.
    EXPECT_LT(ForwardSpeed(*car), 0.25f * car->carData.maxSpeedInverse);
    // Both limits are negative. With a top speed of 40, maxSpeedInverse is -20, and the car must
    // end up between -20 and -5.
    EXPECT_GT(ForwardSpeed(*car), car->carData.maxSpeedInverse);
    EXPECT_FLOAT_EQ(car->carData.maxSpeedInverse, -0.5f * top);
}

TEST_F(VehicleTest, SteeringTurnsARollingCarButNotAStandingOne) {
    Car* car = MakeDrivenCar("TrafficTaxi");
    ASSERT_TRUE(car);
    RunSeconds(1);
    Input(*car).horAxis = 1;
    // The axis and its flag are separate inputs, and nothing here derives one from the other; this
    // test sets and clears them together.
    Input(*car).horAxisAsBool = true;
    RunSeconds(1);
    EXPECT_NEAR(car->transform().eulerAngles().y, 0, 0.5f) << "no turning on the spot";
    EXPECT_NEAR(car->vehicleWheelTurn, 1, 1e-4f) << "though the wheels turn to full lock";
    // vehicleWheelTurn is a fraction of full lock, so at 1 the wheel's local yaw equals
    // maxWheelTurn itself.
    EXPECT_NEAR(car->wheelList[0]->transform().localEulerAngles().y, car->carData.maxWheelTurn, 0.5f);

    Input(*car).horAxis = 0;
    Input(*car).horAxisAsBool = false;
    engine->RunFrames(1);
    EXPECT_NEAR(car->vehicleWheelTurn, 0.9f, 1e-4f) << "let go, the wheels come back a tenth a frame";
    Input(*car).verAxis = 1;
    RunSeconds(3);
    // The throttle is eased but kept open, so the car is still rolling fast while it turns; a
    // standing car would not turn at all, as shown above.
    Input(*car).verAxis = 0.6f;
    Input(*car).horAxis = 1;
    Input(*car).horAxisAsBool = true;
    float yawRate = 0;
    for (int i = 0; i < 60; ++i) {
        engine->RunFrames(1);
        // Each frame overwrites the last value, so the limits below judge the yaw rate after a
        // full second of lock and not the build-up to it.
        yawRate = car->rigidBody->angularVelocity().y;
    }
    EXPECT_GT(yawRate, 0.5f) << "a right turn at speed";
    EXPECT_LT(yawRate, 1.05f) << "no faster than a radian a second at full lock";
    EXPECT_GT(car->transform().up().y, 0.95f) << "and it stays on its wheels";
}

TEST_F(VehicleTest, DriftLetsTheCarSlideWhereGripHoldsItsLine) {
    struct Case {
        bool drift;
        float slipLeftAfterHalfASecond;
    };
    float slips[2];
    // The index serves three purposes: it picks the result slot, spaces the cars 30 m apart, and
    // switches drift on for the second car only.
    for (int k = 0; k < 2; ++k) {
        Car* car = MakeDrivenCar("TrafficTaxi", {k * 30.0f, 0, 0});
        RunSeconds(1);
        Input(*car).drift = k == 1;
        // Setting the velocity directly gives both cars the same slide of 8 sideways at 20
        // forward, so the remaining sideways speed differs through grip alone. Half a second later
        // the first must be under 0.3 and the second still over 3.
        car->rigidBody->SetVelocity(car->transform().forward() * 20 + car->transform().right() * 8);
        RunSeconds(0.5f);
        slips[k] = std::abs(SidewaysSpeed(*car));
    }
    EXPECT_LT(slips[0], 0.3f) << "grip kills the slide";
    EXPECT_GT(slips[1], 3.0f) << "drift keeps most of it";

    // Let go of drift: the grip climbs back a tenth a step.
    Car* car = MakeDrivenCar("TrafficTaxi", {80, 0, 0});
    RunSeconds(0.5f);
    Input(*car).drift = true;
    RunSeconds(0.1f);
    // The value expected while drift is held is one tenth above driftGrip, not driftGrip itself.
    EXPECT_NEAR(car->vehicleAdjGrip, car->carData.driftGrip + 0.1f, 1e-4f);
    Input(*car).drift = false;
    RunSeconds(0.5f);
    // Half a second after release the car still counts as slipping. Only the later check, two
    // seconds further on, expects the full grip back.
    EXPECT_TRUE(car->vehicleSlip);
    RunSeconds(2);
    EXPECT_FALSE(car->vehicleSlip);
    EXPECT_FLOAT_EQ(car->vehicleAdjGrip, car->carData.grip);
}

TEST_F(VehicleTest, OnPCBrakingAgainstTheMotionLocksTheSteering) {
    struct Case {
        const char* platform;
        float throttle;
        // The cases differ in one respect each from the first: the second has throttle that agrees
        // with the forward motion, and the third another platform. Only the combination of "PC"
        // and braking keeps the car straight.
        bool turns;
    } cases[] = {{"PC", -1, false}, {"PC", 0.5f, true}, {"Android", -1, true}};
    int n = 0;
    for (const Case& k : cases) {
        // The platform is set before the car is created, so it is in place whether it is read at
        // creation or while driving.
        Data::state().platform = k.platform;
        Car* car = MakeDrivenCar("TrafficTaxi", {n++ * 30.0f, 0, 0});
        RunSeconds(0.5f);
        car->rigidBody->SetVelocity(car->transform().forward() * 15);
        Input(*car).verAxis = k.throttle;
        Input(*car).horAxis = 1;
        RunSeconds(0.3f);
        // Euler angles run from 0 to 360, so a slight drift to the left reads as something like
        // 359.5. That passes the lower limit, and the upper limit of 90 keeps it from counting as
        // a right turn.
        EXPECT_EQ(car->transform().eulerAngles().y > 2 && car->transform().eulerAngles().y < 90, k.turns)
            << k.platform << " " << k.throttle << ": " << car->transform().eulerAngles().y;
    }
}

TEST_F(VehicleTest, AParkedCarIsFrozenUntilEnteredAndFreezesAgainOnceStillAfterLeaving) {
    // The car is placed 2 m up with nothing under it, so if it were not frozen it would have
    // fallen by the time its height is checked.
    Car* car = MakeCar("TrafficTaxi", {0, 2, 0});
    ASSERT_TRUE(car);
    RunSeconds(1);
    EXPECT_TRUE(car->frozen);
    EXPECT_TRUE(car->rigidBody->isKinematic);
    EXPECT_NEAR(car->transform().position().y, 2, 1e-4f) << "a parked car stays where it was put";

    auto* someone = eng::GameObject::Create("Someone");
    // Entering with the Empty controller releases the car without a driver's controller, which
    // leaves the input to the test.
    car->EnterVehicle(VehicleManager::CONTROLLER::Empty, *someone);
    EXPECT_FALSE(car->frozen);
    EXPECT_FALSE(car->rigidBody->isKinematic);
    Input(*car).verAxis = 1;
    RunSeconds(2);
    Input(*car).verAxis = 0;
    car->ExitVehicle();
    engine->RunFrames(2);
    EXPECT_FALSE(car->frozen) << "it rolls on after he gets out";
    EXPECT_GT(ForwardSpeed(*car), 5);
    // Freezing depends on the car coming to rest by itself, so the wait is a generous 30 seconds
    // and ends as soon as it happens.
    ASSERT_TRUE(engine->RunUntil([&] { return car->frozen; }, 60 * 30));
    EXPECT_TRUE(car->rigidBody->isKinematic);
    EXPECT_LT(ForwardSpeed(*car), 0.1f + 1e-3f);
}

TEST_F(VehicleTest, ACarOnItsRoofIsSetBackOnItsWheelsAfterTwoSeconds) {
    // The last two arguments are the heading, 40 degrees, and the roll, 180 degrees, which puts
    // the car on its roof. The heading is checked again after the righting.
    Car* car = MakeDrivenCar("TrafficTaxi", {0, 1.2f, 0}, 40, 180);
    ASSERT_TRUE(car);
    // The checks bracket the two second delay: at 1.5 s the car must still be upside down, and at
    // 3.5 s it must be upright.
    RunSeconds(1.5f);
    EXPECT_LT(car->transform().up().y, -0.9f) << "still on its roof";
    EXPECT_FALSE(car->hovering);
    RunSeconds(2);
    EXPECT_GT(car->transform().up().y, 0.99f);
    EXPECT_NEAR(car->transform().eulerAngles().y, 40, 1) << "facing where its nose pointed";
    // Righting alone does not put the car at rest height; it needs this time to settle on its
    // hover rays.
    RunSeconds(2);
    EXPECT_TRUE(car->hovering);
    EXPECT_NEAR(car->transform().position().y, RestHeight(*car), 0.02f);
}

TEST_F(VehicleTest, SkidMarksFormStripsInARingThatOverwritesItsOldestSections) {
    auto* object = eng::GameObject::Create("Skidmark");
    object->AddComponent<eng::MeshFilter>();
    auto* marks = object->AddComponent<Skidmarks>();
    // The small ring is set before Awake is called by hand, and it lets ten sections overrun it in
    // the second half of the test.
    marks->maxMarks = 8;
    marks->Awake();
    int last = -1;
    // Each call returns the new section's index, which goes back in as the predecessor of the
    // next; passing -1 starts a strip.
    for (int i = 0; i < 3; ++i) last = marks->AddSkidMark({0, 0, i * 1.0f}, {0, 1, 0}, 0.5f, last);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(marks->AddSkidMark({0, 0, 3}, {0, 1, 0}, -0.1f, last), -1) << "a negative intensity ends the strip";
    // A segment joins two sections, so three sections make two. The call with negative intensity
    // adds none.
    EXPECT_EQ(marks->segmentCount(), 2);
    const markSection& s = marks->skidmarks[2];
    EXPECT_NEAR((s.posl - s.posr).Length(), marks->markWidth, 1e-5f);
    EXPECT_NEAR(s.pos.y, marks->groundOffset, 1e-6f);
    EXPECT_NEAR(marks->skidmarks[0].posl.x, s.posl.x, 1e-5f) << "the strip's first section takes its successor's edges";
    engine->RunFrames(1);
    // Each segment is a quad with four vertices of its own, so two segments give 8. The mesh is
    // read after a frame, not straight after the sections are added.
    EXPECT_EQ(object->GetComponent<eng::MeshFilter>()->mesh().vertices().size(), 8u);

    // A second strip of ten: the ring keeps the newest eight sections, the first strip is gone.
    last = -1;
    for (int i = 0; i < 10; ++i) last = marks->AddSkidMark({5, 0, i * 1.0f}, {0, 1, 0}, 2, last);
    // The modulo finds the slot even when the index has run past the ring's length; an index of 12
    // would be slot 4.
    EXPECT_EQ(marks->skidmarks[static_cast<size_t>(last % 8)].intensity, 1) << "clamped";
    // Eight surviving sections have seven joins between them, and the expected count is one lower
    // still. Six segments of four vertices give the 24 checked below, so a change to how segments
    // are counted at the old end of the ring shows up in both numbers.
    EXPECT_EQ(marks->segmentCount(), 6);
    engine->RunFrames(1);
    EXPECT_EQ(object->GetComponent<eng::MeshFilter>()->mesh().vertices().size(), 24u);
}

TEST_F(VehicleTest, DriftingWhileDrivenLaysSkidMarksAndSmokeUnderEveryWheel) {
    Car* car = MakeDrivenCar("TrafficSportsCar");
    ASSERT_TRUE(car);
    Input(*car).verAxis = 1;
    RunSeconds(2);
    // Two seconds of full throttle without drift come first, to show that speed alone raises no
    // smoke.
    for (auto& smoke : car->pDriftSmokeObject) EXPECT_FALSE(smoke->activeSelf());
    Input(*car).drift = true;
    Input(*car).horAxis = 1;
    RunSeconds(1);
    for (auto& smoke : car->pDriftSmokeObject) EXPECT_TRUE(smoke->activeSelf());
    ASSERT_EQ(car->pSkidMarkScript.size(), 4u);
    // More than 30 segments in one second of 60 frames means that each wheel adds a section on at
    // least about every second frame.
    for (auto& marks : car->pSkidMarkScript) EXPECT_GT(marks->segmentCount(), 30);
    Input(*car).drift = false;
    engine->RunFrames(2);
    // An index of -1 is what AddSkidMark returns for an ended strip, so the next drift starts a
    // new one instead of joining up with the old.
    for (int index : car->pSkidMarkLastIndex) EXPECT_EQ(index, -1) << "the strips end";
}

}  // namespace
}  // namespace brakk::test

namespace brakk::test {
namespace {

TEST_F(VehicleTest, TheDriversCarPlaysEngineIdleAndSkidAndShiftsThroughFiveGears) {
    Brakk* brakk = MakeBrakk({-4, 0.05f, 0});
    Car* car = MakeCar("TrafficTaxi");
    ASSERT_TRUE(car);
    car->EnterVehicle(VehicleManager::CONTROLLER::User, brakk->gameObject());
    CarSound* sound = car->carData.sound.Get();
    ASSERT_TRUE(sound);
    ASSERT_TRUE(sound->idleSound && sound->drivingSound && sound->driftSound);
    EXPECT_EQ(sound->idleSound->clip()->name(), "CarStationair_SFX");
    EXPECT_EQ(sound->drivingSound->clip()->name(), "CarDriving_SFX");
    EXPECT_EQ(sound->driftSound->clip()->name(), "Brake_SFX");
    for (eng::AudioSource* s : {sound->idleSound.Get(), sound->drivingSound.Get(), sound->driftSound.Get()}) {
        EXPECT_TRUE(s->isPlaying());
        EXPECT_TRUE(s->loop) << "engine sounds loop while he drives";
    }

    // One call of ShiftGear: the share of top speed, whether the throttle key is down, and the
    // gear before and after.
    struct Step {
        float perc;
        bool throttle;
        float gearBefore;
        float gearAfter;
    } steps[] = {
        {0.1f, true, 1, 1},   {0.25f, true, 1, 2}, {0.25f, false, 2, 2}, {0.5f, true, 2, 3},
        {0.35f, false, 3, 2},  // down one gear a frame, not two
        {0.05f, false, 2, 1}, {0.05f, false, 1, 1}, {1.2f, true, 5, 5},
    };
    for (const Step& s : steps) {
        Play(s.throttle ? eng::InputScript().At(0).KeyDown(eng::Key::W) : eng::InputScript().At(0).KeyUp(eng::Key::W));
        // The frame makes the key state take effect. The fields are written after it, because the
        // car's own update during the frame could change them, and then ShiftGear is called
        // directly.
        engine->RunFrames(1);
        sound->currentGear = s.gearBefore;
        car->carData.currentSpeedPerc = s.perc;
        // This is the share of top speed at which the gear ends. With a top gear of 5, gear 1 ends
        // at 0.2 and gear 2 at 0.4, so 0.25 under throttle shifts from 1 to 2, and 0.35 without it
        // drops from 3 to 2.
        sound->gearSwitch = sound->currentGear / CarSound::kTopGear;
        sound->ShiftGear();
        EXPECT_EQ(sound->currentGear, s.gearAfter) << s.perc << " in " << s.gearBefore;
    }

    car->ExitVehicle();
    engine->RunFrames(1);
    EXPECT_FALSE(car->carData.sound) << "the sound goes with the driver";
    EXPECT_TRUE(car->gameObject().GetComponents<eng::AudioSource>().empty());
}

}  // namespace
}  // namespace brakk::test

namespace brakk::test {
namespace {

TEST_F(VehicleTest, EveryShippedCarStandsOnItsWheelsPullsAwayAndCornersWithoutRolling) {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : VehicleRecords.Dictionary())
        if (VehicleRecords.Get(key).type == VehicleManager::TYPES::Car) keys.push_back(key);
    // The count is a lower limit, so further car records join the test without a change here.
    ASSERT_GE(keys.size(), 18u) << "the twelve traffic cars and the six car-type units";
    std::vector<Car*> cars;
    for (size_t i = 0; i < keys.size(); ++i) {
        // Lays the cars out in rows of six, 60 m apart, with 80 m between rows. The division i / 6
        // is done on integers before the conversion: car 7 gets x = 1 * 60 - 150 = -90 and z = 1 *
        // 80 - 150 = -70.
        Car* car = MakeDrivenCar(keys[i], {float(i % 6) * 60 - 150, 0.3f, float(i / 6) * 80 - 150});
        ASSERT_TRUE(car) << keys[i];
        EXPECT_TRUE(car->usable()) << keys[i];
        EXPECT_GE(car->wheelList.size(), 4u) << keys[i];
        cars.push_back(car);
    }
    RunSeconds(2);
    for (size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_TRUE(cars[i]->hovering);
        EXPECT_NEAR(cars[i]->transform().position().y, RestHeight(*cars[i]), 0.03f);
        EXPECT_GT(cars[i]->transform().up().y, 0.999f);
        // All the cars drive at the same time. Each loop checks the phase just finished and sets
        // the input for the next, so the run after it covers them all at once.
        Input(*cars[i]).verAxis = 1;
    }
    RunSeconds(4);
    for (size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_GT(ForwardSpeed(*cars[i]), 0.6f * cars[i]->carData.maxSpeed) << "in four seconds";
        Input(*cars[i]).verAxis = 0.5f;
        Input(*cars[i]).horAxis = 1;
        Input(*cars[i]).horAxisAsBool = true;
    }
    RunSeconds(3);
    for (size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_GT(cars[i]->rigidBody->angularVelocity().y, 0.4f) << "turning";
        EXPECT_GT(cars[i]->transform().up().y, 0.9f) << "on its wheels";
        EXPECT_TRUE(cars[i]->hovering);
    }
}

}  // namespace
}  // namespace brakk::test

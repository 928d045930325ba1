// Brakk in the shipped city from "StartUp", played with scripted keys: he walks to the taxi
// parked ahead of him, gets in with "Use", drives it once round the block to the north-east
// (steered by the keys a driver would press, looking ahead along the lane) and gets out. The lap
// time is the handling figure to keep; the car never leaves the road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "camera/CameraData.h"
#include "characters/Brakk.h"
#include "engine/time/Time.h"
#include "flow/StartUpFixture.h"
#include "vehicles/Car.h"
#include "vehicles/VehicleManager.h"

namespace brakk::test {
namespace {

// The street grid: centre lines every 66 m, 14 m kerb to kerb.
constexpr float kStreetPitch = 66, kHalfStreet = 7;

bool OnTheRoad(const eng::Vec3& p) {
    auto nearLine = [](float v) { return std::abs(v - kStreetPitch * std::round(v / kStreetPitch)) < kHalfStreet; };
    return nearLine(p.x) || nearLine(p.z);
}

class CarScenarioTest : public StartUpTest {
protected:
    void SetUp() override {
        StartUpTest::SetUp();
        BootToGame();
        brakk = Scripts::state().brakk.Get();
        ASSERT_NE(brakk, nullptr);
    }

    // Holds exactly the keys given, pressing and releasing what changed.
    void Hold(std::initializer_list<eng::Key> keys) {
        eng::InputScript script;
        script.At(0);
        for (eng::Key k : {eng::Key::W, eng::Key::S, eng::Key::A, eng::Key::D}) {
            bool want = std::find(keys.begin(), keys.end(), k) != keys.end();
            bool has = std::find(held_.begin(), held_.end(), k) != held_.end();
            if (want && !has) script.KeyDown(k);
            if (!want && has) script.KeyUp(k);
        }
        held_.assign(keys.begin(), keys.end());
        Play(script);
    }

    Car* TaxiAhead() const {
        for (const auto& entry : VehicleManager::state().vehicles) {
            eng::GameObject* v = entry.Get();
            if (v && v->name() == "TrafficTaxi_Prefab" && (v->transform().position() - brakk->transform().position()).Length() < 40)
                return v->GetComponent<Car>();
        }
        return nullptr;
    }

    Brakk* brakk = nullptr;
    std::vector<eng::Key> held_;
};

TEST_F(CarScenarioTest, BrakkWalksToTheTaxiDrivesItRoundTheBlockAndGetsOut) {
    Car* taxi = TaxiAhead();
    ASSERT_TRUE(taxi) << "parked up the street from the spawn point";
    EXPECT_TRUE(taxi->frozen);
    eng::Vec3 parked = taxi->transform().position();

    // Up the street to beside the taxi, then a step toward it.
    Hold({eng::Key::W});
    ASSERT_TRUE(engine->RunUntil([&] { return brakk->transform().position().z >= parked.z - 1; }, 60 * 10));
    Hold({eng::Key::D});
    ASSERT_TRUE(engine->RunUntil([&] { return brakk->vehicleData.canEnterVehicle; }, 60 * 5));
    Hold({});
    engine->RunFrames(1);
    EXPECT_EQ(brakk->vehicleData.name, "TrafficTaxi");
    Play(eng::InputScript().At(0).Tap(eng::Key::E));
    ASSERT_TRUE(engine->RunUntil([&] { return taxi->vehicleInUseData.inUse; }, 10));
    EXPECT_FALSE(brakk->gameObject().activeSelf());
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Car");

    // Round the block clockwise in the right-hand lane: north, east, south, west, back north.
    const float lane = 3.5f;
    std::vector<eng::Vec2> path = {{lane, parked.z},
                                   {lane, kStreetPitch - lane},
                                   {kStreetPitch - lane, kStreetPitch - lane},
                                   {kStreetPitch - lane, lane},
                                   {lane, lane},
                                   {lane, parked.z + 20}};
    size_t leg = 1;
    double start = eng::Time::time();
    bool offRoad = false;
    float topSpeed = 0;
    for (int frame = 0; frame < 60 * 90 && leg < path.size(); ++frame) {
        eng::Vec3 p = taxi->transform().position();
        eng::Vec2 at{p.x, p.z};
        eng::Vec2 target = path[leg];
        eng::Vec2 from = path[leg - 1];
        eng::Vec2 along = (target - from).Normalized();
        float remaining = eng::Vec2::Dot(target - at, along);
        if (remaining < 8 && leg + 1 < path.size()) {
            ++leg;
            continue;
        }
        if (remaining < 0) break;
        // Aim at a point ten metres further along the lane.
        eng::Vec2 ahead = from + along * (eng::Vec2::Dot(at - from, along) + 10);
        eng::Vec3 f = taxi->transform().forward();
        eng::Vec2 toAhead = (ahead - at).Normalized();
        float cross = f.z * toAhead.x - f.x * toAhead.y;  // > 0: the point is to the right
        float speed = eng::Vec3::Dot(taxi->rigidBody->velocity(), f);
        topSpeed = std::max(topSpeed, speed);
        bool corner = (remaining < 28 && leg + 1 < path.size()) || std::abs(cross) > 0.25f;
        float wanted = corner ? 7.0f : 30.0f;
        eng::Key steer = cross > 0.04f ? eng::Key::D : (cross < -0.04f ? eng::Key::A : eng::Key::None);
        eng::Key pedal = speed < wanted ? eng::Key::W : (speed > wanted + 3 ? eng::Key::S : eng::Key::None);
        if (steer == eng::Key::None && pedal == eng::Key::None) Hold({});
        else if (steer == eng::Key::None) Hold({pedal});
        else if (pedal == eng::Key::None) Hold({steer});
        else Hold({steer, pedal});
        engine->RunFrames(1);
        if (!OnTheRoad(taxi->transform().position())) offRoad = true;
    }
    double lap = eng::Time::time() - start;
    EXPECT_EQ(leg, path.size() - 1) << "the lap was finished";
    EXPECT_FALSE(offRoad) << "the taxi kept to the streets";
    EXPECT_GT(topSpeed, 20) << "up to speed on the straights";
    EXPECT_LT(lap, 30) << "once round a block of 66 m";
    EXPECT_GT(taxi->transform().up().y, 0.95f);
    std::printf("[ lap time ] %.2f s, top speed %.1f m/s\n", lap, topSpeed);

    // Stop and get out.
    Hold({eng::Key::S});
    engine->RunUntil([&] { return eng::Vec3::Dot(taxi->rigidBody->velocity(), taxi->transform().forward()) < 0.5f; }, 60 * 5);
    Hold({});
    engine->RunFrames(1);
    Play(eng::InputScript().At(0).Tap(eng::Key::E));
    ASSERT_TRUE(engine->RunUntil([&] { return !taxi->vehicleInUseData.inUse; }, 10));
    EXPECT_TRUE(brakk->gameObject().activeSelf());
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Brakk");
    engine->RunFrames(60);
    EXPECT_TRUE(brakk->characterMotor->IsGrounded()) << "he drops onto the road beside it";
    EXPECT_LT((brakk->transform().position() - taxi->transform().position()).Length(), 4);
    ASSERT_TRUE(engine->RunUntil([&] { return taxi->frozen; }, 60 * 20)) << "the empty taxi freezes once still";
}

}  // namespace
}  // namespace brakk::test

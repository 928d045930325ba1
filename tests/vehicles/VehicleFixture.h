#pragma once
// The characters' test level with the vehicles' manager set up, and helpers that make the
// shipped cars where a test wants them.
#include <gtest/gtest.h>

#include <string>

#include "characters/CharacterFixture.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "vehicles/Car.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleManager.h"

namespace brakk::test {

class VehicleTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        VehicleManager::Initialize();
    }

    static SpawnData At(const eng::Vec3& position, float yaw = 0, float roll = 0) {
        SpawnData spawn;
        spawn.position = position;
        spawn.rotation = eng::Quat::Euler(0, yaw, roll);
        return spawn;
    }

    // An active, parked car of the shipped record key.
    Car* MakeCar(const std::string& key = "TrafficTaxi", const eng::Vec3& position = {0, 0, 0}, float yaw = 0,
                 float roll = 0) {
        Vehicle* v = VehicleManager::AddVehicle(key, VehicleManager::CONTROLLER::Empty, At(position, yaw, roll));
        EXPECT_NE(v, nullptr) << key;
        if (v) v->SetVehicleActive(true);
        return dynamic_cast<Car*>(v);
    }

    // A car someone sits in with an idle controller, so the test writes its input.
    Car* MakeDrivenCar(const std::string& key = "TrafficTaxi", const eng::Vec3& position = {0, 0, 0}, float yaw = 0,
                       float roll = 0) {
        Car* car = MakeCar(key, position, yaw, roll);
        if (!car) return nullptr;
        driver = eng::GameObject::Create("Driver");
        car->EnterVehicle(VehicleManager::CONTROLLER::Empty, *driver);
        return car;
    }

    void Play(eng::InputScript script) { engine->System<eng::InputSystem>()->Play(std::move(script)); }

    // Runs whole physics steps' worth of frames for about seconds of game time.
    void RunSeconds(float seconds) { engine->RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    static VehicleInputController& Input(Car& car) { return *car.controller.Get(); }
    static float ForwardSpeed(const Car& car) {
        return eng::Vec3::Dot(car.rigidBody->velocity(), car.transform().forward());
    }
    static float SidewaysSpeed(const Car& car) {
        return eng::Vec3::Dot(car.rigidBody->velocity(), car.transform().right());
    }

    eng::GameObject* driver = nullptr;
};

}  // namespace brakk::test

// Physics steps of cars on their hover rays. Twenty cars driven in circles on open ground (each
// step casts a ray per wheel and applies spring, thrust, steering and grip); and the shipped city
// with forty parked cars, which cost nothing while frozen, and four driven ones.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSetUp.h"
#include "camera/CameraManager.h"
#include "engine/app/Engine.h"
#include "engine/physics/PrimitiveColliders.h"
#include "vehicles/Car.h"
#include "vehicles/VehicleManager.h"
#include "world/Loader.h"

namespace {

// A headless engine whose every frame is one physics step, with the shipped data and vehicles.
std::unique_ptr<eng::Engine> CarEngine() {
    eng::EngineConfig config;
    config.fixedFrameTime = 0.02f;
    auto engine = std::make_unique<eng::Engine>(config);
    brakk::bench::ReadShippedData(*engine);
    brakk::CameraManager::Initialize();
    brakk::CameraManager::AddCamera();
    brakk::VehicleManager::Initialize();
    return engine;
}

brakk::Car* AddCar(const char* key, const eng::Vec3& at, float yaw) {
    brakk::SpawnData spawn;
    spawn.position = at;
    spawn.rotation = eng::Quat::Euler(0, yaw, 0);
    auto* car = dynamic_cast<brakk::Car*>(brakk::VehicleManager::AddVehicle(key, brakk::VehicleManager::CONTROLLER::Empty, spawn));
    car->SetVehicleActive(true);
    return car;
}

// Someone at the wheel with the throttle and steering held.
void Drive(brakk::Car& car, float throttle, float steer) {
    car.EnterVehicle(brakk::VehicleManager::CONTROLLER::Empty, *eng::GameObject::Create("Driver"));
    car.controller->verAxis = throttle;
    car.controller->horAxis = steer;
}

void BM_PhysicsStep20DrivenCars(benchmark::State& state) {
    auto engine = CarEngine();
    auto* ground = eng::GameObject::Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider>()->size = {4000, 1, 4000};
    std::vector<brakk::Car*> cars;
    for (int i = 0; i < 20; ++i) {
        cars.push_back(AddCar("TrafficTaxi", {float(i % 5) * 80 - 160, 0, float(i / 5) * 80 - 120}, 0));
        Drive(*cars.back(), 0.6f, 0.7f);  // circles of about 30 m
    }
    engine->RunFrames(200);  // up to speed, round and round
    for (auto _ : state) engine->RunFrames(1);
    int moving = 0;
    for (brakk::Car* c : cars) moving += c->hovering && c->rigidBody->velocity().Length() > 5;
    state.counters["driving"] = moving;
}
BENCHMARK(BM_PhysicsStep20DrivenCars)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_PhysicsStepCity40Parked4Driven(benchmark::State& state) {
    auto engine = CarEngine();
    brakk::Loader::LoadGameObject("City/City_Prefab");
    const char* keys[] = {"TrafficTaxi", "TrafficSedan", "TrafficVan", "TrafficBus", "TrafficPolice"};
    // Along the kerbs of the streets running north, 30 m apart.
    for (int i = 0; i < 40; ++i) {
        float street = float(i % 5 - 2) * 66;
        AddCar(keys[i % 5], {street + 5.5f, 0, float(i / 5) * 30 - 120}, 0);
    }
    // Up and down four other streets, forwards then backwards, at a town pace.
    std::vector<brakk::Car*> driven;
    for (float street : {-132.0f, -66.0f, 66.0f, 132.0f}) {
        driven.push_back(AddCar("TrafficSportsCar", {street - 3.5f, 0, -150}, 0));
        Drive(*driven.back(), 1.0f, 0.0f);
    }
    std::vector<float> way(driven.size(), 1.0f);
    auto pace = [&] {
        for (size_t i = 0; i < driven.size(); ++i) {
            brakk::Car* c = driven[i];
            float z = c->transform().position().z;
            if (z > 150) way[i] = -1;
            if (z < -150) way[i] = 1;
            float v = eng::Vec3::Dot(c->rigidBody->velocity(), c->transform().forward()) * way[i];
            c->controller->verAxis = v < 7 ? way[i] : 0.0f;
        }
    };
    for (int i = 0; i < 200; ++i) {
        pace();
        engine->RunFrames(1);
    }
    for (auto _ : state) {
        pace();
        engine->RunFrames(1);
    }
    int moving = 0;
    for (brakk::Car* c : driven) moving += c->hovering && c->rigidBody->velocity().Length() > 2;
    state.counters["driving"] = moving;
}
BENCHMARK(BM_PhysicsStepCity40Parked4Driven)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

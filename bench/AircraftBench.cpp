// One headless frame of an air raid over the shipped city: six computer rotor-craft (three
// helicopters, three gunships) hovering round Brakk and firing their volleys, and four computer
// jets circling and making their bombing runs, with the bullets, rockets and bombs they keep in
// the air.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BenchSetUp.h"
#include "camera/CameraManager.h"
#include "characters/Brakk.h"
#include "characters/CharacterManager.h"
#include "core/data/ManagerTable.h"
#include "core/data/Scripts.h"
#include "engine/app/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "vehicles/ApacheControllers.h"
#include "vehicles/F22Controllers.h"
#include "vehicles/HelicopterControllers.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleManager.h"

namespace {

brakk::Vehicle* AddComputer(const char* key, const eng::Vec3& at, float yaw) {
    brakk::SpawnData spawn;
    spawn.position = at;
    spawn.rotation = eng::Quat::Euler(0, yaw, 0);
    brakk::Vehicle* v = brakk::VehicleManager::AddVehicle(key, brakk::VehicleManager::CONTROLLER::AI, spawn);
    v->SetVehicleActive(true);
    return v;
}

// Rotor-craft past lift-off, and jets in a bombing run or patrolling with the target in range.
int Attacking(const std::vector<brakk::Vehicle*>& raid) {
    int n = 0;
    for (brakk::Vehicle* v : raid) {
        eng::Component* c = v->controller.Get();
        if (auto* h = dynamic_cast<brakk::HelicopterAIController*>(c))
            n += h->state != brakk::HelicopterAIController::State::LIFTOFF;
        else if (auto* a = dynamic_cast<brakk::ApacheAIController*>(c))
            n += a->state != brakk::ApacheAIController::State::LIFTOFF;
        else if (auto* j = dynamic_cast<brakk::F22AIController*>(c))
            n += j->state == brakk::F22AIController::State::FIRE || j->targetInRange;
    }
    return n;
}

void BM_FrameAirRaid6RotorcraftAnd4Jets(benchmark::State& state) {
    eng::Engine engine;
    brakk::bench::ReadShippedData(engine);
    eng::Instantiate(*engine.resources().LoadTemplate("Prefabs/City/City_Prefab"));
    brakk::CameraManager::Initialize();
    brakk::CameraManager::AddCamera();
    brakk::ManagerTable::SetupMission();
    // Brakk in the middle crossing, out of harm's way.
    brakk::SpawnData spawn;
    spawn.position = {0, 0.05f, 0};
    brakk::CharacterManager::AddCharacter("Brakk", brakk::CharacterManager::CONTROLLER::User, spawn);
    brakk::Brakk* target = brakk::Scripts::state().brakk.Get();
    target->characterData.godMode = true;

    std::vector<eng::Ref<brakk::Vehicle>> raid;
    // Rotor-craft on the streets round him, jets on the avenues further out heading in.
    const eng::Vec3 streets[] = {{66, 0, 20}, {-66, 0, -20}, {20, 0, 66}, {-20, 0, -66}, {66, 0, -66}, {-66, 0, 66}};
    for (int i = 0; i < 6; ++i) raid.push_back(AddComputer(i % 2 ? "Apache" : "Helicopter", streets[i], 0));
    const float yaws[] = {0, 90, 180, 270};
    const eng::Vec3 avenues[] = {{0, 0, -190}, {-190, 0, 0}, {0, 0, 190}, {190, 0, 0}};
    for (int i = 0; i < 4; ++i) raid.push_back(AddComputer("F22", avenues[i], yaws[i]));
    engine.RunFrames(60 * 15);  // up, out and into the fight
    double frameSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine.RunFrames(1);
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::vector<brakk::Vehicle*> alive;
    for (const auto& v : raid)
        if (v && !v->vehicleData.destroyed) alive.push_back(v.Get());
    state.counters["attacking"] = Attacking(alive);
    state.counters["flying"] = static_cast<double>(alive.size());
    state.counters["ms_per_frame"] = frameSeconds * 1e3 / static_cast<double>(state.iterations());
}
// Ten seconds of the fight: run on for minutes, bombs from the jets above bring down the jets
// below and the raid thins out.
BENCHMARK(BM_FrameAirRaid6RotorcraftAnd4Jets)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(3);

}  // namespace

// Missions: setting up the mission with the most to build, one headless frame of a running
// mission with twenty active spawners and two hundred pick-ups lying around the player, and one
// headless frame of the shipped missions with the most at work, started from "StartUp".
#include <benchmark/benchmark.h>

#include "MissionStart.h"
#include "camera/CameraManager.h"
#include "characters/CharacterManager.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "engine/app/Engine.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "missions/MissionData.h"
#include "missions/MissionManager.h"
#include "missions/PickUp.h"
#include "missions/PickUpManager.h"
#include "missions/Spawner.h"
#include "missions/SpawnerManager.h"
#include "vehicles/VehicleManager.h"

namespace {

struct MissionWorld {
    eng::Engine engine;

    MissionWorld() : engine(Config()) {
        std::string shared = *engine.resources().LoadText("Data/Shared");
        // Spawners that stay busy looking for the player without filling the level.
        shared.insert(shared.find("Spawners_End"),
                      "BenchCash [#type:PickUp, #subType:CashSmall, #interval:100000.0, #unlimitedAmount:true, #range:100.0]\n");
        brakk::Data::Initialize(*engine.resources().LoadText("Data/Globals"), shared);
        brakk::GameData::CopyFromGlobalsToGameData();
        auto* ground = eng::GameObject::Create("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<eng::BoxCollider>()->size = {400, 1, 400};
        eng::GameObject::Create("BrakkSpawnDefault");
        brakk::CameraManager::Initialize();
        brakk::CameraManager::AddCamera();
    }
    static eng::EngineConfig Config() {
        eng::EngineConfig config;
        config.headless = true;
        config.fixedFrameTime = 1.0f / 60.0f;
        return config;
    }
};

// The mission whose target asks for the most destroyed things.
int LargestMission() {
    int largest = 1, most = 0;
    for (const auto& [name, record] : brakk::MissionRecords.Dictionary()) {
        brakk::MissionData data = brakk::MissionRecords.Get(name);
        if (data.targetAmount > most) {
            most = data.targetAmount;
            largest = std::stoi(name.substr(7));
        }
    }
    return largest;
}

void BM_SetupLargestMission(benchmark::State& state) {
    MissionWorld world;
    int mission = LargestMission();
    for (auto _ : state) {
        brakk::MissionManager::SetupMission(mission);
        state.PauseTiming();
        // The next set-up builds its avatar anew, as a reloaded level would.
        if (eng::GameObject* characters = eng::GameObject::Find("Characters")) eng::DestroyImmediate(characters);
        world.engine.RunFrames(1);
        state.ResumeTiming();
    }
    state.counters["mission"] = mission;
}
BENCHMARK(BM_SetupLargestMission)->Unit(benchmark::kMicrosecond);

void BM_Frame20Spawners200PickUps(benchmark::State& state) {
    MissionWorld world;
    brakk::MissionManager::SetupMission(1);
    for (int i = 0; i < 20; ++i) {
        eng::GameObject* object = eng::GameObject::Create("BenchSpawner");
        object->transform().SetPosition({float(i % 5) * 8 - 16, 0, float(i / 5) * 8 + 10});
        object->AddComponent<brakk::Spawner>()->spawner = "BenchCash";
    }
    world.engine.RunFrames(1);
    brakk::SpawnerManager::SetSpawnersActive(true);
    const char* kinds[] = {"CashSmall", "Gold", "HealthSmall", "Diamond"};
    for (int i = 0; i < 200; ++i) {
        eng::GameObject* p = brakk::PickUpManager::AddPickUp(kinds[i % 4], {float(i % 20) * 3 - 30, 0, float(i / 20) * 3 + 20});
        p->GetComponent<brakk::PickUp>()->pickUpData.lifeTime = -1;  // they lie for the whole measurement
    }
    world.engine.RunFrames(10);
    for (auto _ : state) world.engine.RunFrames(1);
    state.counters["spawners"] = double(brakk::SpawnerManager::state().spawners.size());
    state.counters["pickUps"] = double(brakk::PickUpManager::state().pickUps.size());
}
BENCHMARK(BM_Frame20Spawners200PickUps)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The game started as a player would, straight into the mission, Brakk unhurt among its spawn
// points for ten seconds, so that what they bring is out and fighting before the frames are timed.
void BM_MissionFrame(benchmark::State& state) {
    const int mission = int(state.range(0));
    eng::PreferenceStore::Install(std::make_unique<eng::MemoryPreferenceStore>());
    brakk::bench::MissionStart start(mission);
    eng::EngineConfig config = MissionWorld::Config();
    config.contentRoots = start.contentRoots();
    eng::Engine engine(config);
    engine.scenes().LoadScene("StartUp");
    if (!engine.RunUntil([] { return brakk::MissionManager::state().missionInProgress; }, 2000)) {
        state.SkipWithError("the mission never started");
        return;
    }
    brakk::bench::MissionStart::PlaceBrakkAmongSpawners();
    engine.RunFrames(10 * 60);
    for (auto _ : state) engine.RunFrames(1);
    eng::GameObject* characters = brakk::CharacterManager::state().characterHolder.Get();
    state.counters["mission"] = double(brakk::MissionManager::state().missionData.mission);
    state.counters["running"] = brakk::MissionManager::state().missionInProgress ? 1 : 0;
    state.counters["characters"] = characters ? double(characters->transform().children().size()) : 0;
    state.counters["vehicles"] = double(brakk::VehicleManager::state().vehicles.size());
    eng::PreferenceStore::Install(std::make_unique<eng::MemoryPreferenceStore>());
}
// The heavy tank with its soldiers, the boss with his guards, the last one with everything at once.
BENCHMARK(BM_MissionFrame)->ArgName("mission")->Arg(28)->Arg(29)->Arg(30)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

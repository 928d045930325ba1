// One headless frame of fifty soldiers in the shipped city fighting Brakk at a crossroads: those
// beyond their attack radius close in along the streets, the others stand and fire, each casting
// its aim ray against the city, its bullets flying and striking.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSetUp.h"
#include "camera/CameraManager.h"
#include "characters/Brakk.h"
#include "characters/CharacterManager.h"
#include "core/data/Scripts.h"
#include "enemies/CharacterEnemyInput.h"
#include "enemies/Enemy.h"
#include "engine/app/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "missions/MissionManager.h"

namespace {

using States = brakk::CharacterEnemyInput::States;

struct Soldier {
    eng::Ref<brakk::Enemy> enemy;
    eng::Vec3 start;
};

void BM_Frame50SoldiersHomingAndFiring(benchmark::State& state) {
    eng::Engine engine;
    brakk::bench::ReadShippedData(engine);
    eng::Instantiate(*engine.resources().LoadTemplate("Prefabs/City/City_Prefab"));
    eng::GameObject::Create("BrakkSpawnDefault")->transform().SetPosition({0, 0.1f, 0});
    brakk::CameraManager::Initialize();
    brakk::CameraManager::AddCamera();
    engine.RunFrames(3);  // wake, batch, build the physics world
    brakk::MissionManager::SetupMission(1);
    brakk::Brakk* brakk = brakk::Scripts::state().brakk.Get();
    if (!brakk) {
        state.SkipWithError("no avatar");
        return;
    }
    brakk->characterData.godMode = true;

    // Up two of the streets from the crossroads, 8 to 40 metres out, in two files.
    std::vector<Soldier> soldiers;
    const eng::Vec3 ways[] = {{1, 0, 0}, {0, 0, 1}};
    for (int i = 0; i < 50; ++i) {
        const eng::Vec3 way = ways[i % 2];
        const eng::Vec3 side{way.z, 0, -way.x};
        const float out = 8 + float(i / 4) * 2.7f;
        eng::Vec3 at = way * out + side * ((i / 2) % 2 ? 2.5f : -2.5f) + eng::Vec3{0, 0.1f, 0};
        auto* spawner = eng::GameObject::Create("Spawner" + std::to_string(i));
        spawner->transform().SetPosition(at);
        brakk::SpawnData spawn;
        spawn.gameObject = spawner;
        spawn.position = at;
        spawn.rotation = eng::Quat::LookRotation(-way);
        if (!brakk::CharacterManager::AddCharacter("EnemySoldier", brakk::CharacterManager::CONTROLLER::AI, spawn)) {
            state.SkipWithError("no soldier");
            return;
        }
        auto* made = brakk::CharacterManager::state().characterHolder->transform().children().back();
        auto* enemy = made->gameObject().GetComponent<brakk::Enemy>();
        // The files stand in each other's line of fire: hit, they flinch but fight on.
        enemy->characterData.godMode = true;
        soldiers.push_back({enemy, at});
    }
    engine.RunFrames(30);
    // Every four seconds they are put back where they started, so some always close in.
    int frame = 0, homing = 0, firing = 0;
    for (auto _ : state) {
        engine.RunFrames(1);
        state.PauseTiming();
        for (const Soldier& s : soldiers) {
            brakk::Enemy* enemy = s.enemy.Get();
            if (!enemy) continue;
            auto* input = static_cast<brakk::CharacterEnemyInput*>(enemy->controller.Get());
            homing += input->state == States::HOME;
            firing += input->primaryFire;
            if (frame % 240 == 239) {
                enemy->transform().SetPosition(s.start);
                input->state = States::IDLE;
            }
        }
        ++frame;
        state.ResumeTiming();
    }
    int alive = 0;
    for (const Soldier& s : soldiers) alive += bool(s.enemy);
    state.counters["alive"] = alive;
    state.counters["homing"] = double(homing) / double(frame);
    state.counters["firing"] = double(firing) / double(frame);
}
BENCHMARK(BM_Frame50SoldiersHomingAndFiring)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

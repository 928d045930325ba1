// One headless frame of a hundred walking characters: each one's controller reads the keys, its
// physics step turns them into a wished direction, its motor moves its capsule over the ground,
// its animator poses it, and the avatar logic casts its aiming ray and checks for vehicles.
#include <benchmark/benchmark.h>

#include "camera/CameraManager.h"
#include "characters/Brakk.h"
#include "characters/CharacterManager.h"
#include "characters/WeaponManager.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/Scripts.h"
#include "engine/app/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PrimitiveColliders.h"

namespace {

void BM_Frame100WalkingCharacters(benchmark::State& state) {
    eng::EngineConfig config;
    config.headless = true;
    config.fixedFrameTime = 1.0f / 60.0f;
    eng::Engine engine(config);
    brakk::Data::Initialize(*engine.resources().LoadText("Data/Globals"), *engine.resources().LoadText("Data/Shared"));
    brakk::GameData::CopyFromGlobalsToGameData();
    auto* ground = eng::GameObject::Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider>()->size = {4000, 1, 4000};
    brakk::CameraManager::Initialize();
    brakk::CameraManager::AddCamera();
    brakk::CharacterManager::Initialize();
    brakk::WeaponManager::Initialize();
    std::vector<brakk::Character*> crowd;
    for (int i = 0; i < 100; ++i) {
        brakk::SpawnData spawn;
        spawn.position = {float(i % 10) * 4 - 18, 0.05f, float(i / 10) * 4 - 1800};
        spawn.rotation = eng::Quat::Euler(0, 90, 0);  // they turn a quarter left: up the field
        brakk::CharacterManager::AddCharacter("Brakk", brakk::CharacterManager::CONTROLLER::User, spawn);
        crowd.push_back(brakk::Scripts::state().brakk.Get());
        crowd.back()->AllowInput(true);
    }
    // Forward for good: ten minutes of game time stay on the field.
    engine.System<eng::InputSystem>()->Play(eng::InputScript().At(0).KeyDown(eng::Key::W));
    engine.RunFrames(30);  // up to speed
    for (auto _ : state) engine.RunFrames(1);
    int walking = 0;
    for (brakk::Character* c : crowd) walking += c->characterMotor->movement.velocity.Length() > 1;
    state.counters["walking"] = walking;
}
BENCHMARK(BM_Frame100WalkingCharacters)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

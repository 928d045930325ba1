#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/Engine.h"
#include "engine/resources/Template.h"

namespace {

// 250 jointed figures (9 animated parts each): a third idle, a third walk, a third walk and wave.
std::vector<eng::Animator*> Crowd() {
    auto figure = eng::Engine::Get().resources().LoadTemplate("Prefabs/JointedFigure_Prefab");
    std::vector<eng::Animator*> crowd;
    for (int i = 0; i < 250; ++i) {
        eng::GameObject* g = eng::Instantiate(*figure, eng::Vec3(float(i % 25), 0, float(i / 25)), eng::Quat::Identity());
        auto* a = g->GetComponent<eng::Animator>();
        if (i % 3 != 0) a->SetBool("Walk", true);
        if (i % 3 == 2) a->SetTrigger("Wave");
        crowd.push_back(a);
    }
    return crowd;
}

// The animators alone: transitions, clip sampling, layer blending and writing the parts' poses.
void BM_Update250Animators(benchmark::State& state) {
    eng::Engine engine;
    auto crowd = Crowd();
    engine.RunFrames(20);  // into their walk and wave
    for (auto _ : state)
        for (eng::Animator* a : crowd) a->Advance(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * int64_t(crowd.size()));
}
BENCHMARK(BM_Update250Animators)->Unit(benchmark::kMicrosecond);

// A whole headless frame of the same crowd, with the engine's other systems.
void BM_Frame250AnimatedFigures(benchmark::State& state) {
    eng::Engine engine;
    auto crowd = Crowd();
    engine.RunFrames(20);
    for (auto _ : state) engine.RunFrames(1);
}
BENCHMARK(BM_Frame250AnimatedFigures)->Unit(benchmark::kMicrosecond);

// 100 of the commando's bodies (17 animated parts, two layers): running, strafing or standing
// with the pistol up, a quarter of them firing.
std::vector<eng::Animator*> Squad() {
    auto body = eng::Engine::Get().resources().LoadTemplate("Prefabs/Brakk/BrakkBody_Prefab");
    auto setUp = eng::AnimatorController::Load("Animators/Brakk");
    std::vector<eng::Animator*> squad;
    for (int i = 0; i < 100; ++i) {
        eng::GameObject* g = eng::GameObject::Create("Brakk");
        g->transform().SetPosition({float(i % 10) * 2, 0, float(i / 10) * 2});
        eng::Instantiate(*body, &g->transform());
        auto* a = g->AddComponent<eng::Animator>();
        a->SetController(setUp);
        a->SetBool("DesertEagle", true);
        a->SetFloat("Vertical", i % 3 == 0 ? 1.0f : 0.0f);
        a->SetFloat("Horizontal", i % 3 == 1 ? -1.0f : 0.0f);
        a->SetBool("Fire1", i % 4 == 0);
        squad.push_back(a);
    }
    return squad;
}

void BM_Update100BrakkBodies(benchmark::State& state) {
    eng::Engine engine;
    auto squad = Squad();
    engine.RunFrames(30);  // into their run, strafe and aim
    for (auto _ : state)
        for (eng::Animator* a : squad) a->Advance(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * int64_t(squad.size()));
}
BENCHMARK(BM_Update100BrakkBodies)->Unit(benchmark::kMicrosecond);

}  // namespace

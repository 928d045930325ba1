#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/Animator.h"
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

}  // namespace

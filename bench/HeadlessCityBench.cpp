// Headless frames of the city (the shipped one, and a 16 x 16 one from brakk-city), idle and with
// capsule controllers walking its streets: what a frame costs when little or nothing changes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextFile.h"

namespace {

eng::EngineConfig Headless() {
    eng::EngineConfig c;
    c.headless = true;
    return c;
}

// Arg 0: the shipped city; 16: a 16 x 16 city written by brakk-city at build time.
std::shared_ptr<const eng::Template> City(eng::Engine& engine, int blocks) {
    if (blocks == 0) return engine.resources().LoadTemplate("Prefabs/City/City_Prefab");
    auto text = eng::ReadTextFile(BRAKK_BENCH_CITY16);
    if (!text) return nullptr;
    return std::make_shared<const eng::Template>(eng::Template::Parse(*text, BRAKK_BENCH_CITY16));
}

void HeadlessCityFrame(benchmark::State& state) {
    eng::Engine engine(Headless());
    auto city = City(engine, static_cast<int>(state.range(0)));
    if (!city) {
        state.SkipWithError("no city template");
        return;
    }
    eng::Instantiate(*city);
    engine.RunFrames(3);  // wake, batch, build the physics world
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) engine.RunFrames(1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double objects = static_cast<double>(engine.world().objectCount());
    state.counters["objects"] = objects;
    state.counters["ns_per_object"] = seconds * 1e9 / (static_cast<double>(state.iterations()) * objects);
}
BENCHMARK(HeadlessCityFrame)->Name("BM_HeadlessCityFrame/blocks")->Arg(0)->Arg(16)->Unit(benchmark::kMicrosecond);

// Controllers spread along the streets of the shipped city (6 x 6 blocks of 52 m, streets of 14 m),
// each moved once per frame, back and forth along its street; only the moves are timed, the frames
// between them run untimed.
void ControllersInCity(benchmark::State& state) {
    eng::Engine engine(Headless());
    eng::Instantiate(*engine.resources().LoadTemplate("Prefabs/City/City_Prefab"));
    const int count = static_cast<int>(state.range(0));
    constexpr int kStreets = 7;  // each way
    constexpr float kPitch = 66, kFirst = -198, kLength = 380;
    std::vector<eng::CharacterController*> walkers;
    std::vector<eng::Vec3> ways;
    for (int i = 0; i < count; ++i) {
        const bool alongZ = i % 2 == 0;
        const int street = (i / 2) % kStreets;
        const int slot = i / (2 * kStreets), slots = (count + 2 * kStreets - 1) / (2 * kStreets);
        const float across = kFirst + kPitch * street + 3;  // in the right-hand lane
        const float along = -kLength / 2 + kLength * (slot + 0.5f) / slots;
        auto* g = eng::GameObject::Create("Walker" + std::to_string(i));
        g->transform().SetPosition(alongZ ? eng::Vec3{across, 0.1f, along} : eng::Vec3{along, 0.1f, across});
        auto* c = g->AddComponent<eng::CharacterController>();
        c->center = {0, 1, 0};
        walkers.push_back(c);
        ways.push_back(alongZ ? eng::Vec3{0, 0, 0.08f} : eng::Vec3{0.08f, 0, 0});
    }
    engine.RunFrames(3);
    int frame = 0;
    double seconds = 0;
    for (auto _ : state) {
        const float sign = (frame++ % 240) < 120 ? 1.0f : -1.0f;
        auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < walkers.size(); ++i) walkers[i]->Move(ways[i] * sign + eng::Vec3{0, -0.2f, 0});
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took);
        seconds += took;
        engine.RunFrames(1);
    }
    state.counters["us_per_controller"] = seconds * 1e6 / (static_cast<double>(state.iterations()) * count);
}
BENCHMARK(ControllersInCity)
    ->Name("BM_ControllersInCity")
    ->Arg(25)
    ->Arg(400)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

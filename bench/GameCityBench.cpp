// Frames per second of the shipped city at 1280 x 720 (Mesa's software rasteriser under Xvfb), seen
// by the game's follow camera from a target that drives along a street. Draw calls of the city are
// counted from a fixed camera, in RenderBench's ShippedCity.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchSetUp.h"
#include "camera/CameraManager.h"
#include "core/data/Data.h"
#include "engine/app/Engine.h"
#include "engine/app/Window.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

namespace {

void BM_GameCityFrame(benchmark::State& state) {
    if (!brakk::bench::HasDisplay(state)) return;
    eng::EngineConfig config;
    config.headless = false;
    config.width = 1280;
    config.height = 720;
    eng::Engine engine(config);
    eng::Window::SetVSync(false);
    brakk::Data::Initialize(*engine.resources().LoadText("Data/Globals"), *engine.resources().LoadText("Data/Shared"));
    eng::QualitySettings::SetQualityLevel(brakk::Data::state().quality);  // what a player gets out of the box
    eng::Instantiate(*engine.resources().LoadTemplate("Prefabs/City/City_Prefab"));
    auto* sun = eng::GameObject::Create("SunLight");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<eng::Light>();
    auto* target = eng::GameObject::Create("Target");
    brakk::CameraManager::Initialize();
    brakk::CameraManager::AddCamera();
    brakk::CameraManager::UpdateSettings("Default", target);
    engine.RunFrames(3);  // wake, batch, upload

    int frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Along the street between the first and second rows of blocks.
        target->transform().SetPosition({-150.0f + float(frames % 600) * 0.5f, 0, -132});
        target->transform().SetEulerAngles({0, 90, 0});
        engine.RunFrames(1);
        ++frames;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["fps"] = frames / seconds;
    state.counters["objects"] = static_cast<double>(engine.world().objectCount());
}
BENCHMARK(BM_GameCityFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

// From the engine's start to the first frame of "Game" with the shipped content: the data files,
// the loading screen and the city. Frames run back to back at a fixed 1/60 s, so
// the loading screen's timed waits cost frames, not seconds.
#include <benchmark/benchmark.h>


#include "BenchSetUp.h"
#include "core/data/Data.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/prefs/MemoryPreferenceStore.h"

namespace {

// Never the player's own saved settings.
void ResetGameState() { eng::PreferenceStore::Install(std::make_unique<eng::MemoryPreferenceStore>()); }

void StartUpToFirstGameFrame(benchmark::State& state, bool headless) {
    const bool preloader = state.range(0) != 0;
    int frames = 0;
    for (auto _ : state) {
        ResetGameState();
        eng::EngineConfig c;
        c.headless = headless;
        c.fixedFrameTime = 1.0f / 60.0f;
        eng::Engine engine(c);
        engine.scenes().LoadScene("StartUp");
        brakk::Data::GetGlobals().Get("Preloader").b(preloader);
        frames = 0;
        while (engine.scenes().activeScene() != "Game" && frames < 2000) {
            engine.RunFrames(1);
            ++frames;
        }
        engine.RunFrames(1);
        if (engine.scenes().activeScene() != "Game") state.SkipWithError("Game never came up");
    }
    ResetGameState();
    state.counters["frames"] = frames;
}
void BM_StartUpToFirstGameFrame(benchmark::State& state) { StartUpToFirstGameFrame(state, true); }
BENCHMARK(BM_StartUpToFirstGameFrame)->ArgName("preloader")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same in a 1280x720 window, every frame drawn (under xvfb-run: Mesa's software rasteriser).
void BM_StartUpToFirstGameFrameWindowed(benchmark::State& state) {
    if (!brakk::bench::HasDisplay(state)) return;
    StartUpToFirstGameFrame(state, false);
}
BENCHMARK(BM_StartUpToFirstGameFrameWindowed)->ArgName("preloader")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

// From the engine's start to the first frame of "Game", headless, with the shipped content: the
// data files, the loading screen and the city. Frames run back to back at a fixed 1/60 s, so
// the loading screen's timed waits cost frames, not seconds.
#include <benchmark/benchmark.h>

#include "camera/CameraManager.h"
#include "core/StartUpCode.h"
#include "core/data/Data.h"
#include "core/data/Scripts.h"
#include "core/localization/Localization.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "missions/MissionManager.h"

namespace {

void ResetGameState() {
    brakk::Data::Reset();
    brakk::Scripts::Reset();
    brakk::Localization::Reset();
    brakk::MissionManager::Reset();
    brakk::CameraManager::Reset();
    brakk::StartUpCode::pRanOnce = false;
    eng::Application::Reset();
}

void BM_StartUpToFirstGameFrame(benchmark::State& state) {
    const bool preloader = state.range(0) != 0;
    int frames = 0;
    for (auto _ : state) {
        ResetGameState();
        eng::EngineConfig c;
        c.headless = true;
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
BENCHMARK(BM_StartUpToFirstGameFrame)->ArgName("preloader")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

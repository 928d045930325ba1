// Frames per second at 1280 x 720 in a window (Mesa's software rasteriser under Xvfb) through the
// whole engine frame at each quality level, beside the same pass drawn by the minimal loop
// (MinimalDrawLoop.h) in the same run:
//   ShippedCity: the game booted as a player starts it, the city seen from a fixed camera;
//   Boxes: 2,000 boxes and 2,000 particles, without game code;
//   BusiestMission: the boss's mission in play behind the follow camera, its guards and vehicles
//   out and fighting Brakk, interface shown (no minimal loop: it changes every frame).
// The rasteriser's threads follow LP_NUM_THREADS (by default one per core); "cores" and
// "lp_threads" say what the run had. On a busy machine frames per second fall with the load, but
// "cpu_ms" (the processor time of all the program's threads per frame) stays the work done.
// BRAKK_BENCH_SHOTS=folder saves each level's picture there.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sched.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "BenchSetUp.h"
#include "MinimalDrawLoop.h"
#include "MissionStart.h"
#include "camera/CameraScript.h"
#include "core/data/Data.h"
#include "engine/app/Engine.h"
#include "engine/app/Window.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "flow/Options.h"
#include "missions/MissionManager.h"

namespace {

using namespace eng;

constexpr int kRounds = 5;
constexpr int kFramesPerRound = 90;

EngineConfig Windowed() {
    EngineConfig c;
    c.headless = false;
    c.width = 1280;
    c.height = 720;
    c.fixedFrameTime = 1.0f / 60.0f;
    return c;
}

const std::string& LevelName(int index) { return QualitySettings::levels()[size_t(index)].name; }

// Engine frames and the minimal loop's in turns, so that a busy machine slows both alike; the
// best round of each counts, since other load only ever slows a round down.
void MeasureAgainstMinimalLoop(benchmark::State& state, const char* scene, Engine& engine, Camera& camera) {
    RenderSystem* renderer = System<RenderSystem>();
    RenderPass pass = renderer->BuildPass(camera);
    int particles = 0, shadowTriangles = 0;
    for (const ParticleDraw& p : pass.particles) particles += int(p.quads->vertices().size() / 4);
    for (const DrawItem& c : pass.shadow.casters) shadowTriangles += int(c.mesh->triangles().size() / 3);
    auto& backend = dynamic_cast<GLRenderBackend&>(renderer->backend());
    brakk::bench::MinimalDrawLoop minimal(backend, pass, QualitySettings::current().antiAliasing);

    brakk::bench::FrameRate engineRate, minimalRate;
    auto keepBest = [](brakk::bench::FrameRate& best, brakk::bench::FrameRate round) {
        if (round.fps > best.fps) best = round;
    };
    for (auto _ : state)
        for (int round = 0; round < kRounds; ++round) {
            keepBest(engineRate, brakk::bench::TimeFrames(kFramesPerRound, [&] { engine.RunFrames(1); }));
            keepBest(minimalRate, brakk::bench::TimeFrames(kFramesPerRound, [&] { minimal.DrawFrame(); }));
        }
    engine.RunFrames(1);
    const FrameStats stats = Renderer::lastFrameStats();
    if (const char* folder = std::getenv("BRAKK_BENCH_SHOTS")) {
        Renderer::CaptureScreenshot(std::string(folder) + "/" + scene + "_" + QualitySettings::current().name + ".png");
        engine.RunFrames(1);
    }

    state.counters["fps"] = engineRate.fps;
    state.counters["cpu_ms"] = engineRate.cpuMs;
    state.counters["minimal_loop_fps"] = minimalRate.fps;
    state.counters["minimal_cpu_ms"] = minimalRate.cpuMs;
    state.counters["engine_over_minimal"] = minimalRate.fps / engineRate.fps;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["minimal_draw_calls"] = minimal.drawCalls();
    state.counters["triangles"] = stats.triangles;
    state.counters["minimal_triangles"] = minimal.triangles();
    state.counters["particles"] = particles;
    state.counters["shadow_triangles"] = shadowTriangles;
    state.counters["msaa"] = QualitySettings::current().antiAliasing;
    // The cores this program may run on (taskset narrows them), and the rasteriser's threads.
    cpu_set_t cores;
    CPU_ZERO(&cores);
    sched_getaffinity(0, sizeof(cores), &cores);
    state.counters["cores"] = CPU_COUNT(&cores);
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.counters["lp_threads"] = threads ? std::atoi(threads) : std::thread::hardware_concurrency();
}

// The game from "StartUp" to its first mission frames, quality applied as the settings panel does
// it, the follow camera stopped where the player first sees the street and the interface hidden
// (both loops then draw the same things).
void ShippedCity(benchmark::State& state) {
    if (!brakk::bench::HasDisplay(state)) return;
    // Never the player's own saved settings.
    PreferenceStore::Install(std::make_unique<MemoryPreferenceStore>());
    {
        Engine engine(Windowed());
        Window::SetVSync(false);
        engine.scenes().LoadScene("StartUp");
        auto inMission = [&] {
            return engine.scenes().activeScene() == "Game" && !GameObject::Find("Interface/FadePanel/FadeInGame");
        };
        if (!engine.RunUntil(inMission, 1200)) {
            state.SkipWithError("the game never came up");
            return;
        }
        // A window of the shared display may take the focus; that must not pause the view measured.
        brakk::MissionManager::state().missionInProgress = false;
        brakk::Data::state().quality = LevelName(int(state.range(0)));
        brakk::Options::SetVisuals();
        Camera* camera = Camera::main();
        if (auto* follow = camera->GetComponent<brakk::CameraScript>()) follow->SetEnabled(false);
        camera->transform().SetPosition({0, 3.2f, -27});
        camera->transform().SetEulerAngles({8, 0, 0});
        if (GameObject* ui = GameObject::Find("Interface")) ui->SetActive(false);
        engine.RunFrames(3);
        MeasureAgainstMinimalLoop(state, "ShippedCity", engine, *camera);
    }
    QualitySettings::SetQualityLevel("Fantastic");
    RenderSettings::Reset();
    state.SetLabel(LevelName(int(state.range(0))));
}
BENCHMARK(ShippedCity)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(1);

// The mission whose headless frame costs the most.
constexpr int kBusiestMission = 29;

void BusiestMission(benchmark::State& state) {
    if (!brakk::bench::HasDisplay(state)) return;
    PreferenceStore::Install(std::make_unique<MemoryPreferenceStore>());
    {
        brakk::bench::MissionStart start(kBusiestMission);
        EngineConfig config = Windowed();
        config.contentRoots = start.contentRoots();
        Engine engine(config);
        Window::SetVSync(false);
        engine.scenes().LoadScene("StartUp");
        if (!engine.RunUntil([] { return brakk::MissionManager::state().missionInProgress; }, 1200)) {
            state.SkipWithError("the mission never started");
            return;
        }
        brakk::Data::state().quality = LevelName(int(state.range(0)));
        brakk::Options::SetVisuals();
        brakk::bench::MissionStart::PlaceBrakkAmongSpawners();
        engine.RunFrames(5 * 60);
        brakk::bench::FrameRate best;
        for (auto _ : state)
            for (int round = 0; round < kRounds; ++round) {
                brakk::bench::FrameRate rate = brakk::bench::TimeFrames(kFramesPerRound, [&] { engine.RunFrames(1); });
                if (rate.fps > best.fps) best = rate;
            }
        const FrameStats stats = Renderer::lastFrameStats();
        state.counters["fps"] = best.fps;
        state.counters["cpu_ms"] = best.cpuMs;
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["triangles"] = stats.triangles;
        state.counters["running"] = brakk::MissionManager::state().missionInProgress ? 1 : 0;
    }
    QualitySettings::SetQualityLevel("Fantastic");
    RenderSettings::Reset();
    state.SetLabel(LevelName(int(state.range(0))));
}
BENCHMARK(BusiestMission)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr int kBoxes = 2000;
constexpr int kSystems = 10;
constexpr int kParticlesPerSystem = 200;

// A 50 x 40 grid of blocks of varied height in four looks, smoke among them, a sun and a camera
// that looks over them.
Camera& BuildBoxes() {
    const char* textures[] = {"Generated/Windows", "Generated/Windows", "Generated/Asphalt", ""};
    const Color colours[] = {Color(0.9f, 0.85f, 0.8f), Color(0.7f, 0.75f, 0.8f), Color(0.6f, 0.6f, 0.6f),
                             Color(0.8f, 0.4f, 0.3f)};
    for (int i = 0; i < kBoxes; ++i) {
        int gx = i % 50, gz = i / 50;
        float height = 4.0f + float((i * 7919) % 23);
        auto* g = GameObject::Create("Block");
        g->SetActive(false);
        g->transform().SetPosition({(gx - 25) * 12.0f, height * 0.5f, gz * 12.0f});
        g->transform().SetLocalScale({8, height, 8});
        g->AddComponent<MeshFilter>()->primitive = "Box";
        auto* r = g->AddComponent<MeshRenderer>();
        r->look.texture = textures[i % 4];
        r->look.color = colours[i % 4];
        r->isStatic = true;
        g->SetActive(true);
    }
    for (int s = 0; s < kSystems; ++s) {
        auto* g = GameObject::Create("Smoke");
        g->SetActive(false);
        g->transform().SetPosition({(s - 5) * 20.0f, 2, 30.0f + s * 10});
        g->transform().SetEulerAngles({-90, 0, 0});
        auto* p = g->AddComponent<ParticleSystem>();
        p->emissionRate = kParticlesPerSystem / 2.0f;  // living 2 s: 200 alive in steady state
        p->startLifetime = {2, 2};
        p->startSpeed = {2, 4};
        p->startSize = {1, 2};
        p->additive = s % 2 == 0;
        p->maxParticles = kParticlesPerSystem;
        g->SetActive(true);
        p->Emit(kParticlesPerSystem);
    }
    auto* sun = GameObject::Create("SunLight");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->intensity = 0.55f;
    auto* cam = GameObject::Create("Camera1");
    cam->transform().SetPosition({0, 60, -60});
    cam->transform().SetEulerAngles({30, 0, 0});
    auto* c = cam->AddComponent<Camera>();
    c->farClipPlane = 1000;
    c->clearFlags = ClearFlags::SolidColor;
    return *c;
}

void Boxes(benchmark::State& state) {
    if (!brakk::bench::HasDisplay(state)) return;
    {
        Engine engine(Windowed());
        Window::SetVSync(false);
        QualitySettings::SetQualityLevel(int(state.range(0)));
        Camera& camera = BuildBoxes();
        engine.RunFrames(3);  // wake, batch, upload
        MeasureAgainstMinimalLoop(state, "Boxes", engine, camera);
    }
    QualitySettings::SetQualityLevel("Fantastic");
    RenderSettings::Reset();
    state.SetLabel(LevelName(int(state.range(0))));
}
BENCHMARK(Boxes)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// The map and minimap of the shipped game: one frame of their components with 300 marked things
// moving about the city (icons following, rim arrows turning, the map camera following the
// player), headless; and, in a 1280 x 720 window (Mesa's software rasteriser under Xvfb), a frame
// of a running mission with every world camera off but the map camera, beside one with that off
// too, with and without the 300 icons: the difference is what the minimap's picture costs, apart
// from the city view and the interface, which stay the same.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchSetUp.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/Notices.h"
#include "core/data/Scripts.h"
#include "engine/app/Engine.h"
#include "engine/app/Window.h"
#include "engine/math/Random.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "flow/LevelScript.h"
#include "missions/MissionManager.h"
#include "ui/Map.h"
#include "ui/MapScreen.h"
#include "ui/Minimap.h"
#include "ui/MinimapIcon.h"
#include "world/MapNotices.h"

namespace {

constexpr int kThings = 300;

struct MapGame {
    eng::Engine engine;

    explicit MapGame(bool windowed) : engine(Config(windowed)) {}
    static eng::EngineConfig Config(bool windowed) {
        eng::PreferenceStore::Install(std::make_unique<eng::MemoryPreferenceStore>());
        eng::EngineConfig c;
        c.headless = !windowed;
        c.width = 1280;
        c.height = 720;
        c.fixedFrameTime = 1.0f / 60.0f;
        return c;
    }
    brakk::Map* TheMap() const { return brakk::Scripts::state().map.Get(); }

    // Straight into the first mission from start-up, past its intro.
    bool BootToMission() {
        engine.scenes().LoadScene("StartUp");
        brakk::Data::GetGlobals().Get("Preloader").b(false);
        brakk::Data::state().scene = "Level";
        brakk::GameData::state().skipGetReady = true;
        return engine.RunUntil(
                   [&] {
                       brakk::LevelScript* level = brakk::Scripts::state().levelScript.Get();
                       return level && level->acceptUserInput && TheMap();
                   },
                   3000) &&
               (engine.RunFrames(2), true);
    }

    // Things all over the city asking for icons: a third of them the mission's target, with a rim
    // arrow each, the rest pick-ups, enemies and vehicles.
    void MarkThings() {
        static const char* const kTypes[] = {"CashSmall", "HealthBig", "EnemySoldier", "Tank", "Gold", "Weapon"};
        brakk::MissionManager::state().missionData.target = "Diamond";
        for (int i = 0; i < kThings; ++i) {
            eng::GameObject* thing = eng::GameObject::Create("Thing" + std::to_string(i));
            thing->transform().SetPosition({eng::Random::Range(-400.0f, 400.0f), 0, eng::Random::Range(-400.0f, 400.0f)});
            things.push_back(thing);
            brakk::Notices<brakk::MapIconRequested>::Send({thing, i % 3 == 0 ? "Diamond" : kTypes[i % 6]});
        }
        engine.RunFrames(2);
    }
    // Every thing a step along, as a busy street would.
    void MoveThings(int frame) {
        for (size_t i = 0; i < things.size(); ++i) {
            eng::Vec3 p = things[i]->transform().position();
            float step = (i % 2 ? 0.2f : -0.2f) * float((frame + int(i)) % 7 - 3);
            things[i]->transform().SetPosition({p.x + step, p.y, p.z - step});
        }
    }

    std::vector<eng::GameObject*> things;
};

int Count(eng::GameObject* root, bool arrows) {
    if (!root) return 0;
    int n = 0;
    for (eng::Transform* t : root->transform().children())
        n += !arrows || t->gameObject().GetComponent<brakk::MinimapIcon>() != nullptr;
    return n;
}

void BM_MinimapFrame300Icons(benchmark::State& state) {
    MapGame game(false);
    if (!game.BootToMission()) {
        state.SkipWithError("the mission never came up");
        return;
    }
    game.MarkThings();
    brakk::Map& map = *game.TheMap();
    brakk::Minimap& minimap = *map.minimap.Get();
    // Everything the map and the minimap run in a frame: the camera following, the icons
    // following their things, the arrows turning toward theirs.
    std::vector<eng::Component*> parts = map.gameObject().GetComponentsInChildren<eng::Component>();
    for (eng::Component* c : minimap.gameObject().GetComponentsInChildren<eng::Component>()) parts.push_back(c);
    int frame = 0;
    for (auto _ : state) {
        game.MoveThings(++frame);
        for (eng::Component* c : parts)
            if (c->isActiveAndEnabled()) c->Update();
        for (eng::Component* c : parts)
            if (c->isActiveAndEnabled()) c->LateUpdate();
    }
    state.counters["icons"] = Count(map.mapIconsTransform.Get(), false);
    state.counters["arrows"] = Count(minimap.minimapIconsTransform.Get(), true);
}
BENCHMARK(BM_MinimapFrame300Icons)->Unit(benchmark::kMicrosecond);

// Arg 0: no world camera draws; 1: the map camera alone; 2: the map camera alone, with the 300
// icons in its view and out of it.
void BM_MissionFrameMapCameraAlone(benchmark::State& state) {
    if (!brakk::bench::HasDisplay(state)) return;
    MapGame game(true);
    eng::Window::SetVSync(false);
    if (!game.BootToMission()) {
        state.SkipWithError("the mission never came up");
        return;
    }
    if (state.range(0) == 2) game.MarkThings();
    brakk::Map& map = *game.TheMap();
    eng::Camera* camera = map.mapCamera.Get();
    if (!camera) {
        state.SkipWithError("the map has no camera");
        return;
    }
    // The map screen switches the map camera with the minimap; here the bench does.
    if (eng::GameObject* screen = eng::GameObject::Find("MapInterface"))
        if (brakk::MapScreen* s = screen->GetComponent<brakk::MapScreen>()) s->SetEnabled(false);
    for (eng::Transform* root : game.engine.world().roots())
        for (eng::Camera* c : root->gameObject().GetComponentsInChildren<eng::Camera>())
            c->SetEnabled(c == camera && state.range(0) != 0);
    game.engine.RunFrames(3);
    int frame = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        game.MoveThings(++frame);
        game.engine.RunFrames(1);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["fps"] = frame / seconds;
    state.counters["icons"] = Count(map.mapIconsTransform.Get(), false);
    const eng::FrameStats& drawn = game.engine.System<eng::RenderSystem>()->lastFrameStats();
    state.counters["cameras"] = drawn.cameras;
    state.counters["draws"] = drawn.drawCalls;
}
BENCHMARK(BM_MissionFrameMapCameraAlone)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

// The interface of the shipped game, headless: one frame of the HUD in a running mission with
// every element live (figures changing, a pop-up floating, a kill streak, the hit flash, the
// low-health warning, the prompt of a vehicle in reach), and one frame of the whole
// interface of the start menu. A frame of the interface is what the world runs of the components
// below its root, the event system, and the layout and batching of every canvas.
#include <benchmark/benchmark.h>

#include "characters/Brakk.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/Scripts.h"
#include "engine/app/Engine.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "missions/MissionManager.h"
#include "ui/GamePanel.h"
#include "ui/InterfaceScript.h"

namespace {

struct Game {
    eng::Engine engine;

    Game() : engine(Config()) {}
    static eng::EngineConfig Config() {
        // Never the player's own saved settings.
        eng::PreferenceStore::Install(std::make_unique<eng::MemoryPreferenceStore>());
        eng::EngineConfig c;
        c.headless = true;
        c.fixedFrameTime = 1.0f / 60.0f;
        return c;
    }
    brakk::InterfaceScript* Ui() const { return brakk::Scripts::state().interfaceScript.Get(); }
    static bool Showing(const eng::Ref<eng::GameObject>& panel) { return panel && panel->activeInHierarchy(); }

    // Into the start menu, its reveal skipped.
    bool BootToMenu() {
        engine.scenes().LoadScene("StartUp");
        brakk::Data::GetGlobals().Get("Preloader").b(false);
        if (!engine.RunUntil([&] { return Ui() && Showing(Ui()->menuPanel); }, 2000)) return false;
        Ui()->OnButton("MenuSkipButton");
        engine.RunFrames(120);
        return true;
    }
    // From the menu straight into the first mission, past its intro.
    bool BootToMission() {
        if (!BootToMenu()) return false;
        brakk::GameData::state().unlockedMissions = 1;
        brakk::GameData::state().skipGetReady = true;
        Ui()->OnButton("PlayButton");
        return engine.RunUntil(
            [&] {
                brakk::GamePanel* hud = Ui() ? Ui()->gamePanelScript.Get() : nullptr;
                return hud && Showing(Ui()->gamePanel) && !hud->gamePanelSequenceInProgress &&
                       brakk::MissionManager::state().missionInProgress;
            },
            2000);
    }

    // What the world runs each frame of the components below root, then the event system and
    // the canvases' layout and batch.
    void InterfaceFrame(eng::GameObject& root, eng::UiBatch& batch) {
        std::vector<eng::Component*> components = root.GetComponentsInChildren<eng::Component>();
        for (eng::Component* c : components)
            if (c->isActiveAndEnabled()) c->Update();
        for (eng::Component* c : components)
            if (c->isActiveAndEnabled()) c->LateUpdate();
        if (eng::EventSystem* events = eng::EventSystem::current()) events->Process();
        engine.System<eng::UiSystem>()->BuildBatch(batch);
    }
};

void BM_HudFrameInPlayEverythingLive(benchmark::State& state) {
    Game game;
    if (!game.BootToMission()) {
        state.SkipWithError("the mission never came up");
        return;
    }
    brakk::InterfaceScript& ui = *game.Ui();
    brakk::GamePanel& hud = *ui.gamePanelScript.Get();
    brakk::Brakk& brakk = *brakk::Scripts::state().brakk.Get();
    brakk::MissionData& mission = brakk::MissionManager::state().missionData;
    hud.PickUp("CashSmall");
    hud.PickUp("HealthSmall");
    for (int i = 0; i < 3; ++i) hud.AddKillStreakKill();
    hud.ActivateHit(-1);
    game.engine.RunFrames(2);
    eng::UiBatch batch;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // The figures change every frame, as in a fight.
        brakk.characterData.health = 20 + frame % 10;
        mission.score = 1000 + frame;
        mission.time += 16;
        brakk::GameData::state().cash = 5000 + frame * 5;
        brakk.vehicleData.canEnterVehicle = true;
        game.InterfaceFrame(*ui.gamePanel.Get(), batch);
        benchmark::DoNotOptimize(batch.vertices.data());
    }
    state.counters["quads"] = double(batch.quadCount());
    state.counters["draws"] = double(batch.commands.size());
    int live = 0;
    for (eng::Component* c : ui.gamePanel->GetComponentsInChildren<eng::Component>()) live += c->isActiveAndEnabled();
    state.counters["components"] = live;
}
BENCHMARK(BM_HudFrameInPlayEverythingLive)->Unit(benchmark::kMicrosecond);

void BM_StartMenuInterfaceFrame(benchmark::State& state) {
    Game game;
    if (!game.BootToMenu()) {
        state.SkipWithError("the menu never came up");
        return;
    }
    eng::GameObject& root = game.Ui()->gameObject();
    eng::UiBatch batch;
    for (auto _ : state) {
        game.InterfaceFrame(root, batch);
        benchmark::DoNotOptimize(batch.vertices.data());
    }
    state.counters["quads"] = double(batch.quadCount());
    state.counters["draws"] = double(batch.commands.size());
}
BENCHMARK(BM_StartMenuInterfaceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

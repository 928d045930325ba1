#include "engine/app/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/app/Application.h"
#include "engine/app/ContentRoots.h"
#include "engine/app/PlatformSystem.h"
#include "engine/math/Random.h"

namespace eng {

namespace {
Engine* current = nullptr;
uint64_t lastSystemsGeneration = 0;
}

std::vector<SystemRegistration>& RegisteredSystems() {
    static std::vector<SystemRegistration> list;
    return list;
}

bool RegisterSystem(SystemOrder order, const char* name, SystemFactory factory) {
    RegisteredSystems().push_back({order, name, factory});
    return true;
}

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    if (current) throw std::logic_error("only one engine may run at a time");
    current = this;
    try {
        // A new engine is a new run of the application: frame rate, cursor, platform, quit request.
        Application::Reset();
        Time::Install(&time_);
        Random::Seed(config_.seed);
        if (config_.contentRoots.empty()) config_.contentRoots = DefaultContentRoots();
        world_ = std::make_unique<World>();
        resources_ = std::make_unique<Resources>(config_.contentRoots);
        scenes_ = std::make_unique<SceneManager>(*this);

        auto regs = RegisteredSystems();
        std::stable_sort(regs.begin(), regs.end(), [](auto& a, auto& b) { return a.order < b.order; });
        for (auto& r : regs) {
            systems_.push_back(r.factory(*this));
            systemsGeneration_ = ++lastSystemsGeneration;
        }
    } catch (...) {
        // No destructor runs for an engine that never finished starting (a window that cannot open).
        Shutdown();
        throw;
    }
}

Engine::~Engine() { Shutdown(); }

void Engine::Shutdown() {
    // Objects go first, while the systems they talk to still exist.
    scenes_.reset();
    if (world_) world_->DestroyAll();
    world_.reset();
    // Last made, first gone; each one is out of the list before its destructor runs.
    while (!systems_.empty()) {
        std::unique_ptr<EngineSystem> last = std::move(systems_.back());
        systems_.pop_back();
        systemsGeneration_ = ++lastSystemsGeneration;
        last.reset();
    }
    resources_.reset();
    Time::Install(nullptr);
    current = nullptr;
}

Engine& Engine::Get() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

Engine* Engine::GetOrNull() { return current; }

void Engine::Frame(float realDelta) {
    TimeState& t = time_;
    t.unscaledDeltaTime = realDelta;
    t.realtime += realDelta;
    t.deltaTime = std::min(realDelta, t.maximumDeltaTime) * t.timeScale;
    t.smoothDeltaTime = t.frameCount == 0 ? t.deltaTime : t.smoothDeltaTime + (t.deltaTime - t.smoothDeltaTime) * 0.2f;
    ++t.frameCount;

    for (auto& s : systems_) s->BeginFrame();
    scenes_->Poll();
    world_->RunStarts();

    // Physics steps: the time scale shrinks the game time that passes, and the step may shrink
    // with it (bullet time), so the number of steps per real second can stay the same.
    fixedAccumulator_ += t.deltaTime;
    int guard = 0;
    while (fixedAccumulator_ >= t.fixedDeltaTime && guard++ < 1000) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        t.inFixedStep = true;
        t.fixedTime += t.fixedDeltaTime;
        ++t.fixedStepCount;
        world_->RunFixedUpdate();
        for (auto& s : systems_) s->PhysicsStep(t.fixedDeltaTime);
        world_->ResumeSequences(true);
        t.inFixedStep = false;
        world_->RunStarts();
    }
    t.time += t.deltaTime;

    world_->RunStarts();
    world_->RunUpdate();
    world_->RunInvokes();
    world_->ResumeSequences(false);
    world_->RunLateUpdate();
    for (auto& s : systems_) s->AfterUpdate();
    for (auto& s : systems_) s->Render();
    world_->FlushDestroys();
    for (auto& s : systems_) s->EndFrame();
}

void Engine::RunFrames(int n) {
    float dt = config_.fixedFrameTime > 0 ? config_.fixedFrameTime : 1.0f / 60.0f;
    for (int i = 0; i < n && !quit_; ++i) Frame(dt);
}

double Engine::FrameBudget() const {
    const PlatformSystem* platform = System<PlatformSystem>();
    if (idle_ || (platform && platform->inBackground())) return 1.0 / kBackgroundFrameRate;
    return targetFrameRate_ > 0 ? 1.0 / targetFrameRate_ : 0.0;
}

Engine::Clock::time_point Engine::TimedFrame(Clock::time_point last) {
    auto start = Clock::now();
    Frame(config_.fixedFrameTime > 0 ? config_.fixedFrameTime : std::chrono::duration<float>(start - last).count());
    return start;
}

#ifdef __EMSCRIPTEN__

namespace {
Engine::Clock::time_point browserFrameStart;
}

// The browser calls back once per animation frame and paces the frames itself. The call never
// returns, and the loop runs on after the caller's stack is gone: it keeps only the engine
// (which the game program holds on the heap) and the start of the last frame.
int Engine::Run() {
    browserFrameStart = Clock::now();
    emscripten_set_main_loop_arg(
        [](void* self) {
            auto* engine = static_cast<Engine*>(self);
            if (engine->quit_)
                emscripten_cancel_main_loop();
            else
                browserFrameStart = engine->TimedFrame(browserFrameStart);
        },
        this, 0, true);
    return 0;
}

#else

int Engine::Run() {
    auto last = Clock::now();
    while (!quit_) {
        last = TimedFrame(last);
        auto budget = std::chrono::duration<double>(FrameBudget());
        auto spent = Clock::now() - last;
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
    return exitCode_;
}

#endif

void Engine::SetFocus(bool focused) { world_->BroadcastFocus(focused); }

void Engine::NotifySceneLoaded(std::string_view scene) {
    idle_ = false;
    for (auto& s : systems_) s->OnSceneLoaded(scene);
}

}  // namespace eng

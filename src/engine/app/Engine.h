#pragma once
// The engine: owns the world, the time, the registered systems and the frame loop.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace eng {

struct EngineConfig {
    // No window, GL context or audio device: null renderer, loopback audio, scripted input.
    bool headless = true;
    // When positive, every frame lasts exactly this long (repeatable runs); else the real clock.
    float fixedFrameTime = 1.0f / 60.0f;
    uint64_t seed = 1;
    // Resource roots, searched in order; empty means those beside the executable, else the build's.
    std::vector<std::string> contentRoots;
    // Window settings for windowed runs.
    int width = 1280;
    int height = 720;
    std::string title = "Brakk";
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* GetOrNull();

    const EngineConfig& config() const { return config_; }
    World& world() { return *world_; }
    Resources& resources() { return *resources_; }
    SceneManager& scenes() { return *scenes_; }
    TimeState& time() { return time_; }

    // The running system of type T; null when the engine has none (or it is being destroyed).
    template <class T>
    T* System() const {
        // Components ask on every enable and query, so each type keeps the answer until the
        // list of systems changes.
        static struct {
            uint64_t generation = 0;
            T* system = nullptr;
        } slot;
        if (slot.generation != systemsGeneration_) {
            slot.system = nullptr;
            for (const auto& s : systems_)
                if (T* t = dynamic_cast<T*>(s.get())) {
                    slot.system = t;
                    break;
                }
            slot.generation = systemsGeneration_;
        }
        return slot.system;
    }

    // One frame that lasted realDelta seconds.
    void Frame(float realDelta);
    // n frames of the configured fixed frame time.
    void RunFrames(int n);
    // Frames until the condition holds or maxFrames pass; true if it held.
    template <class F>
    bool RunUntil(F&& condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            RunFrames(1);
        }
        return condition();
    }
    // The real loop of the game program: frames until Quit; returns the exit code.
    int Run();
    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // What the program exits with once the loop ends, however it is asked to end (0 unless set).
    void SetExitCode(int code) { exitCode_ = code; }
    int exitCode() const { return exitCode_; }

    // Focus of the application window, delivered to components.
    void SetFocus(bool focused);
    // Frames per second to aim for in Run; -1 is the platform's default (no cap beyond vsync).
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int targetFrameRate() const { return targetFrameRate_; }
    // The game says so while nothing on screen moves on its own (a pause); cleared when a scene loads.
    void SetIdle(bool idle) { idle_ = idle; }
    bool idle() const { return idle_; }
    // Frames a second Run gives an idle game, or one whose window is unfocused or hidden.
    static constexpr int kBackgroundFrameRate = 10;
    // The least time Run gives the next frame, in seconds; 0 leaves the pace to vsync.
    double FrameBudget() const;

    void NotifySceneLoaded(std::string_view scene);

    using Clock = std::chrono::steady_clock;

private:
    // One frame of the time since last (or of the fixed frame time); returns this frame's start.
    Clock::time_point TimedFrame(Clock::time_point last);
    void Shutdown();

    EngineConfig config_;
    TimeState time_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    // Unique over all engines of the process, renewed whenever systems_ changes.
    uint64_t systemsGeneration_ = 0;
    double fixedAccumulator_ = 0;
    int targetFrameRate_ = -1;
    int exitCode_ = 0;
    bool idle_ = false;
    // Set from signal handlers too.
    std::atomic<bool> quit_{false};
};

// The short form used everywhere: the running engine's system of type T, null while no engine
// runs or it has no such system.
template <class T>
T* System() {
    Engine* engine = Engine::GetOrNull();
    return engine ? engine->System<T>() : nullptr;
}

}  // namespace eng

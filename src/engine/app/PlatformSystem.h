#pragma once
// The platform in the frame loop: owns the window of windowed runs and the one SDL event pump,
// which hands window events to the window and input events to the input system. Headless it
// touches no SDL unless a test opens the game controllers.
#include "engine/app/EngineSystem.h"
#include "engine/app/SdlInput.h"

union SDL_Event;

namespace eng {

class PlatformSystem final : public EngineSystem {
public:
    // Windowed: opens the window (throws std::runtime_error naming what is missing) and the game
    // controllers.
    explicit PlatformSystem(Engine& engine);
    ~PlatformSystem() override;

    void BeginFrame() override;

    // Game controllers through SDL; headless runs without them see scripted pads only.
    bool OpenControllers() { return sdlInput_.OpenControllers(); }
    bool windowed() const { return windowed_; }
    // The window has lost the focus or is hidden (minimised, on another desktop).
    bool inBackground() const;

private:
    void PumpEvents();
    // One event of the pump: to the window, then to the engine's input system.
    void HandleEvent(const SDL_Event& event);

    Engine& engine_;
    SdlInput sdlInput_;
    bool windowed_ = false;
};

}  // namespace eng

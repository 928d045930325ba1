/*
 * Opens the window for windowed runs and drains the SDL queue when a frame begins. An event goes
 * to the window first, then to the input devices if an input system is running; a quit event also
 * asks the engine to stop. Headless runs open nothing, and their pump works only once controllers
 * are open.
 */
#include "engine/app/PlatformSystem.h"

#include <SDL.h>

#include "engine/app/Engine.h"
#include "engine/app/Window.h"
#include "engine/input/InputSystem.h"

namespace eng {

BRAKK_ENGINE_SYSTEM(PlatformSystem, SystemOrder::Platform);

PlatformSystem::PlatformSystem(Engine& engine) : engine_(engine) {
    const EngineConfig& config = engine.config();
    if (config.headless) return;
    WindowConfig wc;
    wc.title = config.title;
    wc.width = config.width;
    wc.height = config.height;
    Window::Open(wc);
    windowed_ = true;
    Window::SetFocusListener([this](bool focused) { engine_.SetFocus(focused); });
    sdlInput_.OpenControllers();
}

PlatformSystem::~PlatformSystem() {
    if (!windowed_) return;
    // The listener captures this object, so it is dropped before the window closes and the object
    // goes away.
    Window::SetFocusListener(nullptr);
    Window::Close();
}

bool PlatformSystem::inBackground() const { return windowed_ && (!Window::focused() || !Window::visible()); }

void PlatformSystem::BeginFrame() { PumpEvents(); }

void PlatformSystem::PumpEvents() {
    if (!windowed_ && !sdlInput_.controllersOpen()) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

void PlatformSystem::HandleEvent(const SDL_Event& event) {
    // The window's close button, or a signal SDL turned into an event.
    if (event.type == SDL_QUIT) engine_.Quit();
    Window::HandleEvent(event);
    if (InputSystem* input = System<InputSystem>()) sdlInput_.HandleEvent(event, input->devices());
}

}  // namespace eng

#pragma once
// The game's one SDL2 window with its OpenGL 3.3 core context. The platform system opens it and
// hands it the window events of its pump.
#include <functional>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace eng {

struct WindowConfig {
    std::string title = "Brakk";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // tests and benchmarks draw off screen
};

class Window {
public:
    using FocusListener = std::function<void(bool focused)>;

    // Opens the window; throws std::runtime_error naming what was missing when no display,
    // SDL video or a GL 3.3 core context is available.
    static void Open(const WindowConfig& config);
    static void Close();
    static bool IsOpen();

    // Size, focus and close requests; other events are left alone.
    static void HandleEvent(const SDL_Event& event);
    static void SetFocusListener(FocusListener listener);

    static void SwapBuffers();
    static int width();
    static int height();
    static bool focused();
    // Shown on screen: not hidden, not minimised.
    static bool visible();
    static bool closeRequested();
    static void ClearCloseRequest();

    static void SetSize(int width, int height);
    static void SetFullscreen(bool fullscreen);
    static bool fullscreen();
    // 0 = off, 1 = on; returns false when the driver refuses.
    static bool SetVSync(bool on);
    static void SetTitle(const std::string& title);
    static void SetCursorVisible(bool visible);
    static void SetCursorLocked(bool locked);
    static bool cursorLocked();
    static SDL_Window* handle();
};

}  // namespace eng

/*
 * Keeps the program's one window and its OpenGL context in a process-wide state that the static
 * Window functions read and change. Open builds it in steps and throws when one fails, leaving no
 * window behind. HandleEvent then keeps size, visibility, focus and the close request in line with
 * SDL's events. Calls that act on the window do nothing while none is open, whereas cursor wishes
 * and the focus listener are stored regardless and outlast Close.
 */
#include "engine/app/Window.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/render/GLApi.h"

namespace eng {

namespace {

// A null window means closed. Width and height are drawable pixels, not window points, and are 0
// while closed.
struct WindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int width = 0;
    int height = 0;
    bool focused = true;
    bool visible = true;
    bool closeRequested = false;
    bool cursorLocked = false;
    bool cursorVisible = true;
    Window::FocusListener focusListener;
};

WindowState& state() {
    // Made on first use, so it is ready even for a call during static initialisation.
    static WindowState s;
    return s;
}

// Cursor wishes made before the window existed take effect when it opens.
void ApplyCursor() {
    auto& s = state();
    if (!s.window) return;
    SDL_SetRelativeMouseMode(s.cursorLocked ? SDL_TRUE : SDL_FALSE);
    // Where relative mode is refused, a locked cursor is at least hidden.
    SDL_ShowCursor(s.cursorVisible && !s.cursorLocked ? SDL_ENABLE : SDL_DISABLE);
}

// SDL falls back to drivers that show nothing when no display can be reached; the game would
// then run unseen. They are taken only when asked for by name (SDL_VIDEODRIVER).
bool ShowsNothing(const char* driver) {
    // No driver name means video is not running, which shows nothing either.
    if (!driver) return true;
    if (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0) return false;
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // The request may be a list of drivers, so it is enough that it contains the name: "x11,dummy"
    // permits dummy.
    return !requested || !SDL_strcasestr(requested, driver);
}

void ReadDrawableSize() {
    auto& s = state();
    SDL_GL_GetDrawableSize(s.window, &s.width, &s.height);
}

}  // namespace

void Window::Open(const WindowConfig& config) {
    auto& s = state();
    // With a window already open the call changes nothing and the new config is ignored.
    if (s.window) return;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("Cannot open a window: SDL video is unavailable (") + SDL_GetError() + ")");
    if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
        // Takes back the start made above, so a later Open can try again from the beginning.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(
            "Cannot open a window: no display found (DISPLAY is unset or names no running X server, and no "
            "Wayland compositor answers)");
    }
#ifdef __EMSCRIPTEN__
    // WebGL 2, which emscripten offers as GLES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    // The page's picture in RGBA8 like the multisampled scene resolved into it: GLES refuses a
    // resolve between formats, and without alpha the picture is RGB8 (the city stayed black).
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    // SDL reads these attributes when it creates the window and the context, so they must all be
    // set before that.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                config.height, flags);
    if (!s.window) {
        // Copied first, because quitting the subsystem may replace SDL's error text.
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot open a window: " + error);
    }
    s.context = SDL_GL_CreateContext(s.window);
    // Creating the context also makes it current, which the version query relies on. The version
    // is major times ten plus minor, so 33 is reported as "3.3".
    if (!s.context || GLVersion() < kRequiredGLVersion) {
        std::string error = s.context ? "the driver offers only OpenGL " + std::to_string(GLVersion() / 10) + "." +
                                            std::to_string(GLVersion() % 10)
                                      : SDL_GetError();
        // Comes after the message is built, since that still asks the context for its version.
        Close();
        throw std::runtime_error(std::string(kRequiredGLName) + " context is required but could not be created: " + error);
    }
    // The swap interval belongs to the current context, so it can only be set once there is one.
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    ReadDrawableSize();
    ApplyCursor();
    // Focus is assumed until an event says otherwise, and a close request left from an earlier
    // window is forgotten.
    s.focused = true;
    s.visible = !config.hidden;
    s.closeRequested = false;
}

void Window::Close() {
    auto& s = state();
    // Either part may be missing when Open fails halfway. The context goes before the window it
    // was made for.
    if (s.context) SDL_GL_DeleteContext(s.context);
    if (s.window) SDL_DestroyWindow(s.window);
    // SDL video stays up until the process ends: quitting it unloads the GL driver, and reopening
    // a window (tests, a changed display mode) would load it again each time.
    s.context = nullptr;
    s.window = nullptr;
    s.width = s.height = 0;
}

bool Window::IsOpen() { return state().window != nullptr; }

void Window::HandleEvent(const SDL_Event& event) {
    auto& s = state();
    if (event.type == SDL_QUIT) s.closeRequested = true;
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // An event can still be queued after the window was closed, and there is then
                // nothing to measure.
                if (s.window) ReadDrawableSize();
                break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                s.visible = true;
                break;
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_MINIMIZED:
                s.visible = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_FOCUS_LOST: {
                bool gained = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                // Only a change is passed on. As Open starts with the focus assumed, a first
                // gained event calls no listener. The state is updated before the call, so the
                // listener sees the new value.
                if (gained != s.focused) {
                    s.focused = gained;
                    if (s.focusListener) s.focusListener(gained);
                }
                break;
            }
            default:
                break;
        }
    }
}

// A null listener is allowed and switches the notification off.
void Window::SetFocusListener(FocusListener listener) { state().focusListener = std::move(listener); }

void Window::SwapBuffers() {
    if (IsOpen()) SDL_GL_SwapWindow(state().window);
}

int Window::width() { return state().width; }
int Window::height() { return state().height; }
bool Window::focused() { return state().focused; }
bool Window::visible() { return state().visible; }
// Stays true after SDL_QUIT until it is cleared or a new window opens.
bool Window::closeRequested() { return state().closeRequested; }
void Window::ClearCloseRequest() { state().closeRequested = false; }

void Window::SetSize(int width, int height) {
    if (!IsOpen() || width <= 0 || height <= 0) return;
    // The size asked for is in window points, while width() and height() give pixels: 1280 by 720
    // at scale 2 reads back as 2560 by 1440. Reading it at once saves waiting for the size event.
    SDL_SetWindowSize(state().window, width, height);
    ReadDrawableSize();
}

void Window::SetFullscreen(bool on) {
    if (!IsOpen()) return;
    SDL_SetWindowFullscreen(state().window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    ReadDrawableSize();
}

bool Window::fullscreen() {
    // The desktop fullscreen value contains this bit, so the test also holds for the mode that
    // Open and SetFullscreen use.
    return IsOpen() && (SDL_GetWindowFlags(state().window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// False means that no window is open or that the driver refused the interval.
bool Window::SetVSync(bool on) { return IsOpen() && SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

void Window::SetTitle(const std::string& title) {
    if (IsOpen()) SDL_SetWindowTitle(state().window, title.c_str());
}

void Window::SetCursorVisible(bool visible) {
    state().cursorVisible = visible;
    ApplyCursor();
}

void Window::SetCursorLocked(bool locked) {
    // Locking hides the cursor without touching cursorVisible, so unlocking brings back the
    // visibility last asked for.
    state().cursorLocked = locked;
    ApplyCursor();
}

bool Window::cursorLocked() { return state().cursorLocked; }
SDL_Window* Window::handle() { return state().window; }

}  // namespace eng

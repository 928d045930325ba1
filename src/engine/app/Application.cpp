/*
 * Keeps the application-wide settings in one static AppState and passes changes on to the Window,
 * SDL or the running Engine. Some getters read the stored value, others ask the Window, and the
 * quit request and cursor visibility combine both. The mobile, web and desktop checks all go
 * through platform(), so an override changes them together. Constructing an Engine calls Reset,
 * which puts stored settings made earlier back to their defaults.
 */
#include "engine/app/Application.h"

#include <SDL.h>

#include <cctype>
#include <ctime>

#include "engine/app/Engine.h"
#include "engine/app/Window.h"
#include "engine/log/Log.h"

namespace eng {

namespace {

struct AppState {
    int targetFrameRate = -1;
    bool vSync = true;
    bool keepAwake = false;
    bool runInBackground = false;
    bool cursorVisible = true;
    bool quit = false;
    bool overridden = false;
    // Read only while overridden is true; until then this value has no effect.
    RuntimePlatform overridePlatform = RuntimePlatform::LinuxPlayer;
    std::function<bool(const std::string&)> opener;
};

// A function-local static is built on first use, so calls made during static initialization
// elsewhere find it ready.
AppState& state() {
    static AppState s;
    return s;
}

bool StartsWith(const std::string& s, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Chosen at compile time. IPhonePlayer is never returned here; it comes only from an override.
RuntimePlatform BuiltPlatform() {
#if defined(__EMSCRIPTEN__)
    return RuntimePlatform::WebGLPlayer;
#elif defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

}  // namespace

void Application::SetTargetFrameRate(int fps) {
    // Zero and all negative rates are stored as -1, so 0 and -60 both mean no target.
    state().targetFrameRate = fps <= 0 ? -1 : fps;
    if (Engine* e = Engine::GetOrNull()) e->SetTargetFrameRate(state().targetFrameRate);
}
int Application::targetFrameRate() { return state().targetFrameRate; }

void Application::SetVSync(bool on) {
    state().vSync = on;
    Window::SetVSync(on);
}
bool Application::vSync() { return state().vSync; }

void Application::SetFullScreen(bool on) { Window::SetFullscreen(on); }
bool Application::fullScreen() { return Window::fullscreen(); }

void Application::SetResolution(int width, int height, bool fullScreen) {
    // Full screen is left first so that the size is applied to a window, then entered again if
    // asked for.
    Window::SetFullscreen(false);
    Window::SetSize(width, height);
    if (fullScreen) Window::SetFullscreen(true);
}

int Application::screenWidth() { return Window::width(); }
int Application::screenHeight() { return Window::height(); }

bool Application::OpenURL(const std::string& url) {
    bool web = StartsWith(url, "http://") || StartsWith(url, "https://");
    bool clean = url.find_first_of(" \t\r\n\"'<>`") == std::string::npos;
    if (!web || !clean) {
        Log::Warning("[Application] Refused to open \"" + url + "\": only http and https links are opened");
        return false;
    }
    auto& s = state();
    // An installed opener replaces SDL, and its result becomes the caller's; it sees only links
    // that passed the checks above.
    if (s.opener) return s.opener(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("[Application] Could not open \"" + url + "\": " + SDL_GetError());
        return false;
    }
    return true;
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) { state().opener = std::move(opener); }

std::string Application::version() { return BRAKK_VERSION; }

RuntimePlatform Application::platform() {
    auto& s = state();
    return s.overridden ? s.overridePlatform : BuiltPlatform();
}

void Application::SetPlatformOverride(const std::string& name) {
    auto& s = state();
    // Assumes a known name; the last branch takes this back, so an unknown or empty name also
    // drops an earlier override.
    s.overridden = true;
    if (name == "Android")
        s.overridePlatform = RuntimePlatform::Android;
    else if (name == "iOS" || name == "IPhonePlayer")
        s.overridePlatform = RuntimePlatform::IPhonePlayer;
    else if (name == "WebGL" || name == "WebGLPlayer")
        s.overridePlatform = RuntimePlatform::WebGLPlayer;
    else
        s.overridden = false;
}

bool Application::isMobilePlatform() {
    auto p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

bool Application::isWebPlayer() { return platform() == RuntimePlatform::WebGLPlayer; }
bool Application::isDesktop() { return !isMobilePlatform() && !isWebPlayer(); }

LocalDate Application::localDate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become year 2024, month 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void Application::SetKeepScreenAwake(bool on) {
    state().keepAwake = on;
    if (!Window::IsOpen()) return;
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}
bool Application::keepScreenAwake() { return state().keepAwake; }

void Application::SetRunInBackground(bool on) { state().runInBackground = on; }
bool Application::runInBackground() { return state().runInBackground; }

void Application::SetCursorVisible(bool visible) {
    state().cursorVisible = visible;
    Window::SetCursorVisible(visible);
}
// A locked cursor reports hidden, yet the stored setting is untouched and counts again after
// unlocking.
bool Application::cursorVisible() { return state().cursorVisible && !Window::cursorLocked(); }

void Application::SetCursorLocked(bool locked) { Window::SetCursorLocked(locked); }
bool Application::cursorLocked() { return Window::cursorLocked(); }

void Application::Quit() {
#ifdef __EMSCRIPTEN__
    // A page cannot close its tab: stopping would only freeze the game on its last frame.
    Log::Info("[Application] A web page cannot quit; the game goes on");
#else
    state().quit = true;
    if (Engine* e = Engine::GetOrNull()) e->Quit();
#endif
}
bool Application::quitRequested() { return state().quit || Window::closeRequested(); }
// Clears both sources that quitRequested joins; with either one left set, it would still return
// true.
void Application::ClearQuitRequest() {
    state().quit = false;
    Window::ClearCloseRequest();
}

bool Application::isFocused() { return Window::focused(); }

// Replaces the whole state, the URL opener included, so an opener must be installed after the
// engine is constructed.
void Application::Reset() { state() = AppState{}; }

}  // namespace eng

#pragma once
// Services of the application around the game: frame rate, screen, links, platform, cursor, quit.
#include <functional>
#include <string>

namespace eng {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, WebGLPlayer, Android, IPhonePlayer };

struct LocalDate {
    int year = 0, month = 0, day = 0;  // month 1..12
};

class Application {
public:
    // -1 leaves the pace to the platform (vertical sync on the desktop).
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();
    static void SetVSync(bool on);
    static bool vSync();

    static void SetFullScreen(bool on);
    static bool fullScreen();
    static void SetResolution(int width, int height, bool fullScreen);
    static int screenWidth();
    static int screenHeight();

    // Opens http and https links in the browser; any other link is refused and logged.
    // Returns whether the link was handed on.
    static bool OpenURL(const std::string& url);
    // Tests and headless runs put a recorder here instead of a browser.
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);

    static std::string version();
    static RuntimePlatform platform();
    // The game's Globals may name another platform ("Android", "iOS", "WebGL"): the desktop
    // build then behaves as that platform. Unknown names keep the real one.
    static void SetPlatformOverride(const std::string& name);
    static bool isMobilePlatform();
    static bool isWebPlayer();
    static bool isDesktop();
    static bool isEditor() { return false; }
    static LocalDate localDate();

    static void SetKeepScreenAwake(bool on);
    static bool keepScreenAwake();
    static void SetRunInBackground(bool on);
    static bool runInBackground();
    static void SetCursorVisible(bool visible);
    static bool cursorVisible();
    // Locked: hidden and held at the window centre, relative motion only.
    static void SetCursorLocked(bool locked);
    static bool cursorLocked();

    static void Quit();
    static bool quitRequested();
    static void ClearQuitRequest();
    static bool isFocused();

    // Back to the start-up state (tests).
    static void Reset();
};

}  // namespace eng

// The window in a windowed engine: focus and close events reach the game, one pump feeds window
// and input, and a driver without GL 3.3 core or a machine without a display ends start-up with
// one clear message.
#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/Window.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

namespace {

// Starts real windowed engines on a display and checks them from both sides: window events are
// either handed straight to Window::HandleEvent, which acts at once, or pushed into SDL's queue,
// where they wait for the next frame's pump. The probe component records the focus calls that
// reach game objects. The failure tests change environment variables that apply to the whole
// process, so they put them back before going on. They also check that a start that throws leaves
// neither a window nor a registered engine.
struct FocusProbe : eng::Component {
    std::vector<bool> seen;
    void OnApplicationFocus(bool focused) override { seen.push_back(focused); }
};

SDL_Event WindowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

// Turns headless off and picks 320 x 200, a size the first test can recognise when it reads back
// the width and height.
eng::EngineConfig SmallWindow() {
    eng::EngineConfig c;
    c.headless = false;
    c.width = 320;
    c.height = 200;
    return c;
}

class WindowTest : public ::testing::Test {
protected:
    // A skip raised in SetUp also keeps the test body from running, so machines without an X
    // display report these tests as skipped and not as failed.
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
    }
};

TEST_F(WindowTest, FocusChangesReachComponentsOnceAndClosingQuits) {
    eng::Engine engine(SmallWindow());
    auto* probe = eng::GameObject::Create("Probe")->AddComponent<FocusProbe>();
    engine.RunFrames(1);
    EXPECT_EQ(eng::Window::width(), 320);
    EXPECT_EQ(eng::Application::screenHeight(), 200);
    eng::Window::HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    eng::Window::HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // no change, no call
    eng::Window::HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    // Read without running a frame, so the calls must already have arrived inside HandleEvent.
    // Three events give two entries because the second loss changed nothing.
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true}));
    EXPECT_FALSE(engine.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The quit event sits in the queue until a frame pumps it, so the request shows up after the
    // next RunFrames and not here.
    SDL_PushEvent(&quit);
    engine.RunFrames(1);
    EXPECT_TRUE(engine.quitRequested()) << "closing the window ends the game loop";
}

TEST_F(WindowTest, OnePumpFeedsTheWindowAndInputInTheSameFrame) {
    eng::Engine engine(SmallWindow());
    engine.RunFrames(1);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_P;
    // Names the engine's own window as the target of the key, as SDL does for real key presses.
    key.key.windowID = SDL_GetWindowID(eng::Window::handle());
    ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();
    // Queued behind the key on purpose: losing focus lets go of held keys, yet the press from
    // earlier in the same pump must still count as a press in this frame.
    SDL_Event lost = WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_EQ(SDL_PushEvent(&lost), 1) << SDL_GetError();
    engine.RunFrames(1);
    EXPECT_TRUE(eng::Input::GetKeyDown(eng::Key::P));
    EXPECT_FALSE(eng::Window::focused());
}

TEST_F(WindowTest, AnUnfocusedOrHiddenWindowGetsFramesAtTheBackgroundRate) {
    eng::Engine engine(SmallWindow());
    const double background = 1.0 / eng::Engine::kBackgroundFrameRate;
    // The steps run in order on one window, in pairs that slow the pace and then restore it. Each
    // second step has to undo the first, or the state would leak into the pair after it.
    struct Step {
        Uint8 event;
        double budget;
    } steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, background}, {SDL_WINDOWEVENT_FOCUS_GAINED, 0.0},
        {SDL_WINDOWEVENT_MINIMIZED, background},  {SDL_WINDOWEVENT_RESTORED, 0.0},
        {SDL_WINDOWEVENT_HIDDEN, background},     {SDL_WINDOWEVENT_SHOWN, 0.0},
    };
    EXPECT_EQ(engine.FrameBudget(), 0.0) << "a shown, focused window leaves the pace to vsync";
    for (const Step& s : steps) {
        eng::Window::HandleEvent(WindowEvent(s.event));
        EXPECT_DOUBLE_EQ(engine.FrameBudget(), s.budget) << int(s.event);
    }
}

TEST_F(WindowTest, MissingGl33ContextEndsWithOneClearMessage) {
    // Mesa offers at most this version, so no 3.3 core context can be made.
    setenv("MESA_GL_VERSION_OVERRIDE", "3.0", 1);
    try {
        eng::Window::Open({});
        // Reached when the context was made after all. Closing the window here keeps it from
        // staying open for later tests in the same process.
        eng::Window::Close();
        ADD_FAILURE() << "a 3.3 core context was made although the driver offers 3.0";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("OpenGL 3.3 core profile context is required"), std::string::npos)
            << e.what();
    }
    // Runs after either outcome, because the exception is caught above. Left set, the override
    // would make later windowed tests in this process fail as well.
    unsetenv("MESA_GL_VERSION_OVERRIDE");
    EXPECT_FALSE(eng::Window::IsOpen());
}

TEST_F(WindowTest, AFailedWindowedStartLeavesNoEngineBehind) {
    setenv("MESA_GL_VERSION_OVERRIDE", "3.0", 1);
    eng::EngineConfig windowed;
    windowed.headless = false;
    // The constructor throws, so no destructor runs for this engine. Whatever was registered
    // globally must be undone on the way out, or GetOrNull would return a dangling pointer.
    EXPECT_THROW(eng::Engine{windowed}, std::runtime_error);
    unsetenv("MESA_GL_VERSION_OVERRIDE");
    EXPECT_EQ(eng::Engine::GetOrNull(), nullptr) << "no pointer to the engine that never started";
    // The game may try again, headless or with other settings.
    eng::Engine engine;
    engine.RunFrames(1);
    EXPECT_EQ(eng::Engine::GetOrNull(), &engine);
}

// Runs in a process of its own (one test per process under ctest), before SDL video starts.
TEST(WindowWithoutDisplay, StartUpSaysSoInsteadOfRunningUnseen) {
    // SDL chooses its video driver when video starts, so changing the environment after that would
    // no longer affect the outcome.
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "SDL video already started in this process";
    // Copied into a string before unsetenv, since the pointer from getenv need not stay valid once
    // the variable is removed.
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    eng::EngineConfig windowed;
    windowed.headless = false;
    try {
        // Two outcomes are accepted: a real driver opens, or start-up throws with the message
        // checked below. The engine's scope ends inside the try block, so it is gone before
        // GetOrNull is checked.
        eng::Engine engine(windowed);
        // Only a real driver may have opened it (a console with a graphics device).
        EXPECT_STRNE(SDL_GetCurrentVideoDriver(), "offscreen");
        EXPECT_STRNE(SDL_GetCurrentVideoDriver(), "dummy");
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no display found"), std::string::npos) << e.what();
    }
    EXPECT_EQ(eng::Engine::GetOrNull(), nullptr);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace

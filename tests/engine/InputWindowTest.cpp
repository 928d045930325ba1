// With the game window open its owner pumps SDL's events and hands them to the input system;
// pointer points come out in screen pixels from the bottom left; the cursor can be locked.
#include <gtest/gtest.h>

#include <stdexcept>

#include <SDL.h>

#include "engine/app/Window.h"
#include "engine/input/InputSystem.h"
#include "support/SystemLibraryAllocations.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class InputWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::WindowConfig config;
        config.width = 320;
        config.height = 240;
        config.hidden = true;
        try {
            brakk::test::SystemLibraryAllocations systemLibrary;
            eng::Window::Open(config);
        } catch (const std::runtime_error& e) {
            GTEST_SKIP() << e.what();
        }
    }
    void TearDown() override { eng::Window::Close(); }
};

TEST_F(InputWindowTest, WindowOwnerPumpsAndPointsAreFromTheBottomLeft) {
    eng::InputSystem input;
    {
        brakk::test::SystemLibraryAllocations systemLibrary;
        input.OpenDevices();
    }
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(eng::Window::handle());
    e.motion.x = 10;
    e.motion.y = 20;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    input.StartFrame(kDt);
    EXPECT_EQ(input.devices().mousePosition(), (eng::Vec2{0, 0})) << "the system left the queue to the window";

    int id = eng::Window::AddEventListener([&](const SDL_Event& ev) { input.HandleEvent(ev); });
    eng::Window::PumpEvents();
    eng::Window::RemoveEventListener(id);
    input.StartFrame(kDt);
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(eng::Window::handle(), &w, &h);
    SDL_GL_GetDrawableSize(eng::Window::handle(), &pw, &ph);
    float sx = static_cast<float>(pw) / w, sy = static_cast<float>(ph) / h;
    EXPECT_EQ(input.devices().mousePosition(), (eng::Vec2{10 * sx, ph - 20 * sy}));
    EXPECT_EQ(input.devices().screenSize(), (eng::Vec2{static_cast<float>(pw), static_cast<float>(ph)}));
}

TEST_F(InputWindowTest, LockedCursorIsHidden) {
    eng::InputSystem input;
    EXPECT_TRUE(input.cursorFree());
    input.SetCursorFree(false);
    EXPECT_FALSE(input.cursorFree());
    EXPECT_TRUE(eng::Window::cursorLocked());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    input.SetCursorFree(true);
    EXPECT_FALSE(eng::Window::cursorLocked());
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

}  // namespace

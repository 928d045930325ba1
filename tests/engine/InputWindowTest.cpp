// With a window open its owner pumps SDL's events and hands them to the input system; pointer
// points come out in screen pixels from the bottom left; the cursor can be locked.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/InputSystem.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class InputWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
        window = SDL_CreateWindow("input test", 0, 0, 320, 240, SDL_WINDOW_HIDDEN);
        if (!window) GTEST_SKIP() << SDL_GetError();
    }
    void TearDown() override {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = nullptr;
};

TEST_F(InputWindowTest, WindowOwnerPumpsAndPointsAreFromTheBottomLeft) {
    eng::InputSystem input;
    input.OpenDevices();
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.x = 10;
    e.motion.y = 20;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    input.StartFrame(kDt);
    EXPECT_EQ(input.devices().mousePosition(), (eng::Vec2{0, 0})) << "the system left the queue to the window";

    SDL_Event polled;
    bool found = false;
    while (SDL_PollEvent(&polled)) {
        found = found || polled.type == SDL_MOUSEMOTION;
        input.HandleEvent(polled);
    }
    ASSERT_TRUE(found);
    input.StartFrame(kDt);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(input.devices().mousePosition(), (eng::Vec2{10, static_cast<float>(h - 20)}));
    EXPECT_EQ(input.devices().screenSize(), (eng::Vec2{static_cast<float>(w), static_cast<float>(h)}));
}

TEST_F(InputWindowTest, LockedCursorIsHidden) {
    eng::InputSystem input;
    EXPECT_TRUE(input.cursorFree());
    input.SetCursorFree(false);
    EXPECT_FALSE(input.cursorFree());
    EXPECT_TRUE(SDL_GetRelativeMouseMode() || SDL_ShowCursor(SDL_QUERY) == SDL_DISABLE);
    input.SetCursorFree(true);
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

}  // namespace

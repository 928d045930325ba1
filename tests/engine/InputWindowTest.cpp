// With a window open, pointer points come out in drawable pixels from the bottom left; the
// cursor can be locked.
#include <gtest/gtest.h>

#include <stdexcept>

#include <SDL.h>

#include "engine/app/SdlInput.h"
#include "engine/app/Window.h"
#include "engine/input/InputSystem.h"
#include "support/SystemLibraryAllocations.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Opens a small hidden window for each test. Where none can be opened the test is skipped, not
// failed.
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
            // A skip in SetUp keeps the test body from running, but gtest still calls TearDown, so
            // Window::Close also runs after an Open that threw.
            GTEST_SKIP() << e.what();
        }
    }
    void TearDown() override { eng::Window::Close(); }
};

TEST_F(InputWindowTest, PointerPointsAreDrawablePixelsFromTheBottomLeft) {
    eng::InputSystem input;
    eng::SdlInput sdl;
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(eng::Window::handle());
    e.motion.x = 10;
    e.motion.y = 20;
    sdl.HandleEvent(e, input.devices());
    input.StartFrame(kDt);
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(eng::Window::handle(), &w, &h);
    SDL_GL_GetDrawableSize(eng::Window::handle(), &pw, &ph);
    // Window units and drawable pixels differ on high-density displays, so the scale is measured.
    // With a drawable of 320 x 240 the scale is 1, and a pointer at (10, 20) from the top left
    // becomes (10, 220); at twice the density it is (20, 440).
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
    // SDL_QUERY asks for the cursor state without changing it.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    input.SetCursorFree(true);
    EXPECT_FALSE(eng::Window::cursorLocked());
    // Freeing the cursor must also leave SDL's relative mode, in which the pointer doesn't move
    // freely.
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

}  // namespace

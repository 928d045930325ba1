// The platform's one event pump without a window: once a headless engine opens SDL's game
// controllers, a virtual controller is plugged in, used and pulled out, and key events reach the
// engine's input in the frame they were sent.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/app/PlatformSystem.h"
#include "engine/input/InputSystem.h"
#include "support/EngineFixture.h"
#include "support/SystemLibraryAllocations.h"

namespace {

// Drives a headless engine through whole frames, with SDL's own queue and joystick layer as the
// source of input. The fixture opens the controllers on top of the base set-up, and a small RAII
// pad stands in for hardware. A test changes SDL state or pushes an event, runs one frame so the
// engine pumps it, then reads the result from the input system. Checks must follow a frame,
// because nothing here hands events to the input system directly.
class PlatformPumpTest : public brakk::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Declared before the call below so that it is still alive while SDL opens its
        // controllers; it ends with SetUp.
        brakk::test::SystemLibraryAllocations systemLibrary;
        ASSERT_TRUE(engine->System<eng::PlatformSystem>()->OpenControllers());
    }
    eng::InputSystem& input() { return *engine->System<eng::InputSystem>(); }
};

// Owns one virtual SDL joystick: the device index from attaching and the handle from opening it.
// Either step can fail, so ok() must hold before Button or Axis is used.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // Sets one bit per axis from bit 0 up: with SDL's six controller axes this is (1 << 6) - 1
        // = 63. The button mask below is built the same way.
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.name = "Virtual Test Pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() { Unplug(); }
    bool ok() const { return joystick_ != nullptr; }
    void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
    void Axis(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(joystick_, a, v); }
    // Closes the handle before detaching the device behind it. Resetting both members makes a
    // second call do nothing, which matters because the destructor calls this again after a test
    // has unplugged the pad itself.
    void Unplug() {
        if (joystick_) SDL_JoystickClose(joystick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        joystick_ = nullptr;
        index_ = -1;
    }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(PlatformPumpTest, PlugUseAndUnplugThroughSdl) {
    eng::InputSystem& input = this->input();
    input.SetMapping(eng::InputMapping::Parse(
        "[Jump]\npositive = pad a\n[Horizontal]\naxis = pad left x\ndead = 0.1\n"
        "[D-Pad Horizontal]\nnegative = pad dpad left\npositive = pad dpad right\n",
        "test"));
    // A frame without a pad shows that the list starts empty, so the single pad counted later must
    // be the virtual one.
    engine->RunFrames(1);
    ASSERT_TRUE(input.devices().pads().empty());

    VirtualPad pad;
    if (!pad.ok()) GTEST_SKIP() << "SDL has no virtual joysticks here: " << SDL_GetError();
    engine->RunFrames(1);
    ASSERT_EQ(input.devices().pads().size(), 1u);
    EXPECT_FALSE(input.devices().padNames().front().empty());

    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    // The lowest Sint16 value has to come out as exactly -1 on the mapped axis, well past its dead
    // zone of 0.1.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    engine->RunFrames(1);
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("D-Pad Horizontal"), 1.0f);

    // A and the D-pad are still held and the stick is still pushed over here. The releases and
    // zero axes checked next must therefore come from the removal of the pad.
    pad.Unplug();
    engine->RunFrames(1);
    EXPECT_TRUE(input.devices().pads().empty());
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(input.GetAxis("D-Pad Horizontal"), 0.0f);
}

TEST_F(PlatformPumpTest, KeyEventsPumpedWithoutAWindow) {
    eng::InputSystem& input = this->input();
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_P;
    // SDL_PushEvent returns 1 when the event was queued and 0 when a filter dropped it, so
    // anything but 1 would make the key check below meaningless.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    engine->RunFrames(1);
    EXPECT_TRUE(input.devices().GetKeyDown(eng::Key::P));
}

}  // namespace

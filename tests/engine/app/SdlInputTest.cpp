// SDL's events turned into device state: typed text, keys by position, pointer points from the
// bottom left, focus loss, and controller events.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include <SDL_events.h>

#include "engine/app/SdlInput.h"
#include "engine/input/InputSystem.h"

namespace {

using eng::InputSystem;
using eng::Key;
using eng::MouseButton;
using eng::PadAxis;
using eng::PadButton;

// Builds SDL events by hand and passes them to SdlInput::HandleEvent, which writes them into an
// InputSystem's devices. No window or event queue takes part. StartFrame then turns what was
// gathered since the last frame into the state that the queries read, so the tests send events,
// start a frame and check, in that order. A further StartFrame without events shows what lasts
// beyond one frame. The step length below is passed to those calls.
constexpr float kDt = 1.0f / 60.0f;

// Clears the whole union first, so fields the test does not set, such as modifiers and window id,
// are zero and not stack garbage. The scancode names a key position; the layout-dependent keycode
// stays 0.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Copies at most one byte less than the buffer holds. The last byte keeps its zero from the
// memset, so even a text that is too long stays terminated, though cut short.
SDL_Event TextEvent(const char* text) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}

// The pad argument goes into SDL's instance id field, which has to match the id given to
// ConnectPad for the event to find its pad.
SDL_Event PadAxisEvent(int pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

// Sets the event type and the state field from the same flag, so the two cannot disagree whichever
// one the receiver reads.
SDL_Event PadButtonEvent(int pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// Text comes from two sources: text events supply "h" and the two UTF-8 bytes of é, while Return
// and Backspace key events supply "\n" and "\b". The repeated Return adds a second "\n", which
// gives the expected string in event order.
TEST(SdlInput, TypedCharactersAndReturnFromSdlEvents) {
    InputSystem input;
    eng::SdlInput sdl;
    sdl.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_H), input.devices());
    sdl.HandleEvent(TextEvent("h"), input.devices());
    sdl.HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_H), input.devices());
    sdl.HandleEvent(TextEvent("\xC3\xA9"), input.devices());  // é
    sdl.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN), input.devices());
    sdl.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, /*repeat*/ true), input.devices());
    sdl.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE), input.devices());
    input.StartFrame(kDt);
    EXPECT_EQ(input.devices().inputString(), "h\xC3\xA9\n\n\b");
    // H went down and up before the frame began. Both edges must show in that one frame, or a
    // quick tap between two frames would be lost.
    EXPECT_TRUE(input.devices().GetKeyUp(Key::H));
    EXPECT_TRUE(input.devices().GetKeyDown(Key::H));
    EXPECT_TRUE(input.devices().GetKeyDown(Key::Return));
    EXPECT_TRUE(input.devices().anyKey());
    // No events come in between, so this frame shows what carries over: Return has had no key-up
    // and remains held, while its press edge and the text are gone.
    input.StartFrame(kDt);
    EXPECT_EQ(input.devices().inputString(), "") << "typed text lasts one frame";
    EXPECT_TRUE(input.devices().GetKey(Key::Return));
    EXPECT_FALSE(input.devices().GetKeyDown(Key::Return)) << "key repeat is no new press";
}

TEST(SdlInput, KeysMapByPosition) {
    const std::pair<SDL_Scancode, Key> table[] = {
        {SDL_SCANCODE_W, Key::W},           {SDL_SCANCODE_0, Key::Alpha0},
        {SDL_SCANCODE_9, Key::Alpha9},      {SDL_SCANCODE_KP_0, Key::Keypad0},
        {SDL_SCANCODE_KP_PERIOD, Key::KeypadPeriod}, {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
        {SDL_SCANCODE_KP_PLUS, Key::KeypadPlus},     {SDL_SCANCODE_KP_MINUS, Key::KeypadMinus},
        {SDL_SCANCODE_KP_MULTIPLY, Key::KeypadMultiply}, {SDL_SCANCODE_KP_DIVIDE, Key::KeypadDivide},
        {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_LSHIFT, Key::LeftShift}, {SDL_SCANCODE_UP, Key::UpArrow},
    };
    // Fresh objects for each row keep a key pressed by an earlier row from satisfying a later
    // check. The name round trip also catches two keys that share a name.
    for (const auto& [code, key] : table) {
        InputSystem input;
        eng::SdlInput sdl;
        sdl.HandleEvent(KeyEvent(SDL_KEYDOWN, code), input.devices());
        input.StartFrame(kDt);
        EXPECT_TRUE(input.devices().GetKeyDown(key)) << eng::KeyName(key);
        EXPECT_EQ(eng::KeyFromName(eng::KeyName(key)), key);
    }
    // A scancode without a counterpart gives Key::None and not some arbitrary key.
    EXPECT_EQ(eng::KeyFromSdlScancode(SDL_SCANCODE_APPLICATION), Key::None);
}

// SDL counts y downward from the top. With a height of 600, y = 50 becomes 600 - 50 = 550, and a
// relative move of 3 down becomes -3. The screen size must be set first, since the flip depends on
// it.
TEST(SdlInput, MouseEventsGiveScreenPointsFromTheBottomLeft) {
    InputSystem input;
    eng::SdlInput sdl;
    input.devices().SetScreenSize({800, 600});
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;
    e.motion.y = 50;
    e.motion.xrel = 4;
    e.motion.yrel = 3;
    sdl.HandleEvent(e, input.devices());
    // Touch copies SDL makes of finger events are not the mouse.
    e.motion.which = SDL_TOUCH_MOUSEID;
    // The event still carries the relative move of (4, 3). If it were taken as a mouse event, the
    // position would jump to x = 700 and the delta would double to (8, -6).
    e.motion.x = 700;
    sdl.HandleEvent(e, input.devices());
    input.StartFrame(kDt);
    EXPECT_EQ(input.devices().mousePosition(), (eng::Vec2{100, 550}));
    EXPECT_EQ(input.devices().mouseDelta(), (eng::Vec2{4, -3}));
}

TEST(SdlInput, FocusLossLetsGoOfEverything) {
    InputSystem input;
    eng::SdlInput sdl;
    input.SetMapping(eng::InputMapping::Parse("[Fire1]\npositive = mouse left\n", "test"));
    input.devices().KeyDown(Key::W);
    input.devices().MouseButtonDown(MouseButton::Left);
    // This frame takes in the presses, so W and the left button are already held when focus goes.
    // The next frame can then show a release with no key-up or button-up event sent.
    input.StartFrame(kDt);
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    sdl.HandleEvent(e, input.devices());
    input.StartFrame(kDt);
    EXPECT_FALSE(input.devices().GetKey(Key::W));
    EXPECT_TRUE(input.devices().GetKeyUp(Key::W));
    EXPECT_FALSE(input.GetButton("Fire1"));
    EXPECT_TRUE(input.GetButtonUp("Fire1"));
}

// Stick values run from -1 to 1 with up positive, so SDL's -32768 for up turns into +1. A trigger
// at 16384 of 32767 gives about 0.50002, inside the tolerance of 0.001.
TEST(SdlInput, ControllerEventsReachTheirPadInOurRanges) {
    InputSystem input;
    eng::SdlInput sdl;
    input.devices().ConnectPad(4, "Test Pad");
    input.devices().ConnectPad(5, "Scripted Pad");
    sdl.HandleEvent(PadAxisEvent(4, SDL_CONTROLLER_AXIS_LEFTX, 32767), input.devices());
    sdl.HandleEvent(PadAxisEvent(4, SDL_CONTROLLER_AXIS_LEFTY, -32768), input.devices());  // SDL: stick pushed up
    sdl.HandleEvent(PadAxisEvent(4, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384), input.devices());
    sdl.HandleEvent(PadButtonEvent(4, SDL_CONTROLLER_BUTTON_A, true), input.devices());
    sdl.HandleEvent(PadButtonEvent(4, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true), input.devices());
    sdl.HandleEvent(PadButtonEvent(9, SDL_CONTROLLER_BUTTON_X, true), input.devices());  // no such pad
    input.StartFrame(kDt);
    // Stops the test when the count is wrong, since front() on an empty list would be undefined.
    // It also shows that the event for id 9 created no pad.
    ASSERT_EQ(input.devices().pads().size(), 2u);
    const eng::GamePad& pad = input.devices().pads().front();
    ASSERT_EQ(pad.id, 4);
    EXPECT_FLOAT_EQ(pad.axes[static_cast<int>(PadAxis::LeftX)], 1.0f);
    EXPECT_FLOAT_EQ(pad.axes[static_cast<int>(PadAxis::LeftY)], 1.0f) << "up is +y";
    EXPECT_NEAR(pad.axes[static_cast<int>(PadAxis::RightTrigger)], 0.5f, 1e-3f);
    EXPECT_TRUE(pad.buttons[static_cast<int>(PadButton::A)].down());
    EXPECT_TRUE(pad.buttons[static_cast<int>(PadButton::DPadLeft)].held());
    // Looks at both pads, so a button event with an unknown id may not fall through to whichever
    // pad happens to be there.
    for (const eng::GamePad& p : input.devices().pads())
        EXPECT_FALSE(p.buttons[static_cast<int>(PadButton::X)].held()) << p.name;

    SDL_Event removed;
    std::memset(&removed, 0, sizeof removed);
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // Pad 5 was added through ConnectPad and not through an SDL device event, so SdlInput has no
    // opened controller for this id.
    removed.cdevice.which = 5;
    sdl.HandleEvent(removed, input.devices());
    input.StartFrame(kDt);
    EXPECT_EQ(input.devices().pads().size(), 2u) << "a pad SDL did not open is not SDL's to remove";
}

}  // namespace

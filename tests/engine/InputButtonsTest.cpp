// Held, pressed-this-frame and released-this-frame for raw keys, mouse buttons and named buttons,
// the typed characters and the SDL event translation that feeds them.
#include <gtest/gtest.h>

#include <cstring>

#include <SDL_events.h>

#include "engine/input/InputSystem.h"

namespace {

using eng::InputSystem;
using eng::Key;
using eng::MouseButton;

constexpr float kDt = 1.0f / 60.0f;

struct Edges {
    bool held, down, up;
    bool operator==(const Edges&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Edges& e) {
    return o << "{held " << e.held << ", down " << e.down << ", up " << e.up << "}";
}

Edges KeyEdges(InputSystem& in, Key k) {
    return {in.devices().GetKey(k), in.devices().GetKeyDown(k), in.devices().GetKeyUp(k)};
}

Edges NamedEdges(InputSystem& in, const char* name) {
    return {in.GetButton(name), in.GetButtonDown(name), in.GetButtonUp(name)};
}

SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event TextEvent(const char* text) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}

TEST(InputButtons, KeyEdgesFrameByFrame) {
    // Each row: what happens before the frame start, then what the frame reads.
    enum Feed { None, Down, Up, DownUp, UpDown };
    struct Row {
        Feed feed;
        Edges expect;
    };
    const Row rows[] = {
        {Down, {true, true, false}},    {None, {true, false, false}},  {Up, {false, false, true}},
        {None, {false, false, false}},  {DownUp, {false, true, true}}, {None, {false, false, false}},
        {Down, {true, true, false}},    {UpDown, {true, true, true}},  {None, {true, false, false}},
    };
    InputSystem input;
    int frame = 0;
    for (const auto& r : rows) {
        if (r.feed == Down || r.feed == DownUp) input.devices().KeyDown(Key::P);
        if (r.feed == Up || r.feed == DownUp || r.feed == UpDown) input.devices().KeyUp(Key::P);
        if (r.feed == UpDown) input.devices().KeyDown(Key::P);
        input.StartFrame(kDt);
        EXPECT_EQ(KeyEdges(input, Key::P), r.expect) << "frame " << frame;
        ++frame;
    }
}

TEST(InputButtons, MouseButtonPressedAndReleasedWithinOneFrame) {
    InputSystem input;
    input.devices().MouseButtonDown(MouseButton::Right);
    input.devices().MouseButtonUp(MouseButton::Right);
    input.StartFrame(kDt);
    EXPECT_TRUE(input.devices().GetMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(input.devices().GetMouseButtonUp(MouseButton::Right));
    EXPECT_FALSE(input.devices().GetMouseButton(MouseButton::Right));
    EXPECT_FALSE(input.devices().GetMouseButtonDown(MouseButton::Left));
    input.StartFrame(kDt);
    EXPECT_FALSE(input.devices().GetMouseButtonDown(MouseButton::Right));
    EXPECT_FALSE(input.devices().GetMouseButtonUp(MouseButton::Right));
}

TEST(InputButtons, NamedButtonEdgesCoverEveryControlTogether) {
    InputSystem input;
    input.SetMapping(eng::InputMapping::Parse("[Fire1]\npositive = mouse left, left ctrl\n", "test"));
    input.devices().MouseButtonDown(MouseButton::Left);
    input.StartFrame(kDt);
    EXPECT_EQ(NamedEdges(input, "Fire1"), (Edges{true, true, false}));
    // A second control joining does not press again; letting go of one of two does not release.
    input.devices().KeyDown(Key::LeftControl);
    input.StartFrame(kDt);
    EXPECT_EQ(NamedEdges(input, "Fire1"), (Edges{true, false, false}));
    input.devices().MouseButtonUp(MouseButton::Left);
    input.StartFrame(kDt);
    EXPECT_EQ(NamedEdges(input, "Fire1"), (Edges{true, false, false}));
    input.devices().KeyUp(Key::LeftControl);
    input.StartFrame(kDt);
    EXPECT_EQ(NamedEdges(input, "Fire1"), (Edges{false, false, true}));
    // A click inside one frame.
    input.devices().KeyDown(Key::LeftControl);
    input.devices().KeyUp(Key::LeftControl);
    input.StartFrame(kDt);
    EXPECT_EQ(NamedEdges(input, "Fire1"), (Edges{false, true, true}));
    input.StartFrame(kDt);
    EXPECT_EQ(NamedEdges(input, "Fire1"), (Edges{false, false, false}));
}

TEST(InputButtons, AxisNameAskedAsButtonIsHeldWhileDeflected) {
    InputSystem input;
    input.SetMapping(eng::InputMapping::Parse(
        "[Vertical]\nnegative = s\npositive = w\nsensitivity = 3\n[Vertical]\naxis = pad left y\ndead = 0.2\n", "test"));
    input.devices().KeyDown(Key::S);
    input.StartFrame(kDt);
    EXPECT_EQ(NamedEdges(input, "Vertical"), (Edges{true, true, false}));
    input.devices().KeyUp(Key::S);
    input.devices().ConnectPad(0, "Pad");
    input.devices().PadAxisMoved(0, eng::PadAxis::LeftY, 0.1f);
    input.StartFrame(kDt);
    EXPECT_EQ(NamedEdges(input, "Vertical"), (Edges{false, false, true})) << "inside the dead zone";
    input.devices().PadAxisMoved(0, eng::PadAxis::LeftY, 0.5f);
    input.StartFrame(kDt);
    EXPECT_EQ(NamedEdges(input, "Vertical"), (Edges{true, true, false}));
}

TEST(InputButtons, TypedCharactersAndReturnFromSdlEvents) {
    InputSystem input;
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_H));
    input.HandleEvent(TextEvent("h"));
    input.HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_H));
    input.HandleEvent(TextEvent("\xC3\xA9"));  // é
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, /*repeat*/ true));
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE));
    input.StartFrame(kDt);
    EXPECT_EQ(input.devices().inputString(), "h\xC3\xA9\n\n\b");
    EXPECT_TRUE(input.devices().GetKeyUp(Key::H));
    EXPECT_TRUE(input.devices().GetKeyDown(Key::H));
    EXPECT_TRUE(input.devices().GetKeyDown(Key::Return));
    EXPECT_TRUE(input.devices().anyKey());
    input.StartFrame(kDt);
    EXPECT_EQ(input.devices().inputString(), "") << "typed text lasts one frame";
    EXPECT_TRUE(input.devices().GetKey(Key::Return));
    EXPECT_FALSE(input.devices().GetKeyDown(Key::Return)) << "key repeat is no new press";
}

TEST(InputButtons, AnyKeyCountsTapsKeysAndMouseButtons) {
    InputSystem input;
    input.StartFrame(kDt);
    EXPECT_FALSE(input.devices().anyKey());
    input.devices().KeyDown(Key::Keypad7);
    input.devices().KeyUp(Key::Keypad7);
    input.StartFrame(kDt);
    EXPECT_TRUE(input.devices().anyKey()) << "a key tapped within one frame was down this frame";
    EXPECT_TRUE(input.devices().anyKeyDown());
    input.StartFrame(kDt);
    EXPECT_FALSE(input.devices().anyKey());
    input.devices().MouseButtonDown(MouseButton::Middle);
    input.StartFrame(kDt);
    input.StartFrame(kDt);
    EXPECT_TRUE(input.devices().anyKey());
    EXPECT_FALSE(input.devices().anyKeyDown());
}

TEST(InputButtons, SdlKeysMapByPosition) {
    const std::pair<SDL_Scancode, Key> table[] = {
        {SDL_SCANCODE_W, Key::W},           {SDL_SCANCODE_0, Key::Alpha0},
        {SDL_SCANCODE_9, Key::Alpha9},      {SDL_SCANCODE_KP_0, Key::Keypad0},
        {SDL_SCANCODE_KP_PERIOD, Key::KeypadPeriod}, {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
        {SDL_SCANCODE_KP_PLUS, Key::KeypadPlus},     {SDL_SCANCODE_KP_MINUS, Key::KeypadMinus},
        {SDL_SCANCODE_KP_MULTIPLY, Key::KeypadMultiply}, {SDL_SCANCODE_KP_DIVIDE, Key::KeypadDivide},
        {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_LSHIFT, Key::LeftShift}, {SDL_SCANCODE_UP, Key::UpArrow},
    };
    for (const auto& [code, key] : table) {
        InputSystem input;
        input.HandleEvent(KeyEvent(SDL_KEYDOWN, code));
        input.StartFrame(kDt);
        EXPECT_TRUE(input.devices().GetKeyDown(key)) << eng::KeyName(key);
        EXPECT_EQ(eng::KeyFromName(eng::KeyName(key)), key);
    }
    EXPECT_EQ(eng::KeyFromScancode(SDL_SCANCODE_APPLICATION), Key::None);
}

TEST(InputButtons, MouseEventsGiveScreenPointsFromTheBottomLeft) {
    InputSystem input;
    input.devices().SetScreenSize({800, 600});
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;
    e.motion.y = 50;
    e.motion.xrel = 4;
    e.motion.yrel = 3;
    input.HandleEvent(e);
    // Touch copies SDL makes of finger events are not the mouse.
    e.motion.which = SDL_TOUCH_MOUSEID;
    e.motion.x = 700;
    input.HandleEvent(e);
    input.StartFrame(kDt);
    EXPECT_EQ(input.devices().mousePosition(), (eng::Vec2{100, 550}));
    EXPECT_EQ(input.devices().mouseDelta(), (eng::Vec2{4, -3}));
}

TEST(InputButtons, FocusLossLetsGoOfEverything) {
    InputSystem input;
    input.SetMapping(eng::InputMapping::Parse("[Fire1]\npositive = mouse left\n", "test"));
    input.devices().KeyDown(Key::W);
    input.devices().MouseButtonDown(MouseButton::Left);
    input.StartFrame(kDt);
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.HandleEvent(e);
    input.StartFrame(kDt);
    EXPECT_EQ(KeyEdges(input, Key::W), (Edges{false, false, true}));
    EXPECT_EQ(NamedEdges(input, "Fire1"), (Edges{false, false, true}));
}

}  // namespace

// Held, pressed-this-frame and released-this-frame for raw keys, mouse buttons and named buttons.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"

namespace {

using eng::InputSystem;
using eng::Key;
using eng::MouseButton;

// Checks the three answers a control gives in each frame: held, just pressed and just released.
// Events are queued on devices(), StartFrame turns them into the state of one frame, and the next
// StartFrame clears the two edges. The same triple is read either straight from the devices or
// through a mapped name, where all the controls of that name act as one button. Presses shorter
// than a frame must still show up as edges.
constexpr float kDt = 1.0f / 60.0f;

// The three flags are independent: a tap within one frame has both edges set while held is false.
// The defaulted comparison lets one EXPECT_EQ check all three.
struct Edges {
    bool held, down, up;
    bool operator==(const Edges&) const = default;
};

// GoogleTest uses this operator to print both sides when a comparison fails.
std::ostream& operator<<(std::ostream& o, const Edges& e) {
    return o << "{held " << e.held << ", down " << e.down << ", up " << e.up << "}";
}

// Reads the devices directly, so it needs no mapping.
Edges KeyEdges(InputSystem& in, Key k) {
    return {in.devices().GetKey(k), in.devices().GetKeyDown(k), in.devices().GetKeyUp(k)};
}

// Goes through the mapping, so the name must be in the one that was set.
Edges NamedEdges(InputSystem& in, const char* name) {
    return {in.GetButton(name), in.GetButtonDown(name), in.GetButtonUp(name)};
}

// DownUp is a tap within one frame: both edges, not held. UpDown lets go of a key that was held
// and presses it again, so all three flags are set and the key stays held in the next frame.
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
        // The order of these three lines matters. The release comes after the press of DownUp but
        // before the press of UpDown, so each row ends in the right key state.
        if (r.feed == Down || r.feed == DownUp) input.devices().KeyDown(Key::P);
        if (r.feed == Up || r.feed == DownUp || r.feed == UpDown) input.devices().KeyUp(Key::P);
        if (r.feed == UpDown) input.devices().KeyDown(Key::P);
        input.StartFrame(kDt);
        EXPECT_EQ(KeyEdges(input, Key::P), r.expect) << "frame " << frame;
        ++frame;
    }
}

// The left button is checked as well, to show that the edges belong to the right button alone.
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

// The name is pressed when its first control goes down and released when its last one comes up. In
// between, controls may change over without an edge.
TEST(InputButtons, NamedButtonEdgesCoverEveryControlTogether) {
    InputSystem input;
    input.SetMapping(eng::InputMapping::Parse("[Fire1]\npositive = mouse left, left ctrl\n", "test"));
    input.devices().MouseButtonDown(MouseButton::Left);
    input.StartFrame(kDt);
    // The parentheses keep the macro from splitting the braced list at its commas.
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

// Any deflection counts as held, whichever way it points. S is reported as pressed in the first
// frame, although smoothing has moved the axis by only 3 / 60 = 0.05.
TEST(InputButtons, AxisNameAskedAsButtonIsHeldWhileDeflected) {
    InputSystem input;
    input.SetMapping(eng::InputMapping::Parse(
        "[Vertical]\nnegative = s\npositive = w\nsensitivity = 3\n[Vertical]\naxis = pad left y\ndead = 0.2\n", "test"));
    input.devices().KeyDown(Key::S);
    input.StartFrame(kDt);
    EXPECT_EQ(NamedEdges(input, "Vertical"), (Edges{true, true, false}));
    input.devices().KeyUp(Key::S);
    input.devices().ConnectPad(0, "Pad");
    // The stick takes over in the frame in which S is let go, but 0.1 lies inside the dead zone of
    // 0.2, so the name still sees a release.
    input.devices().PadAxisMoved(0, eng::PadAxis::LeftY, 0.1f);
    input.StartFrame(kDt);
    EXPECT_EQ(NamedEdges(input, "Vertical"), (Edges{false, false, true})) << "inside the dead zone";
    input.devices().PadAxisMoved(0, eng::PadAxis::LeftY, 0.5f);
    input.StartFrame(kDt);
    EXPECT_EQ(NamedEdges(input, "Vertical"), (Edges{true, true, false}));
}

// Unlike GetKey, anyKey is true for a key that went down and up before the frame start.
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
    // The second frame start lets the press edge expire while the button stays held, which tells
    // anyKey from anyKeyDown.
    input.StartFrame(kDt);
    EXPECT_TRUE(input.devices().anyKey());
    EXPECT_FALSE(input.devices().anyKeyDown());
}

}  // namespace

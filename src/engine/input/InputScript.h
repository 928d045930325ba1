#pragma once
// Input for headless runs and tests: device and virtual-control events, each at a frame number
// counted from the frame the script starts (0 = the first frame start after Play).
//
// As text, one event a line: frame, action, arguments; names with spaces in double quotes.
//   0 key-down w            30 key-up w           31 tap p          40 text "hello"
//   2 mouse-move 640 360    2 mouse-delta 10 -4   3 mouse-down left 4 mouse-up left   5 wheel 1
//   0 pad-connect 1 "Test Pad"   6 pad-axis 1 "pad left x" 0.5   7 pad-down 1 "pad a"
//   8 pad-up 1 "pad a"      9 pad-disconnect 1
//   10 touch-down 0 100 80  11 touch-move 0 120 80  12 touch-up 0 120 80
//   13 axis "Mouse2 X" 0.5  14 press Jump            15 release Jump   16 focus-lost
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/GamePad.h"
#include "engine/input/Key.h"
#include "engine/math/Vec.h"

namespace eng {

class InputSystem;

class InputScript {
public:
    enum class Action {
        KeyDown, KeyUp, Text, MouseMove, MouseDelta, MouseDown, MouseUp, Wheel,
        PadConnect, PadDisconnect, PadAxis, PadDown, PadUp,
        TouchDown, TouchMove, TouchUp, Axis, Press, Release, FocusLost
    };
    struct Event {
        int frame = 0;
        Action action = Action::KeyDown;
        Key key = Key::None;
        MouseButton mouseButton = MouseButton::Left;
        int id = 0;  // pad or finger
        PadAxis padAxis = PadAxis::LeftX;
        PadButton padButton = PadButton::A;
        std::string text;  // typed text, pad name or virtual control name
        Vec2 point;
        float value = 0.0f;
    };

    // Bad lines are logged with their number and skipped.
    static InputScript Parse(std::string_view text, std::string_view source);
    static InputScript Load(const std::string& path);

    // Building in code: script.At(3).KeyDown(Key::Space).At(4).KeyUp(Key::Space).
    InputScript& At(int frame);
    InputScript& KeyDown(Key key);
    InputScript& KeyUp(Key key);
    // Down and up within one frame.
    InputScript& Tap(Key key);
    InputScript& Type(std::string text);
    InputScript& MouseMoveTo(Vec2 position);
    InputScript& MouseMoveBy(Vec2 delta);
    InputScript& MouseDown(MouseButton button);
    InputScript& MouseUp(MouseButton button);
    InputScript& Wheel(float notches);
    InputScript& PadConnect(int pad, std::string name);
    InputScript& PadDisconnect(int pad);
    InputScript& PadAxisTo(int pad, PadAxis axis, float value);
    InputScript& PadDown(int pad, PadButton button);
    InputScript& PadUp(int pad, PadButton button);
    InputScript& TouchDown(int finger, Vec2 position);
    InputScript& TouchMove(int finger, Vec2 position);
    InputScript& TouchUp(int finger, Vec2 position);
    InputScript& SetAxis(std::string name, float value);
    InputScript& Press(std::string name);
    InputScript& Release(std::string name);
    InputScript& FocusLost();

    const std::vector<Event>& events() const { return events_; }
    int lastFrame() const;
    // Feeds the events of one frame, in the order they were written.
    void Apply(int frame, InputSystem& input) const;

private:
    Event& Add(Action action);
    // An event of one pad or finger.
    Event& Add(Action action, int id);

    std::vector<Event> events_;
    int frame_ = 0;
};

}  // namespace eng

#pragma once
// The raw state of keyboard, mouse, game pads and touch screen. Everything fed in between two
// frames becomes visible together at BeginFrame, so all code of one frame sees the same state.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ButtonState.h"
#include "engine/input/GamePad.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/Vec.h"

namespace eng {

class InputDevices {
public:
    // Feeding. Screen points are pixels from the bottom left corner, +y up.
    void KeyDown(Key key);
    void KeyUp(Key key);
    void AddText(std::string_view utf8);
    void MouseMovedTo(Vec2 position);
    void MouseMovedBy(Vec2 delta);
    void MouseButtonDown(MouseButton button);
    void MouseButtonUp(MouseButton button);
    void MouseWheel(Vec2 delta);
    // Connecting an id that is already there starts it afresh.
    void ConnectPad(int id, std::string name);
    void DisconnectPad(int id);
    void PadAxisMoved(int id, PadAxis axis, float value);
    void PadButtonDown(int id, PadButton button);
    void PadButtonUp(int id, PadButton button);
    void TouchDown(std::int64_t finger, Vec2 position);
    void TouchMoved(std::int64_t finger, Vec2 position);
    void TouchUp(std::int64_t finger, Vec2 position);
    // Focus lost: let go of every key, button and finger so nothing stays held.
    void ReleaseAll();

    void SetScreenSize(Vec2 size) { screenSize_ = size; }
    Vec2 screenSize() const { return screenSize_; }
    // Where the pointer will be at the next frame start.
    Vec2 nextMousePosition() const { return nextMousePosition_; }

    void BeginFrame();

    // This frame's state.
    const ButtonState& keyState(Key key) const;
    bool GetKey(Key key) const { return keyState(key).held(); }
    bool GetKeyDown(Key key) const { return keyState(key).down(); }
    bool GetKeyUp(Key key) const { return keyState(key).up(); }
    // Some key or mouse button is held, or went down this frame.
    bool anyKey() const;
    bool anyKeyDown() const;
    // Characters typed this frame in UTF-8; Return arrives as '\n', Backspace as '\b'.
    const std::string& inputString() const { return text_; }

    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseDelta() const { return mouseDelta_; }
    // Wheel notches this frame; +y is away from the player.
    Vec2 mouseScrollDelta() const { return wheel_; }
    const ButtonState& mouseState(MouseButton b) const;
    bool GetMouseButton(MouseButton b) const { return mouseState(b).held(); }
    bool GetMouseButtonDown(MouseButton b) const { return mouseState(b).down(); }
    bool GetMouseButtonUp(MouseButton b) const { return mouseState(b).up(); }

    // Pads connected this frame, in the order they arrived.
    const std::vector<GamePad>& pads() const { return pads_; }
    std::vector<std::string> padNames() const;

    const std::vector<Touch>& touches() const { return touches_; }

private:
    struct PadSlot {
        GamePad pad;
        std::array<float, kPadAxisCount> nextAxes{};
        bool connected = true;
    };
    struct Finger {
        std::int64_t id = 0;
        int number = 0;
        Vec2 position, lastPosition;
        bool began = true, ended = false, canceled = false, endReported = false;
    };

    PadSlot* FindPad(int id);
    Finger* FindFinger(std::int64_t id);

    std::array<ButtonState, kKeyCount> keys_{};
    std::array<ButtonState, kMouseButtonCount> mouseButtons_{};
    std::string text_, nextText_;
    Vec2 mousePosition_, nextMousePosition_;
    Vec2 mouseDelta_, nextMouseDelta_;
    Vec2 wheel_, nextWheel_;
    std::vector<PadSlot> padSlots_;
    std::vector<GamePad> pads_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    Vec2 screenSize_;
};

}  // namespace eng

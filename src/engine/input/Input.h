#pragma once
// What game code reads: eng::Input::GetAxis("Horizontal"), GetButtonDown("Jump"),
// GetKeyUp(eng::Key::P). Everything reads 0 / not pressed while no input system exists.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/GamePad.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/input/VirtualAxis.h"
#include "engine/input/VirtualButton.h"
#include "engine/math/Vec.h"

namespace eng {

class Input {
public:
    static float GetAxis(std::string_view name);
    // The same without the on/off controls' smoothing: -1, 0 or 1 from the moment a key goes down.
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // Some key or mouse button is held or went down this frame.
    static bool anyKey();
    static bool anyKeyDown();
    // Characters typed this frame (UTF-8); Return is '\n', Backspace '\b'.
    static std::string inputString();

    static bool GetMouseButton(MouseButton button);
    static bool GetMouseButtonDown(MouseButton button);
    static bool GetMouseButtonUp(MouseButton button);
    // Screen pixels from the bottom left corner.
    static Vec2 mousePosition();
    static Vec2 mouseScrollDelta();

    static std::vector<Touch> touches();
    static int touchCount();
    // Names of the connected game pads.
    static std::vector<std::string> GetJoystickNames();

    // Virtual controls of on-screen sticks and buttons; re-registering a name replaces it.
    static std::shared_ptr<VirtualAxis> RegisterVirtualAxis(const std::string& name);
    static void UnregisterVirtualAxis(std::string_view name);
    static void SetAxis(const std::string& name, float value);
    static std::shared_ptr<VirtualButton> RegisterVirtualButton(const std::string& name);
    static void UnregisterVirtualButton(std::string_view name);
    static std::shared_ptr<VirtualButton> FindVirtualButton(std::string_view name);
    static void SetButtonDown(const std::string& name);
    static void SetButtonUp(const std::string& name);

    // True: cursor shown and free; false: hidden and held at the window centre.
    static void SetCursorFree(bool free);
    static bool cursorFree();
};

}  // namespace eng

#pragma once
// One section of the controls file: a name served either by on/off controls (keys, mouse buttons,
// pad buttons) pushing toward -1 or +1, or by analogue axes (mouse motion and wheel, pad sticks
// and triggers). Several sections may serve the same name; the strongest reading wins.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/GamePad.h"
#include "engine/input/Key.h"

namespace eng {

struct InputControl {
    enum class Kind { Key, Mouse, Pad };
    Kind kind = Kind::Key;
    int code = 0;  // Key, MouseButton or PadButton

    static InputControl Of(Key k) { return {Kind::Key, static_cast<int>(k)}; }
    static InputControl Of(MouseButton b) { return {Kind::Mouse, static_cast<int>(b)}; }
    static InputControl Of(PadButton b) { return {Kind::Pad, static_cast<int>(b)}; }
    bool operator==(const InputControl&) const = default;

    // The controls file's names both ways: "space", "mouse left", "pad a".
    static std::optional<InputControl> FromName(std::string_view name);
    std::string_view Name() const;
};

struct AnalogControl {
    enum class Kind { MouseX, MouseY, Wheel, Pad };
    Kind kind = Kind::MouseX;
    PadAxis padAxis = PadAxis::LeftX;
};

struct InputBinding {
    std::string name;
    std::vector<InputControl> negative, positive;
    std::vector<AnalogControl> axes;
    // On/off controls: units per second toward the pushed value (sensitivity) and back to 0 (gravity);
    // snap jumps to 0 first when the opposite way is pushed. Axes: sensitivity scales the reading.
    float sensitivity = 1000.0f;
    float gravity = 1000.0f;
    bool snap = false;
    // Pad readings below this are 0; the rest is stretched back to the full range.
    float deadZone = 0.0f;
    bool invert = false;

    bool analog() const { return !axes.empty(); }
};

}  // namespace eng

#pragma once
// A connected game controller in the standard layout (face buttons A B X Y, two sticks, two
// triggers, a direction pad).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/ButtonState.h"

namespace eng {

// Sticks read -1..1 with +y up; triggers read 0..1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class PadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight, Count
};

inline constexpr int kPadAxisCount = static_cast<int>(PadAxis::Count);
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);

// Names used in content/Input: "pad left x", "pad right trigger", "pad a", "pad dpad left"...
std::optional<PadAxis> PadAxisFromName(std::string_view name);
std::optional<PadButton> PadButtonFromName(std::string_view name);
std::string_view PadButtonName(PadButton button);

struct GamePad {
    int id = 0;  // the platform's joystick instance id, or the script's number
    std::string name;
    std::array<float, kPadAxisCount> axes{};
    std::array<ButtonState, kPadButtonCount> buttons{};
};

}  // namespace eng

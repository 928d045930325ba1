#include "engine/input/GamePad.h"

#include <SDL_gamecontroller.h>

#include "engine/math/MathUtil.h"

namespace eng {

namespace {
constexpr std::string_view kAxisNames[] = {"pad left x",  "pad left y",       "pad right x",
                                           "pad right y", "pad left trigger", "pad right trigger"};
static_assert(std::size(kAxisNames) == kPadAxisCount);

constexpr std::string_view kButtonNames[] = {
    "pad a",          "pad b",           "pad x",           "pad y",
    "pad back",       "pad guide",       "pad start",       "pad left stick",
    "pad right stick", "pad left shoulder", "pad right shoulder", "pad dpad up",
    "pad dpad down",  "pad dpad left",   "pad dpad right"};
static_assert(std::size(kButtonNames) == kPadButtonCount);

template <class E, std::size_t N>
std::optional<E> FromName(const std::string_view (&names)[N], std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}
}  // namespace

std::optional<PadAxis> PadAxisFromName(std::string_view name) { return FromName<PadAxis>(kAxisNames, name); }

std::optional<PadButton> PadButtonFromName(std::string_view name) {
    return FromName<PadButton>(kButtonNames, name);
}

std::optional<PadAxis> PadAxisFromSdl(int sdlAxis) {
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
        default: return std::nullopt;
    }
}

std::optional<PadButton> PadButtonFromSdl(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
        default: return std::nullopt;
    }
}

float PadAxisValueFromSdl(PadAxis axis, int raw) {
    float v = math::Clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // SDL's sticks point +y down.
    if (axis == PadAxis::LeftY || axis == PadAxis::RightY) v = -v;
    if (axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger) v = math::Clamp01(v);
    return v;
}

}  // namespace eng

/*
 * Translates between controls-file names and pad enums through two tables indexed by enum value.
 * Both parsers share one linear search, while the way back is a direct index.
 */
#include "engine/input/GamePad.h"

namespace eng {

namespace {
constexpr std::string_view kAxisNames[] = {"pad left x",  "pad left y",       "pad right x",
                                           "pad right y", "pad left trigger", "pad right trigger"};
// Only the count is checked here: entries must also stand in enum order, or a name would yield the
// wrong control.
static_assert(std::size(kAxisNames) == kPadAxisCount);

constexpr std::string_view kButtonNames[] = {
    "pad a",          "pad b",           "pad x",           "pad y",
    "pad back",       "pad guide",       "pad start",       "pad left stick",
    "pad right stick", "pad left shoulder", "pad right shoulder", "pad dpad up",
    "pad dpad down",  "pad dpad left",   "pad dpad right"};
static_assert(std::size(kButtonNames) == kPadButtonCount);

// The match is exact and case-sensitive, so names must arrive in lower case: "pad b" sits at index
// 1 and gives PadButton::B.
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

std::string_view PadButtonName(PadButton button) {
    int i = static_cast<int>(button);
    // Count and values outside the enum give "none" instead of indexing past the table.
    return i >= 0 && i < kPadButtonCount ? kButtonNames[i] : "none";
}

}  // namespace eng

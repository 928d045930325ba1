/*
 * Translates keys and mouse buttons to their text names and back, using two constant tables. Keys
 * are found by a linear search through rows of value and name, so the row order is free. Mouse
 * buttons use the enum value as the array index, so there the order is fixed. A value without a
 * name becomes "none", and text without a match becomes an empty optional. Static asserts tie both
 * table sizes to the enum counts.
 */
#include "engine/input/Key.h"

#include <iterator>

namespace eng {

namespace {

struct KeyInfo {
    Key key;
    std::string_view name;
};

// Names must be unique, because KeyFromName takes the first row that matches.
constexpr KeyInfo kKeys[] = {
    {Key::A, "a"}, {Key::B, "b"}, {Key::C, "c"}, {Key::D, "d"},
    {Key::E, "e"}, {Key::F, "f"}, {Key::G, "g"}, {Key::H, "h"},
    {Key::I, "i"}, {Key::J, "j"}, {Key::K, "k"}, {Key::L, "l"},
    {Key::M, "m"}, {Key::N, "n"}, {Key::O, "o"}, {Key::P, "p"},
    {Key::Q, "q"}, {Key::R, "r"}, {Key::S, "s"}, {Key::T, "t"},
    {Key::U, "u"}, {Key::V, "v"}, {Key::W, "w"}, {Key::X, "x"},
    {Key::Y, "y"}, {Key::Z, "z"}, {Key::Alpha0, "0"}, {Key::Alpha1, "1"},
    {Key::Alpha2, "2"}, {Key::Alpha3, "3"}, {Key::Alpha4, "4"}, {Key::Alpha5, "5"},
    {Key::Alpha6, "6"}, {Key::Alpha7, "7"}, {Key::Alpha8, "8"}, {Key::Alpha9, "9"},
    {Key::Keypad0, "keypad 0"}, {Key::Keypad1, "keypad 1"}, {Key::Keypad2, "keypad 2"}, {Key::Keypad3, "keypad 3"},
    {Key::Keypad4, "keypad 4"}, {Key::Keypad5, "keypad 5"}, {Key::Keypad6, "keypad 6"}, {Key::Keypad7, "keypad 7"},
    {Key::Keypad8, "keypad 8"}, {Key::Keypad9, "keypad 9"}, {Key::KeypadPeriod, "keypad ."}, {Key::KeypadEnter, "keypad enter"},
    {Key::KeypadPlus, "keypad +"}, {Key::KeypadMinus, "keypad -"}, {Key::KeypadMultiply, "keypad *"}, {Key::KeypadDivide, "keypad /"},
    {Key::Escape, "escape"}, {Key::Space, "space"}, {Key::Return, "return"}, {Key::Tab, "tab"},
    {Key::Backspace, "backspace"}, {Key::Delete, "delete"}, {Key::Insert, "insert"}, {Key::Home, "home"},
    {Key::End, "end"}, {Key::PageUp, "page up"}, {Key::PageDown, "page down"}, {Key::UpArrow, "up"},
    {Key::DownArrow, "down"}, {Key::LeftArrow, "left"}, {Key::RightArrow, "right"}, {Key::LeftShift, "left shift"},
    {Key::RightShift, "right shift"}, {Key::LeftControl, "left ctrl"}, {Key::RightControl, "right ctrl"}, {Key::LeftAlt, "left alt"},
    {Key::RightAlt, "right alt"}, {Key::F1, "f1"}, {Key::F2, "f2"}, {Key::F3, "f3"},
    {Key::F4, "f4"}, {Key::F5, "f5"}, {Key::F6, "f6"}, {Key::F7, "f7"},
    {Key::F8, "f8"}, {Key::F9, "f9"}, {Key::F10, "f10"}, {Key::F11, "f11"},
    {Key::F12, "f12"}, {Key::Minus, "-"}, {Key::Equals, "="}, {Key::Comma, ","},
    {Key::Period, "."}, {Key::Slash, "/"}, {Key::Semicolon, ";"}, {Key::Quote, "'"},
    {Key::LeftBracket, "["}, {Key::RightBracket, "]"}, {Key::Backslash, "\\"}, {Key::BackQuote, "`"},
};
// The one value left out is Key::None. Counts alone are compared, so a new key needs its own row,
// not a second row for an old key.
static_assert(std::size(kKeys) == kKeyCount - 1, "every key needs a name");

// Must stay in the order of MouseButton: Middle is 2 and picks the third name.
constexpr std::string_view kMouseButtonNames[] = {"mouse left", "mouse right", "mouse middle", "mouse back",
                                                  "mouse forward"};
static_assert(std::size(kMouseButtonNames) == kMouseButtonCount);

}  // namespace

// The returned view points at a string literal, so it stays valid for the whole run. Key::None and
// Key::Count have no row and fall through to "none".
std::string_view KeyName(Key key) {
    for (const auto& k : kKeys)
        if (k.key == key) return k.name;
    return "none";
}

// The match is exact and case-sensitive: "a" gives Key::A, "A" gives nothing. "none" has no row
// either, so Key::None does not survive a round trip through its name.
std::optional<Key> KeyFromName(std::string_view name) {
    for (const auto& k : kKeys)
        if (k.name == name) return k.key;
    return std::nullopt;
}

std::string_view MouseButtonName(MouseButton button) {
    // As an int the value can be checked at both ends before it indexes the array;
    // MouseButton::Count is 5 and gives "none".
    int i = static_cast<int>(button);
    return i >= 0 && i < kMouseButtonCount ? kMouseButtonNames[i] : "none";
}

std::optional<MouseButton> MouseButtonFromName(std::string_view name) {
    // The index found is the enum value itself: "mouse back" sits at 3, which is
    // MouseButton::Back.
    for (int i = 0; i < kMouseButtonCount; ++i)
        if (kMouseButtonNames[i] == name) return static_cast<MouseButton>(i);
    return std::nullopt;
}

}  // namespace eng

#include "engine/input/Key.h"

#include <array>

#include <SDL_mouse.h>

namespace eng {

namespace {

struct KeyInfo {
    Key key;
    std::string_view name;
    SDL_Scancode scancode;
};

constexpr KeyInfo kKeys[] = {
    {Key::A, "a", SDL_SCANCODE_A}, {Key::B, "b", SDL_SCANCODE_B}, {Key::C, "c", SDL_SCANCODE_C},
    {Key::D, "d", SDL_SCANCODE_D}, {Key::E, "e", SDL_SCANCODE_E}, {Key::F, "f", SDL_SCANCODE_F},
    {Key::G, "g", SDL_SCANCODE_G}, {Key::H, "h", SDL_SCANCODE_H}, {Key::I, "i", SDL_SCANCODE_I},
    {Key::J, "j", SDL_SCANCODE_J}, {Key::K, "k", SDL_SCANCODE_K}, {Key::L, "l", SDL_SCANCODE_L},
    {Key::M, "m", SDL_SCANCODE_M}, {Key::N, "n", SDL_SCANCODE_N}, {Key::O, "o", SDL_SCANCODE_O},
    {Key::P, "p", SDL_SCANCODE_P}, {Key::Q, "q", SDL_SCANCODE_Q}, {Key::R, "r", SDL_SCANCODE_R},
    {Key::S, "s", SDL_SCANCODE_S}, {Key::T, "t", SDL_SCANCODE_T}, {Key::U, "u", SDL_SCANCODE_U},
    {Key::V, "v", SDL_SCANCODE_V}, {Key::W, "w", SDL_SCANCODE_W}, {Key::X, "x", SDL_SCANCODE_X},
    {Key::Y, "y", SDL_SCANCODE_Y}, {Key::Z, "z", SDL_SCANCODE_Z},
    {Key::Alpha0, "0", SDL_SCANCODE_0}, {Key::Alpha1, "1", SDL_SCANCODE_1}, {Key::Alpha2, "2", SDL_SCANCODE_2},
    {Key::Alpha3, "3", SDL_SCANCODE_3}, {Key::Alpha4, "4", SDL_SCANCODE_4}, {Key::Alpha5, "5", SDL_SCANCODE_5},
    {Key::Alpha6, "6", SDL_SCANCODE_6}, {Key::Alpha7, "7", SDL_SCANCODE_7}, {Key::Alpha8, "8", SDL_SCANCODE_8},
    {Key::Alpha9, "9", SDL_SCANCODE_9},
    {Key::Keypad0, "keypad 0", SDL_SCANCODE_KP_0}, {Key::Keypad1, "keypad 1", SDL_SCANCODE_KP_1},
    {Key::Keypad2, "keypad 2", SDL_SCANCODE_KP_2}, {Key::Keypad3, "keypad 3", SDL_SCANCODE_KP_3},
    {Key::Keypad4, "keypad 4", SDL_SCANCODE_KP_4}, {Key::Keypad5, "keypad 5", SDL_SCANCODE_KP_5},
    {Key::Keypad6, "keypad 6", SDL_SCANCODE_KP_6}, {Key::Keypad7, "keypad 7", SDL_SCANCODE_KP_7},
    {Key::Keypad8, "keypad 8", SDL_SCANCODE_KP_8}, {Key::Keypad9, "keypad 9", SDL_SCANCODE_KP_9},
    {Key::KeypadPeriod, "keypad .", SDL_SCANCODE_KP_PERIOD}, {Key::KeypadEnter, "keypad enter", SDL_SCANCODE_KP_ENTER},
    {Key::KeypadPlus, "keypad +", SDL_SCANCODE_KP_PLUS}, {Key::KeypadMinus, "keypad -", SDL_SCANCODE_KP_MINUS},
    {Key::KeypadMultiply, "keypad *", SDL_SCANCODE_KP_MULTIPLY},
    {Key::KeypadDivide, "keypad /", SDL_SCANCODE_KP_DIVIDE},
    {Key::Escape, "escape", SDL_SCANCODE_ESCAPE}, {Key::Space, "space", SDL_SCANCODE_SPACE},
    {Key::Return, "return", SDL_SCANCODE_RETURN}, {Key::Tab, "tab", SDL_SCANCODE_TAB},
    {Key::Backspace, "backspace", SDL_SCANCODE_BACKSPACE}, {Key::Delete, "delete", SDL_SCANCODE_DELETE},
    {Key::Insert, "insert", SDL_SCANCODE_INSERT}, {Key::Home, "home", SDL_SCANCODE_HOME},
    {Key::End, "end", SDL_SCANCODE_END}, {Key::PageUp, "page up", SDL_SCANCODE_PAGEUP},
    {Key::PageDown, "page down", SDL_SCANCODE_PAGEDOWN},
    {Key::UpArrow, "up", SDL_SCANCODE_UP}, {Key::DownArrow, "down", SDL_SCANCODE_DOWN},
    {Key::LeftArrow, "left", SDL_SCANCODE_LEFT}, {Key::RightArrow, "right", SDL_SCANCODE_RIGHT},
    {Key::LeftShift, "left shift", SDL_SCANCODE_LSHIFT}, {Key::RightShift, "right shift", SDL_SCANCODE_RSHIFT},
    {Key::LeftControl, "left ctrl", SDL_SCANCODE_LCTRL}, {Key::RightControl, "right ctrl", SDL_SCANCODE_RCTRL},
    {Key::LeftAlt, "left alt", SDL_SCANCODE_LALT}, {Key::RightAlt, "right alt", SDL_SCANCODE_RALT},
    {Key::F1, "f1", SDL_SCANCODE_F1}, {Key::F2, "f2", SDL_SCANCODE_F2}, {Key::F3, "f3", SDL_SCANCODE_F3},
    {Key::F4, "f4", SDL_SCANCODE_F4}, {Key::F5, "f5", SDL_SCANCODE_F5}, {Key::F6, "f6", SDL_SCANCODE_F6},
    {Key::F7, "f7", SDL_SCANCODE_F7}, {Key::F8, "f8", SDL_SCANCODE_F8}, {Key::F9, "f9", SDL_SCANCODE_F9},
    {Key::F10, "f10", SDL_SCANCODE_F10}, {Key::F11, "f11", SDL_SCANCODE_F11}, {Key::F12, "f12", SDL_SCANCODE_F12},
    {Key::Minus, "-", SDL_SCANCODE_MINUS}, {Key::Equals, "=", SDL_SCANCODE_EQUALS},
    {Key::Comma, ",", SDL_SCANCODE_COMMA}, {Key::Period, ".", SDL_SCANCODE_PERIOD},
    {Key::Slash, "/", SDL_SCANCODE_SLASH}, {Key::Semicolon, ";", SDL_SCANCODE_SEMICOLON},
    {Key::Quote, "'", SDL_SCANCODE_APOSTROPHE}, {Key::LeftBracket, "[", SDL_SCANCODE_LEFTBRACKET},
    {Key::RightBracket, "]", SDL_SCANCODE_RIGHTBRACKET}, {Key::Backslash, "\\", SDL_SCANCODE_BACKSLASH},
    {Key::BackQuote, "`", SDL_SCANCODE_GRAVE},
};
static_assert(std::size(kKeys) == kKeyCount - 1, "every key needs a name and a scancode");

constexpr std::string_view kMouseButtonNames[] = {"mouse left", "mouse right", "mouse middle", "mouse back",
                                                  "mouse forward"};
static_assert(std::size(kMouseButtonNames) == kMouseButtonCount);

const std::array<Key, SDL_NUM_SCANCODES>& ScancodeTable() {
    static const std::array<Key, SDL_NUM_SCANCODES> table = [] {
        std::array<Key, SDL_NUM_SCANCODES> t{};
        t.fill(Key::None);
        for (const auto& k : kKeys) t[k.scancode] = k.key;
        return t;
    }();
    return table;
}

}  // namespace

std::string_view KeyName(Key key) {
    for (const auto& k : kKeys)
        if (k.key == key) return k.name;
    return "none";
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (const auto& k : kKeys)
        if (k.name == name) return k.key;
    return std::nullopt;
}

std::optional<MouseButton> MouseButtonFromName(std::string_view name) {
    for (int i = 0; i < kMouseButtonCount; ++i)
        if (kMouseButtonNames[i] == name) return static_cast<MouseButton>(i);
    return std::nullopt;
}

Key KeyFromScancode(SDL_Scancode code) {
    if (code < 0 || code >= SDL_NUM_SCANCODES) return Key::None;
    return ScancodeTable()[code];
}

std::optional<MouseButton> MouseButtonFromSdl(int sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        case SDL_BUTTON_X1: return MouseButton::Back;
        case SDL_BUTTON_X2: return MouseButton::Forward;
        default: return std::nullopt;
    }
}

}  // namespace eng

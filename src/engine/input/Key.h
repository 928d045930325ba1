/*
 * Defines the key and button enums, the counts taken from their last entries, and the lookups
 * between values and names. The enums number themselves from 0 without gaps, which lets the counts
 * size arrays indexed by them.
 */
#pragma once
// Physical keys and mouse buttons as the game names them, independent of SDL.
#include <optional>
#include <string_view>

namespace eng {

// None is 0, so a zero-initialised Key means no key. Count must stay last, as kKeyCount is read
// from it.
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod, KeypadEnter, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide,
    Escape, Space, Return, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Backslash, BackQuote,
    Count
};

enum class MouseButton { Left, Right, Middle, Back, Forward, Count };

// Includes None, so it is one more than the number of real keys.
inline constexpr int kKeyCount = static_cast<int>(Key::Count);
inline constexpr int kMouseButtonCount = static_cast<int>(MouseButton::Count);

// Names used in content/Input: "a", "0", "keypad 0", "left shift", "space"...
std::string_view KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);
std::optional<MouseButton> MouseButtonFromName(std::string_view name);
std::string_view MouseButtonName(MouseButton button);

}  // namespace eng

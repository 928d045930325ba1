/*
 * A colour of four floats whose operators work channel by channel, alpha included. Arithmetic does
 * not clamp, so sums may pass 1 until ToRGBA8 limits them.
 */
#pragma once
// Colour with channels 0..1.
#include <cstdint>

namespace eng {

struct Color {
    // The default is opaque white, which leaves another colour unchanged when multiplied.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}
    // Divides by 255, so byte 255 becomes exactly 1 and ToRGBA8 restores the same bytes.
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static Color Lerp(const Color& x, const Color& y, float t);
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha as well; follow with WithAlpha to darken a colour but keep its opacity.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Compares floats exactly, so computed colours that differ by rounding are unequal.
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    uint32_t ToRGBA8() const;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace eng

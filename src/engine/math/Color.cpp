/*
 * Blends colours with a clamped factor and packs them into 32 bits.
 */
#include "engine/math/Color.h"

#include "engine/math/MathUtil.h"

namespace eng {

Color Color::Lerp(const Color& x, const Color& y, float t) {
    t = math::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

uint32_t Color::ToRGBA8() const {
    auto c = [](float v) { return static_cast<uint32_t>(math::Clamp01(v) * 255.0f + 0.5f); };
    // Red takes the lowest byte and alpha the highest; 0.5 rounds to 128.
    return c(r) | (c(g) << 8) | (c(b) << 16) | (c(a) << 24);
}

}  // namespace eng

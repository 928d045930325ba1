/*
 * Paints the icon by stacking shapes from back to front, so each later layer covers the earlier
 * ones. Over does the blending, and Centred places the layers that share the icon's middle.
 */
#include "IconPainter.h"

#include <algorithm>

#include "engine/ui/ShapeGenerator.h"

namespace brakk {

namespace {

// src over dst with its top left corner at (x, y).
void Over(eng::PixelBuffer& dst, const eng::PixelBuffer& src, int x, int y) {
    for (int row = 0; row < src.height(); ++row)
        for (int column = 0; column < src.width(); ++column) {
            eng::Color s = src.Get(column, row), d = dst.Get(x + column, y + row);
            float a = s.a + d.a * (1 - s.a);
            // Where both pixels are fully clear there is nothing to blend, and the division by a
            // below would be by zero.
            if (a <= 0) continue;
            // Colours are not premultiplied, so each is weighted by its alpha and the sum divided
            // by the result's.
            auto mix = [&](float sc, float dc) { return (sc * s.a + dc * d.a * (1 - s.a)) / a; };
            dst.Set(x + column, y + row, eng::Color(mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), a));
        }
}

void Centred(eng::PixelBuffer& dst, const eng::PixelBuffer& src) {
    Over(dst, src, (dst.width() - src.width()) / 2, (dst.height() - src.height()) / 2);
}

}  // namespace

eng::PixelBuffer DrawIcon(int size) {
    const eng::Color dark = eng::Color::FromBytes(28, 30, 36);
    const eng::Color orange = eng::Color::FromBytes(240, 128, 32);
    // Rounds to whole pixels but never below 1, so thin parts survive in small icons.
    auto scaled = [size](float fraction) { return std::max(1, static_cast<int>(fraction * size + 0.5f)); };
    eng::PixelBuffer icon(size, size);
    Centred(icon, eng::shapes::RoundedRect(size, size, 0.19f * size, dark));
    Centred(icon, eng::shapes::Circle(scaled(0.78f), orange));
    Centred(icon, eng::shapes::Ring(scaled(0.56f), 0.055f * size, dark));
    // The cross stops short of the middle, where a dot marks the aim.
    const int bar = scaled(0.05f), arm = scaled(0.2f), gap = scaled(0.06f);
    const eng::PixelBuffer vertical = eng::shapes::RoundedRect(bar, arm, bar * 0.5f, dark);
    const eng::PixelBuffer horizontal = eng::shapes::RoundedRect(arm, bar, bar * 0.5f, dark);
    // At size 256 the bar is 13, the arm 51 and the gap 15, so the upper arm covers rows 62 to 112
    // and the lower one starts at 143.
    const int middle = size / 2;
    Over(icon, vertical, middle - bar / 2, middle - gap - arm);
    Over(icon, vertical, middle - bar / 2, middle + gap);
    Over(icon, horizontal, middle - gap - arm, middle - bar / 2);
    Over(icon, horizontal, middle + gap, middle - bar / 2);
    Centred(icon, eng::shapes::Circle(scaled(0.07f), dark));
    return icon;
}

}  // namespace brakk

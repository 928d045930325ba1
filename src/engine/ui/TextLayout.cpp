/*
 * Turns a string into glyphs with positions. Layout decodes the text, settles the size and calls
 * LayoutAtSize, which breaks the code points into lines while adding up advances, measures the
 * lines, drops those that do not fit when truncating, and places glyphs last, because alignment
 * needs the final widths and total height. Best fit repeats that whole pass for each size it
 * tries. Nothing is kept between calls.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace eng {

namespace {

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }
bool IsBreak(char32_t c) { return c == '\n' || c == '\r' || c == 0x2028; }

// The advance includes the kerning in front of the glyph, so placing a line is plain addition.
struct Glyph {
    int glyph;
    float advance;
    int index;
    bool space;
};

// Column and Row rely on TextAnchor listing its values row by row in threes: MiddleRight is 5, so
// column 5 % 3 = 2 and row 5 / 3 = 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace

TextLayoutResult TextLayout::LayoutAtSize(Font& font, const std::vector<char32_t>& cps, const TextSettings& s,
                                          float size) {
    TextLayoutResult out;
    out.fontSize = size;
    if (cps.empty()) return out;
    const float maxWidth = std::max(s.extents.x, 0.0f);
    const float lineStep = font.LineHeight(size) * s.lineSpacing;
    const float ascent = font.Ascent(size);
    const float descent = font.Descent(size);
    const int spaceGlyph = font.GlyphIndex(' ');

    // lines and widths run in parallel, so finishLine must grow both. Text that ends in a break
    // gets an empty last line.
    std::vector<std::vector<Glyph>> lines(1);
    std::vector<float> widths(1, 0.0f);
    float paragraphWidth = 0;
    int previous = -1;
    // Where the current line may break: the glyph after the last space.
    int breakAt = -1;

    auto finishLine = [&]() {
        lines.emplace_back();
        widths.push_back(0);
        previous = -1;
        breakAt = -1;
    };
    for (size_t i = 0; i < cps.size(); ++i) {
        char32_t c = cps[i];
        if (IsBreak(c)) {
            if (c == '\r' && i + 1 < cps.size() && cps[i + 1] == '\n') ++i;
            out.preferredWidth = std::max(out.preferredWidth, paragraphWidth);
            paragraphWidth = 0;
            finishLine();
            continue;
        }
        if (c < 0x20 && c != '\t') continue;  // other control characters draw nothing
        bool space = IsSpace(c);
        int g = c == '\t' ? spaceGlyph : font.GlyphIndex(c);
        float advance = font.Advance(g, size) * (c == '\t' ? 4.0f : 1.0f);
        float kern = previous >= 0 ? font.Kerning(previous, g, size) : 0;
        // Summed before any wrapping and reset only at hard breaks, which makes it the unwrapped
        // width.
        paragraphWidth += advance + kern;

        auto& line = lines.back();
        // Spaces never trigger a wrap; they may hang past the edge. With width 100 and every
        // advance 20, "aaa bbb" reaches 100 at the first b, and the second b would make 120: the
        // line is cut to its first 4 glyphs and the first b is carried over. Without a space to
        // break at, nothing is carried and the word splits here. The check for an empty line lets
        // a glyph wider than the rectangle still be placed.
        if (s.wrap && !space && !line.empty() && widths.back() + kern + advance > maxWidth) {
            std::vector<Glyph> carry;
            if (breakAt > 0) carry.assign(line.begin() + breakAt, line.end()), line.resize(breakAt);
            finishLine();
            for (const Glyph& k : carry) {
                lines.back().push_back(k);
                widths.back() += k.advance;
            }
            // The glyph now follows a different neighbour, or none at the start of a line, so its
            // kerning is worked out again.
            previous = carry.empty() ? -1 : carry.back().glyph;
            kern = previous >= 0 ? font.Kerning(previous, g, size) : 0;
        }
        lines.back().push_back({g, advance + kern, static_cast<int>(i), space});
        widths.back() += advance + kern;
        previous = g;
        if (space) breakAt = static_cast<int>(lines.back().size());
    }
    out.preferredWidth = std::max(out.preferredWidth, paragraphWidth);

    // Lines wrapped at a space leave it trailing; it takes no room for alignment.
    for (size_t l = 0; l < lines.size(); ++l) {
        float w = 0, visible = 0;
        for (const Glyph& g : lines[l]) {
            w += g.advance;
            if (!g.space) visible = w;
        }
        widths[l] = visible;
    }

    size_t lineCount = lines.size();
    if (s.truncate) {
        // Descent is negative below the baseline. With ascent 12, descent -3, step 18 and height
        // 40, the lines end at 15, 33 and 51, so two fit.
        size_t fit = 0;
        while (fit < lineCount && ascent + fit * lineStep - descent <= s.extents.y + 0.01f) ++fit;
        lineCount = fit;
    }
    out.height = lineCount ? ascent - descent + (lineCount - 1) * lineStep : 0;
    // With y up, moving down is negative: 33 high text in a 40 high rectangle starts at -3.5 for
    // the middle row and -7 for the lower one.
    float top = 0;
    switch (Row(s.alignment)) {
        case 1: top = -(s.extents.y - out.height) * 0.5f; break;
        case 2: top = -(s.extents.y - out.height); break;
        default: break;
    }
    for (size_t l = 0; l < lineCount; ++l) {
        TextLine line;
        line.firstGlyph = static_cast<int>(out.glyphs.size());
        line.width = widths[l];
        line.baseline = top - ascent - l * lineStep;
        out.width = std::max(out.width, line.width);
        float x = 0;
        if (Column(s.alignment) == 1) x = (maxWidth - line.width) * 0.5f;
        if (Column(s.alignment) == 2) x = maxWidth - line.width;
        for (const Glyph& g : lines[l]) {
            if (!g.space) out.glyphs.push_back({g.glyph, {x, line.baseline}, g.index});
            x += g.advance;
        }
        line.glyphCount = static_cast<int>(out.glyphs.size()) - line.firstGlyph;
        out.lines.push_back(line);
    }
    return out;
}

TextLayoutResult TextLayout::Layout(Font& font, std::string_view text, const TextSettings& s) {
    std::vector<char32_t> cps = utf8::Decode(text);
    // Sizes beyond these are mistakes; keep them from running the layout into absurd numbers.
    auto clampSize = [](float v) { return std::clamp(v, 0.0f, 2000.0f); };
    if (!s.bestFit) return LayoutAtSize(font, cps, s, clampSize(s.fontSize));

    // If minSize exceeds maxSize, both ends become the smaller value.
    int lo = std::max(1, std::min(s.minSize, s.maxSize)), hi = std::max(lo, s.maxSize);
    hi = static_cast<int>(clampSize(static_cast<float>(hi)));
    lo = std::min(lo, hi);
    auto fits = [&](const TextLayoutResult& r) {
        return r.height <= s.extents.y + 0.01f && (s.wrap || r.width <= s.extents.x + 0.01f);
    };
    // Truncated text would pass the height test at any size, so trial layouts keep all their
    // lines.
    TextSettings unTruncated = s;
    unTruncated.truncate = false;
    // The smallest size is not tested: it is the answer when nothing larger fits.
    TextLayoutResult best = LayoutAtSize(font, cps, unTruncated, static_cast<float>(lo));
    int bestSize = lo;
    // The fit is monotonic in the size, so a binary search finds the largest that fits.
    while (lo < hi) {
        // Rounds up so the range shrinks: with lo 10 and hi 11, rounding down would try 10
        // forever.
        int mid = (lo + hi + 1) / 2;
        TextLayoutResult r = LayoutAtSize(font, cps, unTruncated, static_cast<float>(mid));
        if (fits(r)) {
            lo = mid;
            best = std::move(r);
            bestSize = mid;
        } else {
            hi = mid - 1;
        }
    }
    if (s.truncate) return LayoutAtSize(font, cps, s, static_cast<float>(bestSize));
    return best;
}

}  // namespace eng


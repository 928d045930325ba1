#pragma once
// Shapes a UTF-8 string into lines of glyphs inside a rectangle: line breaks, word wrapping (long
// words are broken), line spacing, alignment, vertical truncation and best fit.
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/reflect/EnumInfo.h"

namespace eng {

class Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
BRAKK_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight)

struct TextSettings {
    float fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    // Drop lines that do not fit the height entirely.
    bool truncate = false;
    // Largest whole size from minSize to maxSize at which the text fits the rectangle.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    Vec2 extents{100, 100};  // width and height of the rectangle
};

struct PlacedGlyph {
    int glyph = 0;
    Vec2 pen;     // baseline origin, from the rectangle's top left corner with y up
    int index = 0;  // into the decoded code points
};

struct TextLine {
    int firstGlyph = 0, glyphCount = 0;
    float width = 0;
    float baseline = 0;  // y from the top edge, negative downwards
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    float fontSize = 0;         // the size used (differs from the asked one under best fit)
    float width = 0;            // of the widest line
    float height = 0;           // from the first line's ascent to the last line's descent
    float preferredWidth = 0;   // unwrapped
};

class TextLayout {
public:
    static TextLayoutResult Layout(Font& font, std::string_view text, const TextSettings& settings);

private:
    static TextLayoutResult LayoutAtSize(Font& font, const std::vector<char32_t>& cps, const TextSettings& s,
                                         float size);
};

}  // namespace eng

#pragma once
// A TrueType face with its glyphs rasterised on demand into one page per face. Sizes are em sizes in
// interface units; glyph pictures are made at whole pixel sizes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/AtlasPage.h"

namespace eng {

struct GlyphImage {
    PixelRect at;      // in the page; empty for blank glyphs such as the space
    int left = 0;      // from the pen to the picture's left edge, pixels
    int top = 0;       // from the baseline up to the picture's top edge, pixels
};

class Font {
public:
    inline static constexpr std::string_view kDefaultPath = "Fonts/DejaVuSans.ttf";
    // Largest pixel size a glyph is rasterised at; bigger text is drawn from it, scaled.
    inline static constexpr int kMaxPixelSize = 256;

    ~Font();
    // A font file below the resources, loaded once; none and one log line when missing or unreadable.
    static std::shared_ptr<Font> Load(std::string_view path);
    static std::shared_ptr<Font> Default() { return Load(kDefaultPath); }
    static std::shared_ptr<Font> FromData(std::string name, std::vector<uint8_t> data);

    const std::string& name() const { return name_; }
    // The glyph for a code point; a missing one gives the replacement glyph and one log line.
    int GlyphIndex(char32_t cp);
    bool HasGlyph(char32_t cp) const;
    float Advance(int glyph, float size) const;
    float Kerning(int left, int right, float size) const;
    float Ascent(float size) const { return ascent_ * Scale(size); }
    float Descent(float size) const { return descent_ * Scale(size); }  // negative
    float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * Scale(size); }

    // The picture of a glyph at a pixel size (clamped to 1..kMaxPixelSize), rasterised on first use.
    const GlyphImage& Rasterize(int glyph, int pixelSize);
    const AtlasPage& page() const { return page_; }
    // Rises when the page grew, or ran full and was cleared: glyph pictures must be fetched again.
    uint64_t generation() const { return generation_; }

private:
    Font() = default;
    float Scale(float size) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string name_;
    std::vector<uint8_t> data_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    int replacement_ = 0;
    std::unordered_map<char32_t, int> glyphs_;
    std::unordered_map<uint64_t, GlyphImage> images_;
    // Kerning is looked up for every pair of every text laid out; the font's table is slow to search.
    mutable std::unordered_map<uint64_t, int> kerning_;
    AtlasPage page_{512, 2048};
    uint64_t generation_ = 1;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace eng

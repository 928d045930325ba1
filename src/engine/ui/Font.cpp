/*
 * Parses TrueType data with stb_truetype and turns code points into glyph indices, scaled metrics
 * and pictures packed into one atlas page. Load finds the file and hands its bytes to FromData,
 * which sets up the face; GlyphIndex then gives the index that Advance, Kerning and Rasterize
 * take. Glyph indices, kerning and pictures are cached per face, and generation_ tells holders of
 * pictures when their coordinates have gone stale.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace eng {

// The info keeps a pointer into data_, so those bytes must stay unchanged for as long as the face
// lives.
struct Font::Impl {
    stbtt_fontinfo info;
};

// Defined here because the unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::FromData(std::string name, std::vector<uint8_t> data) {
    std::shared_ptr<Font> f(new Font());
    f->name_ = std::move(name);
    f->data_ = std::move(data);
    f->impl_ = std::make_unique<Impl>();
    const unsigned char* bytes = f->data_.data();
    // The lookup reads the file header, so data too short to hold one is turned away first. Index
    // 0 takes the first face of a collection.
    int offset = f->data_.size() >= 12 ? stbtt_GetFontOffsetForIndex(bytes, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&f->impl_->info, bytes, offset)) {
        Log::Error("[Font] Not a TrueType font: " + f->name_);
        return nullptr;
    }
    stbtt_GetFontVMetrics(&f->impl_->info, &f->ascent_, &f->descent_, &f->lineGap_);
    f->replacement_ = stbtt_FindGlyphIndex(&f->impl_->info, 0xFFFD);
    if (f->replacement_ == 0) f->replacement_ = stbtt_FindGlyphIndex(&f->impl_->info, '?');
    return f;
}

std::shared_ptr<Font> Font::Load(std::string_view path) {
    Resources& res = Engine::Get().resources();
    return res.Cached<Font>(path, [&]() -> std::shared_ptr<Font> {
        auto file = res.Resolve(path, {".ttf"});
        if (!file) {
            Log::Error("[Font] Font not found: " + std::string(path));
            return nullptr;
        }
        std::ifstream in(*file, std::ios::binary);
        std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return FromData(file->stem().string(), std::move(data));
    });
}

// Font units to pixels by em size: with 2048 units per em and size 16, an advance of 1024 units
// becomes 8.
float Font::Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&impl_->info, size); }

bool Font::HasGlyph(char32_t cp) const { return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0; }

int Font::GlyphIndex(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    int g = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
    if (g == 0) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
        Log::WarningOnce("[Font] " + name_ + " has no glyph for " + code);
        g = replacement_;
    }
    glyphs_.emplace(cp, g);
    return g;
}

float Font::Advance(int glyph, float size) const {
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &lsb);
    return advance * Scale(size);
}

float Font::Kerning(int left, int right, float size) const {
    // The left glyph fills the high 32 bits, so (a, b) and (b, a) stay apart. Values are stored in
    // font units, which lets one entry serve every size.
    uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(left)) << 32) | static_cast<uint32_t>(right);
    auto it = kerning_.find(key);
    if (it == kerning_.end()) it = kerning_.emplace(key, stbtt_GetGlyphKernAdvance(&impl_->info, left, right)).first;
    return it->second * Scale(size);
}

// The returned reference lasts until a later call clears images_ because the page ran full; copy
// the picture if it is needed across calls.
const GlyphImage& Font::Rasterize(int glyph, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // The clamped size fits in the low 16 bits: glyph 3 at 20 pixels gives 3 * 65536 + 20 =
    // 196628.
    uint64_t key = (static_cast<uint64_t>(glyph) << 16) | static_cast<uint64_t>(pixelSize);
    auto it = images_.find(key);
    if (it != images_.end()) return it->second;

    float scale = Scale(static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    GlyphImage img;
    img.left = x0;
    // The box's y axis points down from the baseline, so a y0 of -12 means a top 12 pixels above
    // it.
    img.top = -y0;
    int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0) {
        int pageWidth = page_.width();
        auto at = page_.Allocate(w, h);
        // A grown page moves every texture coordinate: texts must fetch theirs again.
        if (page_.width() != pageWidth) ++generation_;
        if (!at) {
            // The page is full at its largest size: start over; texts fetch their glyphs again.
            page_.Reset();
            images_.clear();
            ++generation_;
            at = page_.Allocate(w, h);
        }
        if (at) {
            std::vector<unsigned char> coverage(static_cast<size_t>(w) * h);
            stbtt_MakeGlyphBitmap(&impl_->info, coverage.data(), w, h, w, scale, scale, glyph);
            PixelBuffer pixels(w, h);
            auto& rgba = pixels.rgba();
            for (size_t i = 0; i < coverage.size(); ++i) {
                rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
                rgba[i * 4 + 3] = coverage[i];
            }
            page_.Write(*at, pixels);
            img.at = *at;
        }
    }
    return images_.emplace(key, img).first->second;
}

}  // namespace eng

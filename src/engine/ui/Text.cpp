/*
 * Turns a string into textured glyph quads, keeping the font and the layout until something
 * changes. SetText and SetFontPath drop what no longer holds and mark the vertices dirty;
 * LayoutFor lays the text out again when it is next asked for. PopulateMesh has the font draw the
 * glyphs into its page and notes the font's generation, which NeedsRebuild compares to spot quads
 * that no longer match the page.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng {

BRAKK_COMPONENT(Text, Graphic);

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    layoutValid_ = false;
    SetVerticesDirty();
}

void Text::SetFontPath(std::string path) {
    if (path == fontPath_) return;
    fontPath_ = std::move(path);
    fontLoaded_ = false;
    layoutValid_ = false;
    SetVerticesDirty();
}

void Text::SetBestFit(bool on, int minSize, int maxSize) {
    Change(settings_.bestFit, on);
    Change(settings_.minSize, minSize);
    Change(settings_.maxSize, maxSize);
}

Font* Text::font() const {
    if (!fontLoaded_) {
        // Set before loading, so a font that fails to load is not tried again until the path
        // changes.
        fontLoaded_ = true;
        font_ = Font::Load(fontPath_);
    }
    return font_.get();
}

const AtlasPage* Text::page() const {
    Font* f = font();
    return f ? &f->page() : nullptr;
}

const TextLayoutResult& Text::LayoutFor(Vec2 extents) {
    if (!layoutValid_ || !(extents == layoutExtents_)) {
        layout_ = {};
        if (Font* f = font()) {
            // A copy, so the extents of this call do not end up in the stored settings.
            TextSettings s = settings_;
            s.extents = extents;
            layout_ = TextLayout::Layout(*f, text_, s);
        }
        layoutValid_ = true;
        layoutExtents_ = extents;
    }
    return layout_;
}

const TextLayoutResult& Text::layout() { return LayoutFor(rectTransform().rect().Max() - rectTransform().rect().Min()); }

float Text::preferredWidth() { return layout().preferredWidth; }
float Text::preferredHeight() { return layout().height; }

bool Text::NeedsRebuild() const {
    Font* f = font();
    return f && f->generation() != builtGeneration_;
}

void Text::PopulateMesh(std::vector<UiVertex>& out, const MeshContext& context) {
    Font* f = font();
    if (!f) return;
    const TextLayoutResult& l = LayoutFor({context.rect.width, context.rect.height});
    // Glyph pictures are made at the size they cover on screen, so text stays sharp at any scale.
    int pixelSize = std::max(1, static_cast<int>(std::lround(l.fontSize * context.pixelsPerUnit)));
    int rasterSize = std::min(pixelSize, Font::kMaxPixelSize);
    // Scales glyph pixels back to layout units: font size 20 at 1.5 pixels per unit rasters at 30,
    // so a 24 pixel wide picture spans 16 units. Above the size cap the quads keep their size and
    // the pictures are stretched.
    float unitsPerPixel = l.fontSize / rasterSize;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Drops the quads of a first pass whose page positions went stale.
        out.clear();
        uint64_t generation = f->generation();
        out.reserve(l.glyphs.size() * 4);
        for (const PlacedGlyph& g : l.glyphs) {
            const GlyphImage& img = f->Rasterize(g.glyph, rasterSize);
            if (img.at.width <= 0) continue;
            float u0, v0, u1, v1;
            f->page().Uv(img.at, u0, v0, u1, v1);
            Vec2 min{context.rect.x + g.pen.x + img.left * unitsPerPixel,
                     context.rect.YMax() + g.pen.y + (img.top - img.at.height) * unitsPerPixel};
            Vec2 max = min + Vec2{img.at.width * unitsPerPixel, img.at.height * unitsPerPixel};
            AddQuad(out, min, max, {u0, v0}, {u1, v1}, color());
        }
        builtGeneration_ = f->generation();
        // A page that ran full mid-way invalidated the earlier glyphs; one more pass fits them all.
        if (generation == builtGeneration_) break;
    }
}

}  // namespace eng

#pragma once
// A string drawn in a TrueType font inside the element's rectangle.
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace eng {

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);

    // Font file below the resources; DejaVu Sans unless set.
    const std::string& fontPath() const { return fontPath_; }
    void SetFontPath(std::string path);
    Font* font() const;

    float fontSize() const { return settings_.fontSize; }
    void SetFontSize(float size) { Change(settings_.fontSize, size); }
    TextAnchor alignment() const { return settings_.alignment; }
    void SetAlignment(TextAnchor a) { Change(settings_.alignment, a); }
    // Wraps at the rectangle's width (else lines run on past it).
    bool wrap() const { return settings_.wrap; }
    void SetWrap(bool on) { Change(settings_.wrap, on); }
    // Drops lines below the rectangle (else they overflow it).
    bool truncate() const { return settings_.truncate; }
    void SetTruncate(bool on) { Change(settings_.truncate, on); }
    float lineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float s) { Change(settings_.lineSpacing, s); }
    bool bestFit() const { return settings_.bestFit; }
    void SetBestFit(bool on, int minSize = 10, int maxSize = 40);

    // The laid-out lines and glyphs for the current rectangle.
    const TextLayoutResult& layout();
    // Unwrapped width and the height at the current width.
    float preferredWidth();
    float preferredHeight();

    const AtlasPage* page() const override;

    template <class V>
    void Reflect(V& v) {
        Graphic::Reflect(v);
        v("text", text_);
        v("font", fontPath_);
        v("fontSize", settings_.fontSize);
        v("alignment", settings_.alignment);
        v("wrap", settings_.wrap);
        v("truncate", settings_.truncate);
        v("lineSpacing", settings_.lineSpacing);
        v("bestFit", settings_.bestFit);
        v("minSize", settings_.minSize);
        v("maxSize", settings_.maxSize);
        layoutValid_ = false;
        fontLoaded_ = false;
    }

protected:
    void PopulateMesh(std::vector<UiVertex>& out, const MeshContext& context) override;
    bool NeedsRebuild() const override;

private:
    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        layoutValid_ = false;
        SetVerticesDirty();
    }
    const TextLayoutResult& LayoutFor(Vec2 extents);

    std::string text_;
    std::string fontPath_{Font::kDefaultPath};
    TextSettings settings_;
    mutable FontPtr font_;
    mutable bool fontLoaded_ = false;
    TextLayoutResult layout_;
    bool layoutValid_ = false;
    Vec2 layoutExtents_;
    uint64_t builtGeneration_ = 0;
};

}  // namespace eng

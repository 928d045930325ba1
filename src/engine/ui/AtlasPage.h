#pragma once
// One packed picture shared by many small ones (sprites of a sheet, glyphs of a font). Rectangles
// are placed on shelves; the page doubles in size up to a limit when a rectangle does not fit.
#include <cstdint>
#include <optional>

#include "engine/ui/PixelBuffer.h"

namespace eng {

class AtlasPage {
public:
    explicit AtlasPage(int initialSize = 256, int maxSize = 4096);

    // Room for w x h pixels (plus a gap), or none when even the largest page is full.
    std::optional<PixelRect> Allocate(int w, int h);
    // Copies pixels into an allocated rectangle.
    void Write(const PixelRect& at, const PixelBuffer& pixels);
    // Forgets every rectangle and clears the pixels (a glyph cache that ran full).
    void Reset();

    const PixelBuffer& pixels() const { return pixels_; }
    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    // Rises whenever the pixels change, so the GPU copy knows to refresh.
    uint64_t version() const { return version_; }
    // Unique for the life of the program (a new page at a freed address gets a new one).
    uint64_t id() const { return id_; }
    // Texture coordinates (u right, v up from the bottom row) of a pixel rectangle.
    void Uv(const PixelRect& r, float& u0, float& v0, float& u1, float& v1) const;

private:
    struct Shelf {
        int y, height, used;
    };
    std::optional<PixelRect> Place(int w, int h);

    PixelBuffer pixels_;
    int initialSize_, maxSize_;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    uint64_t version_ = 1;
    uint64_t id_;
};

}  // namespace eng

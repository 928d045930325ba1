#include "engine/ui/AtlasPage.h"

#include <algorithm>

namespace eng {

namespace {
constexpr int kGap = 1;  // keeps bilinear sampling from bleeding between neighbours
uint64_t nextId = 1;
}  // namespace

AtlasPage::AtlasPage(int initialSize, int maxSize)
    : pixels_(initialSize, initialSize),
      initialSize_(initialSize),
      maxSize_(std::max(maxSize, initialSize)),
      id_(nextId++) {}

std::optional<PixelRect> AtlasPage::Place(int w, int h) {
    for (Shelf& s : shelves_)
        if (h <= s.height && s.used + w <= width()) {
            PixelRect r{s.used, s.y, w, h};
            s.used += w + kGap;
            return r;
        }
    if (nextShelfY_ + h > height() || w > width()) return std::nullopt;
    shelves_.push_back({nextShelfY_, h, w + kGap});
    PixelRect r{0, nextShelfY_, w, h};
    nextShelfY_ += h + kGap;
    return r;
}

std::optional<PixelRect> AtlasPage::Allocate(int w, int h) {
    if (w <= 0 || h <= 0 || w > maxSize_ || h > maxSize_) return std::nullopt;
    for (;;) {
        if (auto r = Place(w, h)) return r;
        if (width() >= maxSize_) return std::nullopt;
        // Growing keeps every placed rectangle where it is; only the texture coordinates change.
        pixels_.Resize(width() * 2, height() * 2);
        ++version_;
    }
}

void AtlasPage::Write(const PixelRect& at, const PixelBuffer& pixels) {
    pixels_.Blit(pixels, at.x, at.y);
    ++version_;
}

void AtlasPage::Reset() {
    pixels_ = PixelBuffer(initialSize_, initialSize_);
    shelves_.clear();
    nextShelfY_ = 0;
    ++version_;
}

void AtlasPage::Uv(const PixelRect& r, float& u0, float& v0, float& u1, float& v1) const {
    float w = static_cast<float>(width()), h = static_cast<float>(height());
    u0 = r.x / w;
    u1 = (r.x + r.width) / w;
    // Rows are stored top first; v runs up from the bottom row.
    v0 = 1.0f - (r.y + r.height) / h;
    v1 = 1.0f - r.y / h;
}

}  // namespace eng

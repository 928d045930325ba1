/*
 * Keeps pixels as four bytes each in one row-by-row array, converting colours on the way in and
 * out. Sizes below zero become zero, and Resize is a Blit into a fresh buffer.
 */
#include "engine/ui/PixelBuffer.h"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {
// Adding 0.5 rounds to nearest instead of cutting off: 0.5 gives 127.5 + 0.5 = 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

PixelBuffer::PixelBuffer(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), rgba_(static_cast<size_t>(width_) * height_ * 4) {
    const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < rgba_.size(); i += 4) std::memcpy(&rgba_[i], px, 4);
}

Color PixelBuffer::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void PixelBuffer::Set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
}

void PixelBuffer::Blit(const PixelBuffer& src, int x, int y) {
    int x0 = std::max(x, 0), x1 = std::min(x + src.width(), width_);
    int y0 = std::max(y, 0), y1 = std::min(y + src.height(), height_);
    // Without this a negative width would turn into a huge size_t in memcpy; the row loop needs no
    // such test. A source 5 wide at x = -2 copies 3 pixels, starting at its third.
    if (x0 >= x1) return;
    for (int row = y0; row < y1; ++row)
        std::memcpy(&rgba_[(static_cast<size_t>(row) * width_ + x0) * 4],
                    src.Row(row - y) + static_cast<size_t>(x0 - x) * 4, static_cast<size_t>(x1 - x0) * 4);
}

void PixelBuffer::Resize(int width, int height) {
    PixelBuffer bigger(width, height);
    bigger.Blit(*this, 0, 0);
    *this = std::move(bigger);
}

}  // namespace eng

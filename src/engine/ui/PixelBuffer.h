#pragma once
// An RGBA8 picture on the CPU, top row first: sprite sheets, glyph pages and generated shapes are
// drawn into these before they go to the GPU.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace eng {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, Color fill = Color::Clear());

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    // y counts rows from the top. Reads outside give clear, writes outside are dropped.
    Color Get(int x, int y) const;
    void Set(int x, int y, Color c);
    const uint8_t* Row(int y) const { return rgba_.data() + static_cast<size_t>(y) * width_ * 4; }
    const std::vector<uint8_t>& rgba() const { return rgba_; }
    std::vector<uint8_t>& rgba() { return rgba_; }
    // Copies src with its top left corner at (x, y), clipped to this buffer.
    void Blit(const PixelBuffer& src, int x, int y);
    // A larger (or smaller) buffer with the old pixels at the top left.
    void Resize(int width, int height);

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgba_;
};

}  // namespace eng

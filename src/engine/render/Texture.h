#pragma once
// An RGBA8 picture kept on the CPU and uploaded to GL when it changes.
// Pixels are stored bottom row first, as GL samples them (v = 0 at the bottom).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace eng {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };

class Texture {
public:
    Texture(int width, int height, Color fill = Color::White());
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // From RGBA8 pixels, width * height * 4 bytes; the first row given is the top one
    // unless topRowFirst is false.
    static std::shared_ptr<Texture> FromRGBA(int width, int height, const uint8_t* pixels, bool topRowFirst = true);
    // A PNG (or any picture stb_image reads) at a file path already resolved below the content
    // roots. A missing or unreadable file gives the magenta fallback and one log line naming it;
    // repeated loads of one path share a texture.
    static std::shared_ptr<Texture> Load(const std::string& path);
    // A picture by resource name ("Textures/Test/Logo", trying .png, .jpg and .tga). A name that
    // leads out of the content roots or names no file in them gives the fallback and one log line;
    // nothing outside the roots is read.
    static std::shared_ptr<Texture> LoadResource(const std::string& name);
    static std::shared_ptr<Texture> Fallback();
    static std::shared_ptr<Texture> White();
    static void ClearCache();

    std::string name;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Repeat;

    int width() const { return width_; }
    int height() const { return height_; }
    bool isFallback() const { return fallback_; }
    // x from the left, y from the bottom.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void SetPixels(const uint8_t* rgba, bool topRowFirst = true);
    void Resize(int width, int height);
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& MutablePixels() { ++version_; return pixels_; }
    uint64_t version() const { return version_; }

    // The GL texture name, uploading first if the pixels changed; 0 without a GL context.
    unsigned GLHandle();

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    uint64_t uploadedVersion_ = 0;
    unsigned handle_ = 0;
    uint64_t contextGeneration_ = 0;
    FilterMode uploadedFilter_ = FilterMode::Bilinear;
    WrapMode uploadedWrap_ = WrapMode::Repeat;
    bool fallback_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng

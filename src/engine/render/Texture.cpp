/*
 * Keeps pictures as RGBA bytes and copies them to GL lazily. Edits only raise a version number;
 * GLHandle compares it, the filter and the wrap mode with what was last uploaded, and sends what
 * differs. Files go through a cache keyed by path, while failed lookups end in one shared magenta
 * texture. The context generation tells whether a GL name still belongs to the present context.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/GLApi.h"
#include "engine/render/GLContext.h"
#include "engine/resources/Resources.h"

namespace eng {

namespace {

std::map<std::string, TexturePtr>& Cache() {
    static std::map<std::string, TexturePtr> cache;
    return cache;
}

// Resource names already reported as missing, so each is named once.
std::set<std::string>& Missing() {
    static std::set<std::string> missing;
    return missing;
}

// Adding 0.5 rounds to the nearest byte, so 0.5 becomes 128; values outside 0 to 1 are clamped
// first, as a cast would not do it.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// Sizes below 1 become 1, so there is a pixel to read at all times. The product is taken in size_t
// to keep large pictures from overflowing int.
Texture::Texture(int width, int height, Color fill) : width_(std::max(1, width)), height_(std::max(1, height)) {
    pixels_.resize(size_t(width_) * height_ * 4);
    uint8_t px[4] = {Byte(fill.r), Byte(fill.g), Byte(fill.b), Byte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], px, 4);
}

Texture::~Texture() {
    // A name from an earlier generation may now stand for some other texture, so it is left alone.
    if (handle_ && GLContext::available() && contextGeneration_ == GLContext::generation())
        glDeleteTextures(1, &handle_);
}

TexturePtr Texture::FromRGBA(int width, int height, const uint8_t* pixels, bool topRowFirst) {
    auto t = std::make_shared<Texture>(width, height);
    // Null pixels leave the white fill of the constructor.
    if (pixels) t->SetPixels(pixels, topRowFirst);
    return t;
}

TexturePtr Texture::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    int w = 0, h = 0, n = 0;
    // The 4 asks for RGBA whatever the file holds; n receives the file's own channel count and is
    // not used.
    uint8_t* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    TexturePtr t;
    if (!data) {
        const char* reason = stbi_failure_reason();
        Log::Warning("[Texture] Cannot load \"" + path + "\" (" + (reason ? reason : "unknown error") +
                     "); drawing it magenta");
        t = Fallback();
    } else {
        t = FromRGBA(w, h, data, true);
        stbi_image_free(data);
        t->name = path;
    }
    // The fallback is cached too, so a bad path is neither read nor logged again until ClearCache.
    cache[path] = t;
    return t;
}

TexturePtr Texture::LoadResource(const std::string& name) {
    Engine* engine = Engine::GetOrNull();
    auto file = engine ? engine->resources().Resolve(name, {".png", ".jpg", ".tga"}) : std::nullopt;
    if (file) return Load(file->string());
    // insert reports true only for a new name, which limits the warning to one for each name.
    if (Missing().insert(name).second)
        Log::Warning(Resources::StaysInside(name)
                         ? "[Texture] No picture \"" + name + "\" in the content folders; drawing it magenta"
                         : "[Texture] \"" + name + "\" leads out of the content folders; drawing it magenta");
    return Fallback();
}

TexturePtr Texture::Fallback() {
    // Made on the first call and then shared by all callers, so changing its pixels would show
    // wherever it is drawn.
    static TexturePtr magenta = [] {
        auto t = std::make_shared<Texture>(8, 8, Color(1, 0, 1, 1));
        t->name = "Fallback";
        t->fallback_ = true;
        t->filter = FilterMode::Point;
        return t;
    }();
    return magenta;
}

TexturePtr Texture::White() {
    static TexturePtr white = [] {
        auto t = std::make_shared<Texture>(1, 1, Color::White());
        t->name = "White";
        return t;
    }();
    return white;
}

void Texture::ClearCache() {
    // Textures still held elsewhere live on; the next Load of their path makes a separate one.
    Cache().clear();
    Missing().clear();
}

Color Texture::GetPixel(int x, int y) const {
    // Reading outside the picture gives the nearest edge pixel, whereas SetPixel ignores such
    // positions.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = Byte(c.a);
    ++version_;
}

void Texture::SetPixels(const uint8_t* rgba, bool topRowFirst) {
    size_t row = size_t(width_) * 4;
    for (int y = 0; y < height_; ++y) {
        // Rows are stored bottom first, so in a picture 4 high, row 0 is filled from source row 3.
        int src = topRowFirst ? height_ - 1 - y : y;
        std::memcpy(&pixels_[y * row], rgba + src * row, row);
    }
    ++version_;
}

void Texture::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // The old picture is not kept: every pixel becomes transparent black.
    pixels_.assign(size_t(width_) * height_ * 4, 0);
    ++version_;
}

unsigned Texture::GLHandle() {
    if (!GLContext::available()) return 0;
    if (contextGeneration_ != GLContext::generation()) {
        // The old name is forgotten, not deleted. Versions start at 1 and only rise, so an
        // uploaded version of 0 forces a full upload.
        handle_ = 0;
        uploadedVersion_ = 0;
        contextGeneration_ = GLContext::generation();
    }
    bool fresh = handle_ == 0;
    if (fresh) glGenTextures(1, &handle_);
    // filter and wrap are public fields that do not raise the version, hence their own comparison.
    // Nothing is bound when all is up to date, so callers cannot count on the texture being bound.
    if (fresh || uploadedVersion_ != version_ || uploadedFilter_ != filter || uploadedWrap_ != wrap) {
        glBindTexture(GL_TEXTURE_2D, handle_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // A change of filter or wrap alone skips sending the pixels again.
        if (uploadedVersion_ != version_)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
        bool mips = filter == FilterMode::Trilinear;
        // Also needed when only the filter changed: a mipmapped filter without its smaller levels
        // leaves the texture incomplete.
        if (mips) glGenerateMipmap(GL_TEXTURE_2D);
        GLint mag = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        GLint min = filter == FilterMode::Point ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        GLint w = wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
        uploadedVersion_ = version_;
        uploadedFilter_ = filter;
        uploadedWrap_ = wrap;
    }
    return handle_;
}

}  // namespace eng

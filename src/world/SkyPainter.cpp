/*
 * Computes a sky's colour for a direction and fills a texture with it, pixel by pixel. Paint turns
 * pixel centres into directions and asks Look for the colour. Look layers gradient, glow, stars,
 * sun, halo and clouds in that order, so clouds cover what lies behind them. The noise depends on
 * the record's seed and the position alone, so the same input paints the same picture.
 */
#include "world/SkyPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/MathUtil.h"

namespace brakk {

const SharedSection<SkyData> SkyRecords{"Skies"};

namespace {

constexpr float kPi = 3.14159265f;

// Our own hash, so a sky looks the same whatever the game's random source has done.
uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// Uses the low 24 bits, which a float holds exactly; both 0 and 1 can come out.
float Unit(uint32_t h) { return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff); }

float Smooth(float t) { return t * t * (3 - 2 * t); }

// The limits may run downward, which makes the step fall: from 1.6 to 1.28, x = 1.6 gives 0 and x
// = 1.28 gives 1. They must not be equal.
float SmoothStep(float from, float to, float x) {
    return Smooth(std::clamp((x - from) / (to - from), 0.0f, 1.0f));
}

// Blends the random values at the four corners of a grid cell. floor, unlike a plain cast, keeps
// the fractions in 0..1 below zero: x = -0.25 lies in cell -1 at 0.75.
float ValueNoise(float x, float y, uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    auto ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    float tx = Smooth(x - fx), ty = Smooth(y - fy);
    float a = Unit(Hash(ix, iy, seed)), b = Unit(Hash(ix + 1, iy, seed));
    float c = Unit(Hash(ix, iy + 1, seed)), d = Unit(Hash(ix + 1, iy + 1, seed));
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Five octaves around 0.5.
float Billows(float x, float y, uint32_t seed) {
    float sum = 0, amplitude = 0.5f, total = 0;
    for (int o = 0; o < 5; ++o) {
        sum += ValueNoise(x, y, seed + static_cast<uint32_t>(o) * 101u) * amplitude;
        total += amplitude;
        // A factor just off 2 and a shift keep the octaves' grids from lining up.
        x = x * 2.03f + 17.1f;
        y = y * 2.03f - 5.3f;
        amplitude *= 0.5f;
    }
    // The amplitudes add up to 0.96875, so dividing by their total brings the result back to 0..1.
    return sum / total;
}

eng::Color Clamped(eng::Color c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f), 1.0f};
}

}  // namespace

// u = 0 looks along +z and u = 0.25 along +x; v = 0.5 is the horizon. TextureCoordinate is the
// inverse and must change with it.
eng::Vec3 SkyPainter::Direction(float u, float v) {
    float azimuth = 2 * kPi * u, elevation = kPi * (v - 0.5f);
    return {std::sin(azimuth) * std::cos(elevation), std::sin(elevation), std::cos(azimuth) * std::cos(elevation)};
}

eng::Vec2 SkyPainter::TextureCoordinate(const eng::Vec3& d) {
    float u = std::atan2(d.x, d.z) / (2 * kPi);
    // atan2 gives negative angles for the -x half: straight along -x is -0.25, which becomes 0.75.
    if (u < 0) u += 1;
    return {u, 0.5f + std::asin(std::clamp(d.y, -1.0f, 1.0f)) / kPi};
}

eng::Color SkyPainter::Look(const SkyData& sky, const eng::Vec3& toSun, const eng::Vec3& d) {
    const uint32_t seed = static_cast<uint32_t>(sky.seed);
    // Both sides start from the horizon colour at d.y = 0, so no edge shows there. Returning here
    // also keeps the cloud projection below from dividing by zero or less.
    if (d.y < 0) return Clamped(eng::Color::Lerp(sky.horizon, sky.below, SmoothStep(0.0f, 0.12f, -d.y)));

    // In degrees, as the sizes in SkyData are; both vectors must have unit length.
    float toward = std::acos(std::clamp(eng::Vec3::Dot(d, toSun), -1.0f, 1.0f)) * 180.0f / kPi;
    eng::Color c = eng::Color::Lerp(sky.zenith, sky.horizon, std::pow(1 - d.y, sky.gradient));
    // The glow of a low sun lies along the horizon.
    c = c + sky.glow * (std::exp(-toward / sky.glowSize) * std::exp(-d.y * 5));

    if (sky.stars > 0) {
        eng::Vec2 uv = TextureCoordinate(d);
        uint32_t h = Hash(static_cast<int32_t>(uv.x * 2048), static_cast<int32_t>(uv.y * 1024), seed ^ 0x5717u);
        // With stars at 1, about six in a thousand grid cells hold a star.
        if (Unit(h) < sky.stars * 0.006f) {
            // Brightness comes from shifted bits, because a star's low 24 bits are small by
            // selection and would leave them all near 0.35.
            float bright = (0.35f + 0.65f * Unit(h >> 7)) * SmoothStep(0.02f, 0.25f, d.y);
            c = c + eng::Color(bright, bright, bright * 0.95f, 0);
        }
    }

    // Limits run downward: full inside 80% of sunSize, gone at sunSize.
    float disc = SmoothStep(sky.sunSize, sky.sunSize * 0.8f, toward);
    c = eng::Color::Lerp(c, sky.sun, disc);
    c = c + sky.halo * (0.55f * std::exp(-toward / sky.haloSize));

    if (sky.clouds > 0) {
        // Clouds on a plane overhead: far ones crowd toward the horizon.
        float lift = 1 / (d.y + 0.12f);
        // The 0.12 in lift keeps it finite: about 8.3 at the horizon against 0.9 overhead.
        float x = d.x * lift * sky.cloudScale * 0.7f, y = d.z * lift * sky.cloudScale * 0.7f;
        float n = Billows(x, y, seed);
        // More cloud lowers the bar the noise must pass: 0.534 at the default 0.35, 0.30 at full
        // cover.
        float threshold = 0.66f - 0.36f * sky.clouds;
        // The clouds part round the sun, so that it is always seen where the light comes from.
        float density = SmoothStep(threshold - 0.05f, threshold + 0.12f, n) * SmoothStep(0.0f, 0.12f, d.y) *
                        SmoothStep(sky.sunSize * 1.5f, sky.sunSize * 5.0f, toward);
        if (density > 0) {
            // Lit where the cloud thins toward the sun, shaded where it thickens.
            float behind = Billows(x + toSun.x * 0.12f, y + toSun.z * 0.12f, seed);
            // Equal noise gives 0.55; a drop of 0.09 toward the sun is enough for full light.
            float light = std::clamp(0.55f + (n - behind) * 5.0f, 0.0f, 1.0f);
            eng::Color cloud = eng::Color::Lerp(sky.cloudShade, sky.cloudLight, light);
            cloud = cloud + sky.halo * (0.35f * std::exp(-toward / (sky.haloSize * 2)));
            c = eng::Color::Lerp(c, cloud, std::min(1.0f, density * 1.15f));
        }
    }
    return Clamped(c);
}

eng::TexturePtr SkyPainter::Paint(const SkyData& sky, const eng::Vec3& toSun, int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    // Look takes the angle from a dot product, which needs a unit vector.
    eng::Vec3 sun = toSun.Normalized();
    for (int y = 0; y < height; ++y) {
        // Samples pixel centres; row 0 is the bottom of the sky.
        float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        for (int x = 0; x < width; ++x) {
            eng::Color c = Look(sky, sun, Direction((static_cast<float>(x) + 0.5f) / static_cast<float>(width), v));
            uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            // Look clamps to 0..1, so the largest value is 255.5, which the cast cuts to 255
            // without overflow.
            p[0] = static_cast<uint8_t>(c.r * 255 + 0.5f);
            p[1] = static_cast<uint8_t>(c.g * 255 + 0.5f);
            p[2] = static_cast<uint8_t>(c.b * 255 + 0.5f);
            p[3] = 255;
        }
    }
    auto texture = eng::Texture::FromRGBA(width, height, pixels.data(), false);
    // Clamped: the poles must not blend into each other, and the seam round the horizon joins
    // two columns of nearly the same colour anyway.
    texture->wrap = eng::WrapMode::Clamp;
    return texture;
}

}  // namespace brakk

#include "engine/ui/ShapeGenerator.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/math/MathUtil.h"
#include "engine/math/Vec.h"

namespace eng::shapes {

namespace {

// Signed distance in pixels, negative inside.
using Field = std::function<float(Vec2)>;

PixelBuffer Rasterize(int width, int height, Color fill, const Field& field) {
    PixelBuffer out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Shapes are described with y up; rows are stored top first.
            Vec2 p{x + 0.5f, height - y - 0.5f};
            float coverage = math::Clamp01(0.5f - field(p));
            if (coverage > 0) out.Set(x, y, fill.WithAlpha(fill.a * coverage));
        }
    return out;
}

float RoundBox(Vec2 p, Vec2 centre, Vec2 half, float r) {
    Vec2 q{std::fabs(p.x - centre.x) - half.x + r, std::fabs(p.y - centre.y) - half.y + r};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Disc(Vec2 p, Vec2 c, float r) { return Vec2::Distance(p, c) - r; }

float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    Vec2 pa = p - a, ba = b - a;
    float h = math::Clamp01(Vec2::Dot(pa, ba) / std::max(Vec2::Dot(ba, ba), 1e-6f));
    return (pa - ba * h).Length() - halfWidth;
}

// A convex polygon given counter-clockwise.
float Convex(Vec2 p, const std::vector<Vec2>& pts) {
    float d = -1e9f;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        Vec2 e = (b - a).Normalized();
        Vec2 n{e.y, -e.x};  // outward for counter-clockwise order
        d = std::max(d, Vec2::Dot(p - a, n));
    }
    return d;
}

float Union(float a, float b) { return std::min(a, b); }
float Cut(float a, float b) { return std::max(a, -b); }

Field IconField(std::string_view name, float s) {
    auto P = [s](float x, float y) { return Vec2{x * s, y * s}; };  // icon space is 0..1
    float w = s * 0.09f;                                            // stroke half width
    if (name == "Cross")
        return [=](Vec2 p) {
            return Union(Segment(p, P(0.2f, 0.2f), P(0.8f, 0.8f), w), Segment(p, P(0.2f, 0.8f), P(0.8f, 0.2f), w));
        };
    if (name == "Check")
        return [=](Vec2 p) {
            return Union(Segment(p, P(0.15f, 0.5f), P(0.4f, 0.25f), w), Segment(p, P(0.4f, 0.25f), P(0.85f, 0.75f), w));
        };
    if (name == "Plus")
        return [=](Vec2 p) {
            return Union(Segment(p, P(0.5f, 0.2f), P(0.5f, 0.8f), w), Segment(p, P(0.2f, 0.5f), P(0.8f, 0.5f), w));
        };
    if (name == "Minus") return [=](Vec2 p) { return Segment(p, P(0.2f, 0.5f), P(0.8f, 0.5f), w); };
    if (name == "Play")
        return [=](Vec2 p) { return Convex(p, {P(0.25f, 0.15f), P(0.85f, 0.5f), P(0.25f, 0.85f)}); };
    if (name == "Pause")
        return [=](Vec2 p) {
            return Union(RoundBox(p, P(0.32f, 0.5f), P(0.11f, 0.33f), w * 0.5f),
                         RoundBox(p, P(0.68f, 0.5f), P(0.11f, 0.33f), w * 0.5f));
        };
    if (name == "Star")
        return [=](Vec2 p) {
            // Five triangles from the centre to each tip, over the inner pentagon.
            Vec2 c = P(0.5f, 0.47f);
            float outer = s * 0.45f, inner = s * 0.18f;
            std::vector<Vec2> pentagon;
            for (int i = 0; i < 5; ++i) {
                float a = math::kDeg2Rad * (126 + 72 * i);
                pentagon.push_back(c + Vec2{std::cos(a), std::sin(a)} * inner);
            }
            // The centre is filled on its own so that the points leave no seams between them.
            float d = Convex(p, pentagon) - 0.5f;
            for (int i = 0; i < 5; ++i) {
                float a = math::kDeg2Rad * (90 + 72 * i);
                float l = a - math::kDeg2Rad * 36, r = a + math::kDeg2Rad * 36;
                Vec2 tip = c + Vec2{std::cos(a), std::sin(a)} * outer;
                Vec2 left = c + Vec2{std::cos(r), std::sin(r)} * inner;
                Vec2 right = c + Vec2{std::cos(l), std::sin(l)} * inner;
                d = Union(d, Convex(p, {c, right, tip, left}));
            }
            return d;
        };
    if (name == "Speaker" || name == "SpeakerOff") {
        bool off = name == "SpeakerOff";
        return [=](Vec2 p) {
            float body = Union(RoundBox(p, P(0.22f, 0.5f), P(0.1f, 0.12f), 0),
                               Convex(p, {P(0.2f, 0.38f), P(0.5f, 0.15f), P(0.5f, 0.85f), P(0.2f, 0.62f)}));
            if (off)
                return Union(body, Union(Segment(p, P(0.62f, 0.35f), P(0.88f, 0.65f), w * 0.7f),
                                         Segment(p, P(0.62f, 0.65f), P(0.88f, 0.35f), w * 0.7f)));
            float wave = std::fabs(Disc(p, P(0.45f, 0.5f), s * 0.3f)) - w * 0.6f;
            wave = Cut(wave, Convex(p, {P(0, 0), P(0.58f, 0), P(0.58f, 1), P(0, 1)}));
            return Union(body, wave);
        };
    }
    if (name == "Infinity")
        return [=](Vec2 p) {
            return Union(std::fabs(Disc(p, P(0.3f, 0.5f), s * 0.17f)) - w * 0.7f,
                         std::fabs(Disc(p, P(0.7f, 0.5f), s * 0.17f)) - w * 0.7f);
        };
    if (name == "Crosshair")
        return [=](Vec2 p) {
            float d = std::fabs(Disc(p, P(0.5f, 0.5f), s * 0.3f)) - w * 0.4f;
            d = Union(d, Segment(p, P(0.5f, 0.02f), P(0.5f, 0.3f), w * 0.4f));
            d = Union(d, Segment(p, P(0.5f, 0.7f), P(0.5f, 0.98f), w * 0.4f));
            d = Union(d, Segment(p, P(0.02f, 0.5f), P(0.3f, 0.5f), w * 0.4f));
            return Union(d, Segment(p, P(0.7f, 0.5f), P(0.98f, 0.5f), w * 0.4f));
        };
    if (name == "Heart")
        return [=](Vec2 p) {
            float d = Union(Disc(p, P(0.33f, 0.62f), s * 0.2f), Disc(p, P(0.67f, 0.62f), s * 0.2f));
            return Union(d, Convex(p, {P(0.5f, 0.1f), P(0.85f, 0.5f), P(0.5f, 0.62f), P(0.15f, 0.5f)}));
        };
    return nullptr;
}

}  // namespace

PixelBuffer RoundedRect(int width, int height, float radius, Color fill, float outline, Color outlineColor) {
    Vec2 half{width * 0.5f, height * 0.5f};
    float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    PixelBuffer out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float d = RoundBox({x + 0.5f, height - y - 0.5f}, half, half, r);
            float coverage = math::Clamp01(0.5f - d);
            if (coverage <= 0) continue;
            // The outline runs inside the edge; blend it into the fill over one pixel.
            float inner = math::Clamp01(0.5f - (d + outline));
            Color c = outline > 0 ? Color::Lerp(outlineColor, fill, inner) : fill;
            out.Set(x, y, c.WithAlpha(c.a * coverage));
        }
    return out;
}

PixelBuffer Circle(int diameter, Color fill) {
    float r = diameter * 0.5f;
    return Rasterize(diameter, diameter, fill, [r](Vec2 p) { return Disc(p, {r, r}, r); });
}

PixelBuffer Ring(int diameter, float thickness, Color fill) {
    float r = diameter * 0.5f;
    float mid = r - thickness * 0.5f;
    return Rasterize(diameter, diameter, fill,
                     [=](Vec2 p) { return std::fabs(Disc(p, {r, r}, mid)) - thickness * 0.5f; });
}

PixelBuffer Arrow(int width, int height, ArrowDirection direction, Color fill) {
    float w = static_cast<float>(width), h = static_cast<float>(height);
    std::vector<Vec2> tri;
    switch (direction) {
        case ArrowDirection::Up: tri = {{0, 0}, {w, 0}, {w * 0.5f, h}}; break;
        case ArrowDirection::Down: tri = {{w * 0.5f, 0}, {w, h}, {0, h}}; break;
        case ArrowDirection::Left: tri = {{0, h * 0.5f}, {w, 0}, {w, h}}; break;
        case ArrowDirection::Right: tri = {{0, 0}, {w, h * 0.5f}, {0, h}}; break;
    }
    return Rasterize(width, height, fill, [tri](Vec2 p) { return Convex(p, tri); });
}

std::optional<PixelBuffer> Icon(std::string_view name, int size, Color fill) {
    Field f = IconField(name, static_cast<float>(size));
    if (!f) return std::nullopt;
    return Rasterize(size, size, fill, f);
}

const std::vector<std::string_view>& IconNames() {
    static const std::vector<std::string_view> names = {"Cross", "Check", "Plus", "Minus", "Play",
                                                        "Pause", "Star", "Speaker", "SpeakerOff",
                                                        "Infinity", "Crosshair", "Heart"};
    return names;
}

}  // namespace eng::shapes

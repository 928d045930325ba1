/*
 * Draws shapes by distance: a function says how far a pixel centre lies from a shape's edge,
 * negative inside, and alpha fades over the one pixel around that edge. Circle, Ring, Arrow and
 * Icon pass such a function to Rasterize, while RoundedRect and Vector run their own loops because
 * they mix colours or layer parts. Vignette measures no edge and shades by distance from the
 * centre. Rasterize works with y up and Vector with y down, so coordinates do not carry over
 * between them.
 */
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
            // A distance of -0.5 or less gives 1, 0 gives 0.5 and 0.5 or more gives 0, so a pixel
            // whose centre is 0.25 outside the edge gets a quarter of the fill's alpha.
            float coverage = math::Clamp01(0.5f - field(p));
            if (coverage > 0) out.Set(x, y, fill.WithAlpha(fill.a * coverage));
        }
    return out;
}

// Measures against a box shrunk by r on each side, then subtracts r again, which rounds the
// corners. With half 10 by 10 and r 2, a point 13 to the right of the centre has q = (5, -8) and
// the result is 5 + 0 - 2 = 3. Callers keep r within the smaller half side, or the shrunk box
// would turn inside out.
float RoundBox(Vec2 p, Vec2 centre, Vec2 half, float r) {
    Vec2 q{std::fabs(p.x - centre.x) - half.x + r, std::fabs(p.y - centre.y) - half.y + r};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Disc(Vec2 p, Vec2 c, float r) { return Vec2::Distance(p, c) - r; }

float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    Vec2 pa = p - a, ba = b - a;
    // h is where along a to b the nearest point lies; clamping it to 0..1 gives the stroke round
    // ends. The small floor keeps a segment whose ends coincide from dividing by zero, so it
    // becomes a disc round a.
    float h = math::Clamp01(Vec2::Dot(pa, ba) / std::max(Vec2::Dot(ba, ba), 1e-6f));
    return (pa - ba * h).Length() - halfWidth;
}

// A convex polygon given counter-clockwise.
float Convex(Vec2 p, const std::vector<Vec2>& pts) {
    // The largest distance to the edges' lines wins. Past a corner this is less than the true
    // distance, which keeps tips pointed instead of rounded. Clockwise points would flip the
    // normals, and the inside would no longer come out negative.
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

// Gives the distance function of an icon s pixels wide, or an empty one for an unknown name, which
// Icon tests for. The lambdas capture by copy because they run after this call has returned. A new
// icon needs its name in IconNames as well.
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
                // The corners sit at 126, 198, 270, 342 and 54 degrees, halfway between the tips
                // at 90, 162 and so on; rising angles with y up give the counter-clockwise order
                // Convex needs.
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
            // The absolute value turns the disc into a ring along its edge; the next line cuts
            // away what lies left of 0.58, leaving an arc on the right.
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
    // A larger radius is cut to half the shorter side: a 40 by 20 box with radius 50 gets 10 and
    // becomes a capsule.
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
    // The centre line lies half the thickness inside, so the outer edge meets the picture's side:
    // diameter 20 and thickness 4 give a band from radius 6 to 10.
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

namespace {

// Signed distance to a polygon's outline, negative inside (even-odd).
float PolygonDistance(Vec2 p, const std::vector<Vec2>& pts) {
    float d = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        Vec2 a = pts[j], b = pts[i];
        d = std::min(d, Segment(p, a, b, 0));
        // Counts the edges crossed by a ray going right from p; an odd count means inside,
        // whatever the winding. Comparing both ends with > skips level edges, so the division
        // never meets a.y equal to b.y.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
    }
    return inside ? -d : d;
}

float PartDistance(const VectorPart& part, Vec2 p) {
    const auto& pts = part.points;
    switch (part.kind) {
        case VectorPart::Kind::Polygon: return pts.size() < 3 ? 1e9f : PolygonDistance(p, pts);
        case VectorPart::Kind::Line: {
            float d = 1e9f;
            // Writing i + 1 < size avoids size() - 1, which would wrap round on an empty list. A
            // single point makes no segment and is drawn as a dot below.
            for (size_t i = 0; i + 1 < pts.size(); ++i) d = std::min(d, Segment(p, pts[i], pts[i + 1], part.width * 0.5f));
            if (pts.size() == 1) d = Disc(p, pts[0], part.width * 0.5f);
            return d;
        }
        case VectorPart::Kind::Circle: return pts.empty() ? 1e9f : Disc(p, pts[0], part.radius);
        case VectorPart::Kind::Ring:
            return pts.empty() ? 1e9f : std::fabs(Disc(p, pts[0], part.radius)) - part.width * 0.5f;
        case VectorPart::Kind::Rect: {
            if (pts.size() < 2) return 1e9f;
            // The size may be negative: the centre is still corner plus half, and the absolute
            // values keep the box valid. Corner (12, 4) with size (8, 6) gives centre (16, 7) and
            // half (4, 3).
            Vec2 half = pts[1] * 0.5f;
            return RoundBox(p, pts[0] + half, {std::fabs(half.x), std::fabs(half.y)},
                            std::min(part.radius, std::min(std::fabs(half.x), std::fabs(half.y))));
        }
    }
    return 1e9f;
}

// How far a part reaches, to paint only the pixels it may cover.
void PartBounds(const VectorPart& part, Vec2& min, Vec2& max) {
    min = {1e9f, 1e9f};
    max = {-1e9f, -1e9f};
    for (Vec2 q : part.points) {
        min = {std::min(min.x, q.x), std::min(min.y, q.y)};
        max = {std::max(max.x, q.x), std::max(max.y, q.y)};
    }
    // A rectangle's second point is a size, not a position, so the box found above is replaced by
    // one from its two opposite corners.
    if (part.kind == VectorPart::Kind::Rect && part.points.size() >= 2) {
        Vec2 a = part.points[0], b = part.points[0] + part.points[1];
        min = {std::min(a.x, b.x), std::min(a.y, b.y)};
        max = {std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    float grow = part.radius + part.width * 0.5f + 1;
    min = min - Vec2{grow, grow};
    max = max + Vec2{grow, grow};
}

// Straight-alpha "over".
Color Over(Color dst, Color src, float coverage) {
    float sa = src.a * coverage;
    float a = sa + dst.a * (1 - sa);
    if (a <= 0) return Color::Clear();
    // Colours are weighted by the alpha they contribute and divided by the total, because they are
    // stored without alpha multiplied in. Half coverage of an opaque colour over a clear pixel
    // gives alpha 0.5 and the unchanged colour, so edges do not darken.
    auto mix = [&](float s, float d) { return (s * sa + d * dst.a * (1 - sa)) / a; };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
}

}  // namespace

PixelBuffer Vector(int width, int height, Vec2 view, const std::vector<VectorPart>& parts) {
    PixelBuffer out(width, height);
    if (view.x <= 0 || view.y <= 0) view = {static_cast<float>(width), static_cast<float>(height)};
    float sx = width / view.x, sy = height / view.y;
    // Distances are measured in view units; one pixel is this many of them.
    float unitsPerPixel = 1.0f / std::min(sx, sy);
    for (const VectorPart& part : parts) {
        Vec2 min, max;
        PartBounds(part, min, max);
        int x0 = std::max(0, static_cast<int>(std::floor(min.x * sx))), x1 = std::min(width, static_cast<int>(std::ceil(max.x * sx)));
        int y0 = std::max(0, static_cast<int>(std::floor(min.y * sy))), y1 = std::min(height, static_cast<int>(std::ceil(max.y * sy)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Vec2 p{(x + 0.5f) / sx, (y + 0.5f) / sy};
                float coverage = math::Clamp01(0.5f - PartDistance(part, p) / unitsPerPixel);
                if (coverage <= 0) continue;
                Color dst = out.Get(x, y);
                // A cut lowers the alpha already there, so it affects earlier parts but not later
                // ones, and the part's own colour is not used.
                if (part.cut)
                    out.Set(x, y, dst.WithAlpha(dst.a * (1 - coverage)));
                else
                    out.Set(x, y, Over(dst, part.color, coverage));
            }
    }
    return out;
}

PixelBuffer Vignette(int width, int height, float inner, Color color) {
    PixelBuffer out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // 0 at the centre, 1 at the middle of each edge, beyond 1 towards the corners.
            float u = (x + 0.5f) / width * 2 - 1, v = (y + 0.5f) / height * 2 - 1;
            float r = std::sqrt(u * u + v * v);
            // Full colour is reached at 1.2, between the edge middles at 1 and the corners near
            // 1.41. With inner 0.5 an edge middle gets t = 0.5 / 0.7, about 0.71, and so half the
            // alpha after squaring. The floor keeps an inner of 1.2 or more from dividing by zero
            // or less.
            float t = math::Clamp01((r - inner) / std::max(1.2f - inner, 1e-3f));
            out.Set(x, y, color.WithAlpha(color.a * t * t));
        }
    return out;
}

std::optional<PixelBuffer> Icon(std::string_view name, int size, Color fill) {
    Field f = IconField(name, static_cast<float>(size));
    if (!f) return std::nullopt;
    return Rasterize(size, size, fill, f);
}

// Must be kept in step with IconField by hand. The views point at string literals, so they stay
// valid.
const std::vector<std::string_view>& IconNames() {
    static const std::vector<std::string_view> names = {"Cross", "Check", "Plus", "Minus", "Play",
                                                        "Pause", "Star", "Speaker", "SpeakerOff",
                                                        "Infinity", "Crosshair", "Heart"};
    return names;
}

}  // namespace eng::shapes

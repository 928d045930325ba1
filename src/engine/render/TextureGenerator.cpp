/*
 * Paints textures on the CPU from a seeded hash, so equal arguments give equal pictures. Hash
 * gives a value for a lattice point, ValueNoise blends four of them, and Fractal sums two layers
 * of that; the noise, asphalt and camouflage patterns build on it. SoftDot needs no noise, and
 * Windows uses the hash alone to choose lit panes and add grain.
 */
#include "engine/render/TextureGenerator.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace eng {

namespace {

// Mixes position and seed with unsigned arithmetic, which wraps without undefined behaviour. The
// low 24 bits are kept because a float holds them exactly; the result runs from 0 to 1, both
// included.
float Hash(int x, int y, uint32_t seed) {
    uint32_t h = (uint32_t(x) * 0x8da6b343u) ^ (uint32_t(y) * 0xd8163841u) ^ (seed * 0xcb1ab31fu);
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / float(0xFFFFFF);
}

// Tileable value noise: the lattice wraps every `period` cells.
float ValueNoise(float x, float y, int period, uint32_t seed) {
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto at = [&](int ix, int iy) {
        // The remainder of a negative number is negative in C++, so the period is added: with
        // period 8, -1 becomes 7, and 8 becomes 0, which joins the right edge to the left.
        ix = ((ix % period) + period) % period;
        iy = ((iy % period) + period) % period;
        return Hash(ix, iy, seed);
    };
    // Eases the blend so that its slope is zero at lattice points, hiding the grid: 0.25 becomes
    // about 0.156.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Two octaves, still tileable.
float Fractal(float u, float v, int cells, uint32_t seed) {
    // The weights add up to 1, keeping the sum within 0 to 1. The second layer doubles both the
    // coordinates and the period, so it wraps at the same edge as the first.
    return ValueNoise(u * cells, v * cells, cells, seed) * 0.67f +
           ValueNoise(u * cells * 2, v * cells * 2, cells * 2, seed + 17) * 0.33f;
}

}  // namespace

TexturePtr TextureGenerator::Noise(int size, int cells, uint32_t seed) {
    auto t = std::make_shared<Texture>(size, size);
    t->name = "Noise";
    // A period of 0 would divide by zero in ValueNoise.
    cells = std::max(1, cells);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float n = Fractal(float(x) / size, float(y) / size, cells, seed);
            t->SetPixel(x, y, Color(n, n, n, 1));
        }
    return t;
}

TexturePtr TextureGenerator::Asphalt(int size, uint32_t seed) {
    auto t = std::make_shared<Texture>(size, size);
    t->name = "Asphalt";
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The base lies between 0.25 and 0.31, the grain moves it by up to 0.04 either way,
            // and about 1.5 percent of the texels get a bright speck.
            float base = 0.25f + 0.06f * Fractal(float(x) / size, float(y) / size, 8, seed);
            float grain = (Hash(x, y, seed + 3) - 0.5f) * 0.08f;
            float speck = Hash(x, y, seed + 7) > 0.985f ? 0.18f : 0.0f;
            float v = base + grain + speck;
            t->SetPixel(x, y, Color(v, v, v * 1.02f, 1));
        }
    return t;
}

TexturePtr TextureGenerator::Camouflage(int size, Color a, Color b, Color c, Color d, uint32_t seed) {
    auto t = std::make_shared<Texture>(size, size);
    t->name = "Camouflage";
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = float(x) / size, v = float(y) / size;
            float n1 = Fractal(u, v, 4, seed), n2 = Fractal(u, v, 6, seed + 101);
            // The first noise picks a, b or c by its height; the second, on a finer lattice, lays
            // d over them. With n1 = 0.5 and n2 = 0.7 the texel would be b but ends as d.
            Color col = n1 < 0.42f ? a : (n1 < 0.58f ? b : c);
            if (n2 > 0.64f) col = d;
            t->SetPixel(x, y, col);
        }
    return t;
}

TexturePtr TextureGenerator::SoftDot(int size) {
    auto t = std::make_shared<Texture>(size, size, Color::Clear());
    t->name = "SoftDot";
    t->wrap = WrapMode::Clamp;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from texel centres, which keeps the dot symmetric: at size 4 the columns
            // lie at -0.75, -0.25, 0.25 and 0.75.
            float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            float a = math::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
            // Squaring softens the rim: halfway out the alpha is 0.25. The colour stays white even
            // where alpha is 0, so filtering does not darken the edge.
            t->SetPixel(x, y, Color(1, 1, 1, a * a));
        }
    return t;
}

TexturePtr TextureGenerator::Windows(int size, int columns, int rows, Color wall, Color glass, Color lit,
                                     uint32_t seed) {
    auto t = std::make_shared<Texture>(size, size, wall);
    t->name = "Windows";
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    float cw = float(size) / columns, rh = float(size) / rows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            Color pane = Hash(c, r, seed) > 0.75f ? lit : glass;
            // Leaves a wall margin around each pane. With size 256 and 4 columns a cell is 64
            // wide, and the first pane covers x from 12 up to but not including 51. Cells too
            // small for a pane simply stay wall.
            int x0 = int(c * cw + cw * 0.2f), x1 = int((c + 1) * cw - cw * 0.2f);
            int y0 = int(r * rh + rh * 0.25f), y1 = int((r + 1) * rh - rh * 0.15f);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    // A lighter sky reflection toward the top of each pane.
                    float shade = 0.85f + 0.3f * float(y - y0) / std::max(1, y1 - y0);
                    // A lit pane is a lamp: its alpha below 1 lets it shine at night.
                    Color p = pane == lit ? lit.WithAlpha(0) : (pane * shade).WithAlpha(1);
                    t->SetPixel(x, y, p);
                }
        }
    // Grain comes last so that it covers wall and panes alike. It shifts the colour by at most
    // 0.02 and keeps alpha, which marks the lit panes.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Color p = t->GetPixel(x, y);
            float g = (Hash(x, y, seed + 5) - 0.5f) * 0.04f;
            t->SetPixel(x, y, Color(p.r + g, p.g + g, p.b + g, p.a));
        }
    return t;
}

}  // namespace eng

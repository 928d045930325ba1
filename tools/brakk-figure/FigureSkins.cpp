#include "FigureSkins.h"

#include <algorithm>
#include <functional>

#include "FigureRig.h"
#include "engine/math/Random.h"

namespace brakk::tools {

namespace {

using eng::Color;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A cell's pixel painter: x and y from the cell's bottom left corner.
using Paint = std::function<Color(int x, int y)>;

Paint Flat(Color c) {
    return [c](int, int) { return c; };
}

// Blotches of a darker paint and smaller flecks of a lighter one on the ground colour. Coarse on
// purpose: the textures are not mip-mapped, and fine detail would shimmer at a distance.
Paint Camouflage(Color ground, Color dark, Color light, uint64_t seed) {
    struct Blob {
        float x, y, rx, ry;
        bool light;
    };
    std::vector<Blob> blobs;
    eng::Random::Seed(seed);
    const float size = SkinPicture::kCell;
    for (int i = 0; i < 14; ++i) {
        bool fleck = i >= 9;
        float r = fleck ? eng::Random::Range(2.5f, 4.5f) : eng::Random::Range(4.0f, 7.5f);
        blobs.push_back({eng::Random::Range(0.0f, size), eng::Random::Range(0.0f, size), r * eng::Random::Range(1.0f, 1.8f),
                         r, fleck});
    }
    return [=](int x, int y) {
        Color c = ground;
        for (const Blob& b : blobs) {
            float dx = (x + 0.5f - b.x) / b.rx, dy = (y + 0.5f - b.y) / b.ry;
            if (dx * dx + dy * dy <= 1) c = b.light ? light : dark;
        }
        return c;
    };
}

}  // namespace

const std::vector<SkinPalette>& BrakkSkins() {
    auto c = [](float r, float g, float b) { return Color(r, g, b); };
    static const std::vector<SkinPalette> skins = {
        // Woodland green fatigues and the red bandana: the commando as the player meets him.
        {"", c(0.3f, 0.44f, 0.17f), c(0.19f, 0.29f, 0.11f), c(0.45f, 0.55f, 0.27f), c(0.27f, 0.39f, 0.16f),
         c(0.17f, 0.26f, 0.1f), c(0.4f, 0.49f, 0.24f), c(0.86f, 0.64f, 0.48f), c(0.88f, 0.12f, 0.1f),
         c(0.12f, 0.11f, 0.1f), c(0.36f, 0.3f, 0.17f), c(0.1f, 0.08f, 0.07f)},
        // Desert khaki with a green bandana.
        {"SkinOrvek", c(0.76f, 0.66f, 0.45f), c(0.6f, 0.48f, 0.3f), c(0.87f, 0.8f, 0.6f), c(0.7f, 0.6f, 0.4f),
         c(0.55f, 0.44f, 0.28f), c(0.82f, 0.74f, 0.55f), c(0.62f, 0.44f, 0.3f), c(0.22f, 0.8f, 0.2f),
         c(0.4f, 0.28f, 0.16f), c(0.5f, 0.4f, 0.24f), c(0.09f, 0.07f, 0.06f)},
        // Night-city greys with an orange bandana.
        {"SkinTaldo", c(0.31f, 0.34f, 0.41f), c(0.2f, 0.22f, 0.28f), c(0.5f, 0.52f, 0.58f), c(0.26f, 0.28f, 0.34f),
         c(0.17f, 0.18f, 0.23f), c(0.44f, 0.46f, 0.52f), c(0.95f, 0.78f, 0.64f), c(1.0f, 0.5f, 0.06f),
         c(0.08f, 0.08f, 0.09f), c(0.18f, 0.18f, 0.2f), c(0.12f, 0.1f, 0.09f)},
        // Jungle stripes with a yellow bandana.
        {"SkinMirel", c(0.22f, 0.37f, 0.16f), c(0.08f, 0.12f, 0.06f), c(0.46f, 0.43f, 0.18f), c(0.2f, 0.33f, 0.14f),
         c(0.07f, 0.11f, 0.05f), c(0.42f, 0.39f, 0.16f), c(0.45f, 0.3f, 0.2f), c(1.0f, 0.84f, 0.1f),
         c(0.1f, 0.09f, 0.08f), c(0.28f, 0.26f, 0.14f), c(0.06f, 0.05f, 0.04f)},
        // Arctic whites with a blue bandana.
        {"SkinVossa", c(0.84f, 0.86f, 0.88f), c(0.62f, 0.66f, 0.72f), c(0.96f, 0.96f, 0.97f), c(0.78f, 0.8f, 0.83f),
         c(0.56f, 0.6f, 0.66f), c(0.92f, 0.93f, 0.95f), c(0.9f, 0.72f, 0.6f), c(0.12f, 0.34f, 0.95f),
         c(0.2f, 0.21f, 0.24f), c(0.42f, 0.44f, 0.46f), c(0.1f, 0.08f, 0.07f)},
    };
    return skins;
}

SkinPicture PaintSkin(const SkinPalette& p) {
    SkinPicture picture;
    picture.rgba.assign(static_cast<size_t>(picture.width) * picture.height * 4, 255);
    // Cells in SkinCell order; the eighth is spare and painted like the boots.
    std::vector<Paint> cells(8, Flat(p.boots));
    cells[static_cast<int>(SkinCell::Shirt)] = Camouflage(p.shirt, p.shirtDark, p.shirtLight, 11);
    cells[static_cast<int>(SkinCell::Trousers)] = Camouflage(p.trousers, p.trousersDark, p.trousersLight, 12);
    cells[static_cast<int>(SkinCell::Skin)] = Flat(p.skin);
    cells[static_cast<int>(SkinCell::Bandana)] = Flat(p.bandana);
    cells[static_cast<int>(SkinCell::Webbing)] = Flat(p.webbing);
    cells[static_cast<int>(SkinCell::Eyes)] = Flat(p.eyes);
    const int n = SkinPicture::kCell;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            Color c = cells[static_cast<size_t>((y / n) * 4 + x / n)](x % n, y % n);
            uint8_t* px = &picture.rgba[(static_cast<size_t>(picture.height - 1 - y) * picture.width + x) * 4];
            px[0] = Byte(c.r);
            px[1] = Byte(c.g);
            px[2] = Byte(c.b);
        }
    return picture;
}

}  // namespace brakk::tools

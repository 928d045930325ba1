#pragma once
// Textures painted in code: the game ships no picture files for its surfaces.
// The same arguments always give the same picture (own hash, not the game's random source).
#include <cstdint>

#include "engine/render/Texture.h"

namespace eng {

class TextureGenerator {
public:
    // Grey value noise around 0.5, `cells` features across.
    static TexturePtr Noise(int size, int cells, uint32_t seed = 1);
    // Dark grey with fine grain and lighter speckles.
    static TexturePtr Asphalt(int size, uint32_t seed = 1);
    // Blotches of the four colours.
    static TexturePtr Camouflage(int size, Color a, Color b, Color c, Color d, uint32_t seed = 1);
    // White with alpha falling off from the centre: the default particle.
    static TexturePtr SoftDot(int size);
    // A facade tile: `columns` x `rows` windows on a wall, some of them lit; a lit pane has alpha
    // 0, so it shines at night (RenderSettings::selfIllumination).
    static TexturePtr Windows(int size, int columns, int rows, Color wall, Color glass, Color lit, uint32_t seed = 1);
};

}  // namespace eng

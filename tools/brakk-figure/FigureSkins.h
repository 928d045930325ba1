#pragma once
// The figure's skins: one small atlas picture per colour set, a cell per paint (fatigues in
// camouflage, skin, bandana, boots and gloves, webbing, eyes), laid out as SkinCell says.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace brakk::tools {

struct SkinPalette {
    std::string name;  // "" for the figure's own look, else the skin's pick-up name ("SkinOrvek")
    eng::Color shirt, shirtDark, shirtLight;  // camouflage: ground, blotches, flecks
    eng::Color trousers, trousersDark, trousersLight;
    eng::Color skin, bandana, boots, webbing, eyes;
};

struct SkinPicture {
    static constexpr int kCell = 32;
    int width = 4 * kCell, height = 2 * kCell;
    std::vector<uint8_t> rgba;  // top row first, as picture files keep it
};

// The commando's own look first, then the four skins the pick-ups give.
const std::vector<SkinPalette>& BrakkSkins();
// The same palette always paints the same picture.
SkinPicture PaintSkin(const SkinPalette& palette);

}  // namespace brakk::tools

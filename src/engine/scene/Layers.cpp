/*
 * Maps layer names to numbers and back through one table whose index is the layer number, so its
 * order must match the constants in the header.
 */
#include "engine/scene/Layers.h"

#include <array>

namespace eng {

namespace {
constexpr std::array<std::string_view, 32> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "Projectiles", "PickUps", "Brakk", "Enemies", "Units", "Buildings", "Destructibles", "Vehicles",
    "Props", "Map", "Interface", "Skybox", "Player", "Debris", "", "",
    "", "", "", "", "", "", "", ""};
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold "", so without this test an empty name would match layer 3.
    if (name.empty()) return -1;
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<int>(i);
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return kNames[layer];
}

}  // namespace eng

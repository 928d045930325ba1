#pragma once
// The 32 physics and render layers. The numbers of the named game layers are fixed, because the
// masks in the game code (0xEC01, 0xC000, 0x6001, 0x2001, 0xE401) are written against them.
#include <cstdint>
#include <string_view>

namespace eng {

namespace layer {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;  // never in an aim mask
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int Projectiles = 8;
inline constexpr int PickUps = 9;
inline constexpr int Brakk = 10;
inline constexpr int Enemies = 11;
inline constexpr int Units = 12;
inline constexpr int Buildings = 13;
inline constexpr int Destructibles = 14;
inline constexpr int Vehicles = 15;
inline constexpr int Props = 16;
inline constexpr int Map = 17;
inline constexpr int Interface = 18;
inline constexpr int Skybox = 19;
inline constexpr int Player = 20;
inline constexpr int Debris = 21;
}  // namespace layer

using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class Layers {
public:
    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer.
    static std::string_view LayerToName(int layer);
    static constexpr LayerMask Mask(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
    static constexpr bool InMask(int layer, LayerMask mask) { return (Mask(layer) & mask) != 0; }
};

}  // namespace eng

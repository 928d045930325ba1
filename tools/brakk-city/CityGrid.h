#pragma once
// Where things lie in the city: its blocks and streets, its edge, and which district each block belongs to.
#include "CityGenerator.h"
#include "engine/math/Vec.h"

namespace brakk::tools::city {

enum class District {
    Town,      // blocks of ordinary buildings, taller toward the middle
    Downtown,  // the middle: towers and a plaza
    Park,      // the north-west corner: grass, trees, a pond
    Army,      // the south-west corner: the helipads, barracks and a hangar inside a fence
    Dock,      // along the south, by the quay: warehouses and containers
};

struct CityGrid {
    explicit CityGrid(const CityLayout& layout);

    eng::Vec3 BlockCentre(int bx, int bz) const {
        return {-half + pitch * (bx + 0.5f), 0, -halfZ + pitch * (bz + 0.5f)};
    }
    District Of(int bx, int bz) const;
    bool IsPlaza(int bx, int bz) const;

    CityLayout layout;
    float pitch = 0, half = 0, halfZ = 0;
    // Where the city ends: the facades of the edge terraces east (west mirrored) and north, the quay
    // to the south. The highway, where there is one, runs from the north street's pavement to the
    // north terrace.
    float east = 0, north = 0, quay = 0;
    float northPavement = 0;  // the outer edge of the north street's pavement
    bool highway = false;
    // Inside a block's pavement, kerb to kerb less the pavements.
    float inner = 0;
};

// The quay's pavement, kerb to water.
inline constexpr float kPromenade = 7;
// Across the highway, pavement to terrace: barriers, shoulders, four lanes and the median.
inline constexpr float kHighwayWidth = 21.0f;
// The pavement's top, where everything in a block stands.
inline constexpr float kKerbTop = 0.16f;

}  // namespace brakk::tools::city

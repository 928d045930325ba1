#pragma once
// The industrial dock along the south: low warehouses of corrugated sheet with loading doors painted
// on, stacks of shipping containers, and gantry cranes on the quay reaching out over the water.
#include "CityGrid.h"
#include "CityPieces.h"

namespace brakk::tools::city {

// A dock block's warehouses and containers go to block: they stay whole.
void DockBlock(const CityGrid& grid, int bx, int bz, Json& block);
// The cranes along the quay in front of the dock's blocks, legs on the promenade, and the ship they
// work; nothing of them is over the avenue below its jib.
Json Cranes(const CityGrid& grid);

// The cranes' jib: above the avenue's traffic and the jets taking off along it.
inline constexpr float kJibHeight = 31;

}  // namespace brakk::tools::city

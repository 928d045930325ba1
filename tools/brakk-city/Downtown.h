#pragma once
// The middle of town: towers of stacked boxes, each set back from the one below, and an open plaza
// with a fountain before them.
#include "CityGrid.h"
#include "CityPieces.h"

namespace brakk::tools::city {

// Aircraft cruise above this; every tower, its aerial too, stays below it.
inline constexpr float kTowerCeiling = 105;

// The block's ground goes to block, its towers to buildings (breakable), its benches to misc.
void DowntownBlock(const CityGrid& grid, int bx, int bz, Json& block, Json& buildings, Json& misc);

}  // namespace brakk::tools::city

#pragma once
// The park: lawns crossed by paths, trees in groups, benches along the paths and, in its corner
// block, a pond inside a low kerb.
#include "CityGrid.h"
#include "CityPieces.h"

namespace brakk::tools::city {

// The block's grass, paths, trees and pond go to block, its benches (breakable) to misc.
void ParkBlock(const CityGrid& grid, int bx, int bz, Json& block, Json& misc);

}  // namespace brakk::tools::city

#pragma once
// The army base in the south-west corner, by the runway's west end: the helipads and a control
// tower in one block, barracks, a hangar and sandbag walls in the next, each inside a fence with a
// gate onto the street to the north.
#include "CityGrid.h"
#include "CityPieces.h"

namespace brakk::tools::city {

// Everything of the base's block goes to block: the army's buildings stay whole.
void ArmyBlock(const CityGrid& grid, int bx, int bz, Json& block);

}  // namespace brakk::tools::city

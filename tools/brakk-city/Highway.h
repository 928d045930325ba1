#pragma once
// The highway along the north edge: two carriageways of two lanes each between the north street's
// pavement and the north terrace, a median barrier, crash barriers, lights and overhead sign
// gantries, opening on to the city's streets where they meet it.
#include <vector>

#include "CityGrid.h"
#include "CityPieces.h"

namespace brakk::tools::city {

// Its parts stay whole.
Json Highway(const CityGrid& grid);
// Where streets lead on to it: the middle of each opening along x.
std::vector<float> HighwayOpenings(const CityGrid& grid);

}  // namespace brakk::tools::city

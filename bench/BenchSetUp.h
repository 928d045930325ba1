#pragma once
// What the benches start from: the shipped data files read into the game's state as start-up
// reads them, and the display a windowed bench needs.
#include <benchmark/benchmark.h>

#include "engine/app/Engine.h"

namespace brakk::bench {

// Globals and Shared from the engine's content into Data, and Globals on into GameData.
void ReadShippedData(eng::Engine& engine);
// False, with the bench skipped and told why, when there is no display to open a window on.
bool HasDisplay(benchmark::State& state);

}  // namespace brakk::bench

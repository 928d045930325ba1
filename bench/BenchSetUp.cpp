/*
 * Fills the game's data for the benches and turns away windowed ones when DISPLAY is unset.
 */
#include "BenchSetUp.h"

#include <cstdlib>

#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "engine/resources/Resources.h"

namespace brakk::bench {

void ReadShippedData(eng::Engine& engine) {
    Data::Initialize(*engine.resources().LoadText("Data/Globals"), *engine.resources().LoadText("Data/Shared"));
    // Has to follow Data::Initialize, which reads the Globals copied here.
    GameData::CopyFromGlobalsToGameData();
}

bool HasDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY")) return true;
    state.SkipWithError("needs a display: run through scripts/bench (xvfb-run)");
    return false;
}

}  // namespace brakk::bench

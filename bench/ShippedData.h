#pragma once
// What the game benches start from: a headless engine and the shipped data files read into the
// game's state, as start-up reads them.
#include "engine/app/Engine.h"

namespace brakk::bench {

// A headless engine whose every frame is one fixed step of frameTime seconds.
eng::EngineConfig HeadlessConfig(float frameTime);
// Globals and Shared from the engine's content into Data, and Globals on into GameData.
void ReadShippedData(eng::Engine& engine);

}  // namespace brakk::bench

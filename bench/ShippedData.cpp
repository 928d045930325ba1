/*
 * Supplies the headless configuration and fills the game's state from two text files; both must
 * load, and GameData is copied only once Data is initialised.
 */
#include "ShippedData.h"

#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "engine/resources/Resources.h"

namespace brakk::bench {

eng::EngineConfig HeadlessConfig(float frameTime) {
    eng::EngineConfig config;
    config.headless = true;
    config.fixedFrameTime = frameTime;
    return config;
}

void ReadShippedData(eng::Engine& engine) {
    Data::Initialize(*engine.resources().LoadText("Data/Globals"), *engine.resources().LoadText("Data/Shared"));
    GameData::CopyFromGlobalsToGameData();
}

}  // namespace brakk::bench

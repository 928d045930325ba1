/*
 * Loads both data texts and keeps the typed fields in step with Globals. Initialize comes first,
 * as both copy directions use GetGlobals, which throws until a dictionary exists.
 */
#include "core/data/Data.h"

#include "core/data/DataError.h"
#include "core/data/GameData.h"
#include "core/data/GameState.h"
#include "core/data/GlobalsMirror.h"
#include "core/data/TextLoader.h"

namespace brakk {

Data::State& Data::state() { return GameState::Of<State>(); }

void Data::Initialize(std::string_view globalsText, std::string_view sharedText) {
    State& s = state();
    // New dictionaries, not cleared ones, so a holder of an old pointer keeps the old content.
    s.Globals = std::make_shared<DicDictionary>();
    s.Shared = std::make_shared<DicDictionary>();
    TextLoader::LoadText(globalsText, *s.Globals, "Data/Globals.txt");
    TextLoader::LoadText(sharedText, *s.Shared, "Data/Shared.txt");
    CopyFromGlobalsToData();
}

void Data::CopyFromGlobalsToData() {
    State& s = state();
    GlobalsMirror::Read(GetGlobals(), s);
    // Must follow the read it derives from; Reflect does not name it, so it is never written back.
    s.muteAllSound = !s.sfx && !s.music;
    GameData::CopyFromGlobalsToGameData();
}

void Data::CopyFromDataToGlobals() {
    GlobalsMirror::Write(state(), GetGlobals());
    GameData::CopyFromGameDataToGlobals();
}

DicDictionary& Data::GetGlobals() {
    const auto& globals = state().Globals;
    if (!globals) throw DataError("Globals have not been loaded");
    return *globals;
}

}  // namespace brakk

#include "core/data/GameData.h"

#include <algorithm>

#include "core/data/Data.h"
#include "core/data/GameState.h"
#include "core/data/GlobalsMirror.h"
#include "engine/app/Application.h"

namespace brakk {

GameData::State& GameData::state() { return GameState::Of<State>(); }

void GameData::CopyFromGlobalsToGameData() {
    State& s = state();
    // What was bought stays bought: the shipped items (the first copy) and the saved ones (the
    // copy after loading the save) add up, each once, so saving and loading again changes nothing.
    std::vector<std::string> bought = std::move(s.boughtShopItems);
    GlobalsMirror::Read(Data::GetGlobals(), s);
    for (std::string& item : s.boughtShopItems)
        if (std::find(bought.begin(), bought.end(), item) == bought.end()) bought.push_back(std::move(item));
    s.boughtShopItems = std::move(bought);
}

void GameData::CopyFromGameDataToGlobals() { GlobalsMirror::Write(state(), Data::GetGlobals()); }

void GameData::Start() {
    State& s = state();
    eng::Application::SetPlatformOverride(Data::state().platform);
    s.mobile = eng::Application::isMobilePlatform();
    s.medalProgression = Data::GetGlobals().Get("MedalProgression").dictPtr();
}

bool GameData::IsBought(std::string_view shopItem) {
    const auto& bought = state().boughtShopItems;
    return std::find(bought.begin(), bought.end(), shopItem) != bought.end();
}

}  // namespace brakk

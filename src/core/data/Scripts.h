#pragma once
// The registry of the scene-wide managers, so any component reaches them without a search.
// The plain managers are made by class name and owned here; each sets its own field in its
// constructor (Scripts::state().audioManager = this). Scene components set theirs when they are
// created and are held by weak handles, so a replaced scene leaves none behind.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"

namespace brakk {

class InputManager;
class AudioManager;
class CheatManager;
class MedalsBaseManager;
class LevelScript;
class InterfaceScript;
class GameVideoPanel;
class Brakk;
class Map;

class Scripts {
public:
    Scripts() = delete;

    struct State {
        // Point into owned, with which they go.
        InputManager* inputManager = nullptr;
        AudioManager* audioManager = nullptr;
        CheatManager* cheatManager = nullptr;
        MedalsBaseManager* medalsManager = nullptr;
        eng::Ref<LevelScript> levelScript;
        eng::Ref<InterfaceScript> interfaceScript;
        eng::Ref<GameVideoPanel> videoSet;
        eng::Ref<Brakk> brakk;
        eng::Ref<Map> map;
        std::vector<std::unique_ptr<eng::Object>> owned;
    };

    static State& state();

    // Makes the plain managers of the manager table (audio, input, cheats, then the others).
    static void Initialize();
    // Makes and keeps a plain manager of the class registered under className; none (and a
    // warning) when no such class is registered.
    static eng::Object* CreateManager(std::string_view className);
};

}  // namespace brakk

#pragma once
// The registry of the scene-wide managers, so any component reaches them without a search.
// The plain managers are made by class name and owned here; each sets its own field in its
// constructor (Scripts::audioManager = this). Scene components set theirs when they are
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

    static inline InputManager* inputManager = nullptr;
    static inline AudioManager* audioManager = nullptr;
    static inline CheatManager* cheatManager = nullptr;
    static inline MedalsBaseManager* medalsManager = nullptr;
    static inline eng::Ref<LevelScript> levelScript;
    static inline eng::Ref<InterfaceScript> interfaceScript;
    static inline eng::Ref<GameVideoPanel> videoSet;
    static inline eng::Ref<Brakk> brakk;
    static inline eng::Ref<Map> map;

    // Creates the audio, input and cheat managers, in that order.
    static void Initialize();
    // Makes and keeps a plain manager of the class registered under aClassName; none (and a
    // warning) when no such class is registered.
    static eng::Object* CreateManager(std::string_view aClassName);
    // Drops every manager and clears every field.
    static void Reset();

private:
    static std::vector<std::unique_ptr<eng::Object>>& Owned();
};

}  // namespace brakk

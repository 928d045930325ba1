#pragma once
// Turns the level's props and buildings into destructibles at mission set-up: every mesh below a
// parent gets a Destructible (or a DestructibleBuilding) with the record its name chooses.
#include <string>

#include "core/data/GameState.h"
#include "engine/scene/GameObject.h"

namespace brakk {

class DestructibleManager {
public:
    DestructibleManager() = delete;

    struct State {
        int destructibleLayer = -1;
        int buildingLayer = -1;
        eng::Ref<eng::GameObject> debrisHolder;  // "Debris"
    };
    static State& state();

    // The holder "Debris", made when the level has none.
    static void Initialize();

    // Every active object with a mesh renderer below parent (parent left out).
    static void AddDestructiblesFromChildren(eng::GameObject& parent, const std::string& type = "Dynamic",
                                             const std::string& excludeWildCard = "None",
                                             const std::string& component = "Destructible", bool reparent = false);
    // Under kind type ("Building" for the level's buildings, "Dynamic" for props): the record is the
    // name's prefix if Destructibles has it, else type unless it is "Dynamic", else "Default"; an
    // object whose name holds excludeWildCard is left alone when that gives "Default". Only objects
    // named "...Building..." become buildings.
    static void AddDestructible(eng::GameObject& object, const std::string& type = "Dynamic",
                                const std::string& excludeWildCard = "None",
                                const std::string& component = "Destructible", bool reparent = false);
};

}  // namespace brakk

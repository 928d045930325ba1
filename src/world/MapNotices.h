#pragma once
// What a thing in the world tells the map above it: that it wants an icon. Vehicles, pick-ups,
// destructibles and shop signs send it with their type name when they come into the world; the
// map decides from its icon table and the mission's target whether it marks them.
#include <string>

#include "engine/scene/GameObject.h"

namespace brakk {

struct MapIconRequested {
    eng::GameObject* object = nullptr;
    std::string type;
};

}  // namespace brakk

#pragma once
// What the characters tell the floors above them: an enemy came into the world (the map marks
// it), the avatar died (the mission fails).
#include <string>

#include "engine/scene/GameObject.h"

namespace brakk {

struct EnemyCreated {
    eng::GameObject* object = nullptr;
    std::string type;
};

struct BrakkDied {};

}  // namespace brakk

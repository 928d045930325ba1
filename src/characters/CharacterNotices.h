#pragma once
// What the characters tell the floors above them: an enemy came into the world (the map marks
// it), the avatar died (the mission fails), the avatar asks for a vehicle to be built at its aim
// point (a shop feature), a screen fade (respawning and being put back flash white).
#include <string>

#include "engine/scene/GameObject.h"
#include "world/SpawnData.h"

namespace brakk {

struct EnemyCreated {
    eng::GameObject* object = nullptr;
    std::string type;
};

struct BrakkDied {};

struct VehicleBuildRequested {
    int selectedVehicle = 0;
    SpawnData spawnData;
};

struct FadeRequested {
    std::string fade;  // the fade preset's name ("FadeWhiteFlash")
};

}  // namespace brakk

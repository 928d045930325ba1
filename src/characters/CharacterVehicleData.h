#pragma once
// How the avatar tracks vehicles: the one within reach, or the one it drives.
#include <string>

#include "engine/math/Geometry.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

namespace brakk {

struct CharacterVehicleData {
    bool isInVehicle = false;
    bool canEnterVehicle = false;
    float canEnterRange = 2.5f;
    eng::Ref<eng::GameObject> vehicle;
    std::string name;
    std::string type;
    eng::Ray ray;
    eng::RaycastHit rayCastHit;
    // Destructibles and Vehicles: what the vehicle-finding ray may hit.
    eng::LayerMask layerMask = 0xC000;
};

}  // namespace brakk

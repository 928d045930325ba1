#pragma once
// The record of one vehicle, bound from its key's entry in Shared "Vehicles", and who drives it.
#include <string>
#include <vector>

#include "core/data/SharedRecords.h"
#include "engine/scene/GameObject.h"
#include "vehicles/VehicleManager.h"

namespace brakk {

class VehicleDamageEffect;

struct VehicleData {
    VehicleManager::TYPES type = VehicleManager::TYPES::Unkown;
    // Stem of the template ("Vehicles/" + prefab + "_Prefab"), name of its model child and of
    // its controllers' classes.
    std::string prefab = "None";
    std::string typeSetting = "None";
    std::string cameraSetting = "Default";
    int score = 0;
    float health = 0;
    bool destroyed = false;
    // False: a vehicle follows what it was placed on.
    bool dynamic = false;
    int mass = 0;
    std::string impact;
    std::string explosion;
    float lifeTime = 0;  // seconds the wreck stays; 0 or less keeps it
    bool damageEffect = false;
    eng::Ref<VehicleDamageEffect> vehicleDamageEffect;
    std::vector<std::string> spawners;
    std::vector<std::string> pickUps;

    template <class V>
    void Reflect(V& v) {
        v("type", type);
        v("prefab", prefab);
        v("typeSetting", typeSetting);
        v("cameraSetting", cameraSetting);
        v("score", score);
        v("health", health);
        v("destroyed", destroyed);
        v("dynamic", dynamic);
        v("mass", mass);
        v("impact", impact);
        v("explosion", explosion);
        v("lifeTime", lifeTime);
        v("damageEffect", damageEffect);
        v("spawners", spawners);
        v("pickUps", pickUps);
    }
};

struct VehicleInUseData {
    bool inUse = false;
    bool AI = false;
    eng::Ref<eng::GameObject> driver;
    std::string previousCameraSetting;
};

// One record per vehicle key ("TrafficTaxi", "Tank", ...).
extern const SharedSection<VehicleData> VehicleRecords;

}  // namespace brakk

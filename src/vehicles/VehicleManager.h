#pragma once
// Makes the vehicles of a mission from their Shared "Vehicles" records (templates by path, or
// templates already placed in the level), keeps them in registration order under the holder
// "Vehicles", finds the one nearest the avatar and switches their controllers on and off.
#include <string>
#include <string_view>
#include <vector>

#include "core/data/GameState.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "world/SpawnData.h"

namespace brakk {

class Vehicle;
struct VehicleData;

class VehicleManager {
public:
    VehicleManager() = delete;

    enum class TYPES { Unkown, Helicopter, Plane, Turret, Tank, Car };
    enum class CONTROLLER { Empty, User, AI };

    struct State {
        int vehicleCounter = 0;
        std::vector<eng::Ref<eng::GameObject>> vehicles;
        eng::Ref<eng::GameObject> vehicleHolder;
        std::vector<std::string> availableVehicles;
        std::vector<std::string> generatorVehicles;
    };
    static State& state() { return GameState::Of<State>(); }

    // At each mission's set-up: an empty registry, the holder, the keys of the records, and the
    // avatar's way to the vehicles.
    static void Initialize();
    // A vehicle of that record from its template under the holder; none, with one log line, when
    // the record or its template does not make one.
    static Vehicle* AddVehicle(const std::string& type, CONTROLLER controller, const SpawnData& spawnData,
                               bool createMapIcon = true);
    // The children of parent named after a record (key + "_Prefab") become vehicles where they stand.
    static void AddVehiclesFromChildren(eng::GameObject& parent, CONTROLLER controller, bool createMapIcon = true);
    static eng::GameObject* GetClosestVehicle(const eng::Vec3& position);
    // Whether position lies over the object's drawn bounds (height ignored).
    static bool IsInBounds(const eng::GameObject& object, const eng::Vec3& position);
    static void RemoveVehicle(eng::GameObject* vehicle);
    static void SetVehiclesActive(bool active);
    static void Reset();

    // The class of the vehicle component a record makes: "Car" for every car, else the key.
    static std::string VehicleClassName(std::string_view type, const VehicleData& data);
    // What keeps a record from making a vehicle with those resources; none when it builds.
    static std::vector<std::string> RecordProblems(std::string_view type, const VehicleData& data,
                                                   const eng::Resources& resources);
};

BRAKK_ENUM(VehicleManager::TYPES, Unkown, Helicopter, Plane, Turret, Tank, Car)
BRAKK_ENUM(VehicleManager::CONTROLLER, Empty, User, AI)

}  // namespace brakk

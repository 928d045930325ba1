/*
 * Builds vehicles from their records and keeps the registry that the avatar and the mission work
 * on. Initialize must run first: it makes the holder, hands the avatar its lookup and entry
 * functions and listens for build requests. AddVehicle and AddVehiclesFromChildren both bind a
 * record, attach the component of its class, initialize it and then register it. The registry
 * holds references that can go dead, so its readers test each one before use.
 */
#include "vehicles/VehicleManager.h"

#include "characters/AvatarServices.h"
#include "characters/CharacterNotices.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/ManagerTable.h"
#include "core/data/Notices.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleData.h"
#include "world/ExplosionManager.h"
#include "world/MapNotices.h"
#include "world/ImpactManager.h"
#include "world/Loader.h"
#include "world/MapNotices.h"

namespace brakk {

BRAKK_MANAGER(VehicleManager, {.setup = SetupStep::Vehicles, .initialize = &VehicleManager::Initialize,
                               .reset = &VehicleManager::Reset});

namespace {

constexpr size_t kPrefabSuffix = 7;  // "_Prefab"

std::string TemplatePath(const VehicleData& data) { return "Vehicles/" + data.prefab + "_Prefab"; }

// The vehicle component of the record's class on object; none, with one log line, when the record
// names no vehicle class.
Vehicle* AddVehicleComponent(eng::GameObject& object, const std::string& type, const VehicleData& data) {
    std::string className = VehicleManager::VehicleClassName(type, data);
    // A trial instance, thrown away at once, proves that the name is a registered class derived
    // from Vehicle before the object is touched.
    if (!eng::ClassRegistry::Create<Vehicle>(className)) {
        eng::Log::Error("[VehicleManager] " + VehicleRecords.name() + "." + type + ".type: " + className +
                        " is no vehicle class; " + type + " is not built");
        return nullptr;
    }
    return dynamic_cast<Vehicle*>(object.AddComponent(className));
}

// The counter only rises here; RemoveVehicle does not lower it, so it tells how many were
// registered since Initialize, not how many are left.
void Register(Vehicle& vehicle, const std::string& type, bool createMapIcon) {
    VehicleManager::State& s = VehicleManager::state();
    s.vehicles.emplace_back(&vehicle.gameObject());
    ++s.vehicleCounter;
    if (createMapIcon) Notices<MapIconRequested>::Send({&vehicle.gameObject(), type});
}

bool EnterClosest(eng::GameObject& vehicleObject, eng::GameObject& driver) {
    Vehicle* vehicle = vehicleObject.GetComponent<Vehicle>();
    // GetClosestVehicle looks at none of this, so a wreck or a vehicle lacking parts can come this
    // far and is refused here.
    if (!vehicle || vehicle->vehicleData.destroyed || !vehicle->usable()) return false;
    return vehicle->EnterVehicle(VehicleManager::CONTROLLER::User, driver);
}

}  // namespace

void VehicleManager::Initialize() {
    State& s = state();
    s.vehicleCounter = 0;
    s.vehicles.clear();
    eng::GameObject* holder = eng::GameObject::Find("Vehicles");
    if (!holder) holder = eng::GameObject::Create("Vehicles");
    s.vehicleHolder = holder;
    s.availableVehicles.clear();
    // A level may run on data without vehicles.
    if (const auto& shared = Data::state().Shared; shared && shared->Find(VehicleRecords.name()))
        for (const auto& [key, entry] : VehicleRecords.Dictionary()) s.availableVehicles.push_back(key);
    // A build request picks from this list by index, so the order matters: 0 builds the F22, 9 the
    // Apache, and an index outside the list is ignored.
    s.generatorVehicles = {"F22",    "TrafficSportsCar", "TrafficSchoolBus", "TrafficTruckGasTrailer", "Turret",
                           "MissileTurret", "Tank",     "MammothTank",      "Helicopter",             "Apache"};
    AvatarServices::State& avatar = AvatarServices::state();
    avatar.GetClosestVehicle = &VehicleManager::GetClosestVehicle;
    avatar.EnterVehicle = &EnterClosest;
    Notices<VehicleBuildRequested>::Listen(*holder, [](const VehicleBuildRequested& request) {
        const std::vector<std::string>& list = state().generatorVehicles;
        if (request.selectedVehicle < 0 || request.selectedVehicle >= static_cast<int>(list.size())) return;
        AddVehicle(list[request.selectedVehicle], CONTROLLER::Empty, request.spawnData);
    });
}

std::string VehicleManager::VehicleClassName(std::string_view type, const VehicleData& data) {
    // A "TrafficTaxi" record of type Car gets the class "Car"; a record of another type needs a
    // class registered under its own key, as "Tank" does.
    return data.type == TYPES::Car ? "Car" : std::string(type);
}

Vehicle* VehicleManager::AddVehicle(const std::string& type, CONTROLLER controller, const SpawnData& spawnData,
                                    bool createMapIcon) {
    VehicleData data;
    if (!VehicleRecords.Bind(type, data)) {
        eng::Log::Error("[VehicleManager] " + VehicleRecords.name() + " has no " + type + "; it is not built");
        return nullptr;
    }
    // Checked before the template is loaded, so a refused record leaves no object behind. Only the
    // first problem is logged.
    std::vector<std::string> problems = RecordProblems(type, data, eng::Engine::Get().resources());
    if (!problems.empty()) {
        eng::Log::Error("[VehicleManager] " + VehicleRecords.name() + "." + type + "." + problems.front() + "; " + type +
                        " is not built");
        return nullptr;
    }
    // Without its effects a vehicle still drives.
    if (!ImpactRecords.Contains(data.impact))
        eng::Log::Error("[VehicleManager] " + VehicleRecords.name() + "." + type + ".impact: " + data.impact +
                        " is no Impacts record");
    if (!ExplosionRecords.Contains(data.explosion))
        eng::Log::Error("[VehicleManager] " + VehicleRecords.name() + "." + type + ".explosion: " + data.explosion +
                        " is no Explosions record");
    eng::GameObject* object = Loader::LoadGameObject(TemplatePath(data));
    if (!object) return nullptr;
    if (eng::GameObject* holder = state().vehicleHolder.Get()) object->transform().SetParent(&holder->transform());
    Vehicle* vehicle = AddVehicleComponent(*object, type, data);
    if (!vehicle) {
        // The template already stands in the scene by now and would stay there without a vehicle
        // component.
        object->world().Destroy(object);
        return nullptr;
    }
    // Initialized before it is registered, so whoever receives the map icon notice finds a
    // finished vehicle.
    vehicle->Initialize(data, controller, spawnData);
    Register(*vehicle, type, createMapIcon);
    return vehicle;
}

void VehicleManager::AddVehiclesFromChildren(eng::GameObject& parent, CONTROLLER controller, bool createMapIcon) {
    const GameData::State& game = GameData::state();
    if (!game.createVehicles) return;
    // With AIController off, the placed vehicles get the idle controller whatever the caller asked
    // for.
    CONTROLLER kind = game.AIController ? controller : CONTROLLER::Empty;
    // The list is a copy, so the loop does not depend on the parent's child list staying unchanged
    // while vehicles are initialized. It runs backwards, which registers the last child first.
    std::vector<eng::Transform*> children = parent.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        eng::GameObject& child = (*it)->gameObject();
        const std::string& name = child.name();
        // A name of seven characters or fewer leaves no key. "TrafficTaxi_Prefab" has 18, so its
        // first 11 become "TrafficTaxi". The ending itself is not compared; whether the rest is a
        // record decides, and other children are passed over without a log line.
        if (name.size() <= kPrefabSuffix) continue;
        std::string key = name.substr(0, name.size() - kPrefabSuffix);
        VehicleData data;
        if (!VehicleRecords.Bind(key, data)) continue;
        Vehicle* vehicle = AddVehicleComponent(child, key, data);
        if (!vehicle) continue;
        vehicle->Initialize(data, kind, SpawnData::Existing(&parent, child));
        Register(*vehicle, key, createMapIcon);
    }
}

eng::GameObject* VehicleManager::GetClosestVehicle(const eng::Vec3& position) {
    eng::GameObject* closest = nullptr;
    float best = 0;
    for (const eng::Ref<eng::GameObject>& entry : state().vehicles) {
        eng::GameObject* v = entry.Get();
        if (!v || v->destroyPending()) continue;
        // Squared distance is enough for comparing: an offset of (3, 0, 4) gives 25. Height counts
        // as well.
        float d = (v->transform().position() - position).SqrLength();
        // On a tie the later registered vehicle wins. The result is null when no live vehicle is
        // registered.
        if (!closest || d <= best) {
            closest = v;
            best = d;
        }
    }
    return closest;
}

bool VehicleManager::IsInBounds(const eng::GameObject& object, const eng::Vec3& position) {
    const auto* renderer = object.GetComponent<eng::MeshRenderer>();
    if (!renderer) return false;
    eng::Vec3 extents = renderer->bounds().extents;
    eng::Vec3 at = object.transform().position();
    // Extents are half sizes, measured here from the object's position: at x = 10 with an extent
    // of 2, x must lie between 8 and 12, and the edges themselves are outside. An object without a
    // renderer contains nothing.
    return std::abs(position.x - at.x) < extents.x && std::abs(position.z - at.z) < extents.z;
}

void VehicleManager::RemoveVehicle(eng::GameObject* vehicle) {
    if (!vehicle) return;
    // Taken off the list while the pointer can still be matched, before the object is handed over
    // for destruction.
    std::erase_if(state().vehicles, [&](const eng::Ref<eng::GameObject>& e) { return e.Get() == vehicle; });
    vehicle->world().Destroy(vehicle);
}

void VehicleManager::SetVehiclesActive(bool active) {
    for (const eng::Ref<eng::GameObject>& entry : state().vehicles) {
        eng::GameObject* object = entry.Get();
        Vehicle* v = object ? object->GetComponent<Vehicle>() : nullptr;
        if (!v) continue;
        // A vehicle in use changes controller instead, between User and Empty, and its active flag
        // is not set from here; one not in use keeps its controller and has only the flag
        // switched.
        if (v->vehicleInUseData.inUse)
            v->AddController(active ? CONTROLLER::User : CONTROLLER::Empty);
        else
            v->SetVehicleActive(active);
    }
}

// Forgets the vehicles without destroying their objects. The counter and the key lists stay until
// Initialize fills them anew.
void VehicleManager::Reset() { state().vehicles.clear(); }

// Collects every problem instead of stopping at the first, with the type coming first; AddVehicle
// relies on an empty list meaning that it may build.
std::vector<std::string> VehicleManager::RecordProblems(std::string_view type, const VehicleData& data,
                                                        const eng::Resources& resources) {
    std::vector<std::string> problems;
    // The prefab "Tank" gives "Prefabs/Vehicles/Tank_Prefab", looked up with the extension
    // ".json".
    std::string path = "Prefabs/" + TemplatePath(data);
    if (data.type == TYPES::Unkown) problems.push_back("type: names no kind of vehicle");
    if (!resources.Exists(path, {".json"})) problems.push_back("prefab: names " + path + ", which does not exist");
    std::string className = VehicleClassName(type, data);
    // Skipped for an unknown type, which is reported above, so that one wrong field does not give
    // two messages.
    if (data.type != TYPES::Unkown && !eng::ClassRegistry::Create<Vehicle>(className))
        problems.push_back("type: " + className + " is no vehicle class");
    // Only cars are held to a mass; other kinds pass with 0.
    if (data.type == TYPES::Car && data.mass <= 0) problems.push_back("mass: a car needs a positive mass");
    return problems;
}

}  // namespace brakk

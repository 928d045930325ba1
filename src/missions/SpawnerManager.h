#pragma once
// Spawners: placed ones (a Spawner component whose kind is set in the scene) and dynamic ones
// started where something was destroyed (the SpawnersStarted notice). The manager switches them
// all with the mission, places and turns what they spawn and hands it to the character, vehicle
// or pick-up factory.
#include <string>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/scene/GameObject.h"

namespace brakk {

struct SpawnerData;

class SpawnerManager {
public:
    SpawnerManager() = delete;

    enum class TYPES { Enemy, Vehicle, PickUp };
    enum class ROTATION { None, Random, GameObject, Offset, InverseOffset };

    struct State {
        std::vector<eng::Ref<eng::GameObject>> spawners;
        // "Spawners": the parent of the dynamic spawners, and the owner of the notice listener.
        eng::Ref<eng::GameObject> spawnerHolder;
    };
    static State& state();

    // Creates the root "Spawners" and switches every spawner off.
    static void Initialize();
    static void SetSpawnersActive(bool active);
    // Nothing for an empty list; one spawner of a kind drawn from the rest when the list holds
    // "Random" (which leaves the list); otherwise one per kind.
    static void AddSpawners(const eng::Vec3& position, std::vector<std::string>& spawners);
    // A dynamic spawner, active at once; none for "None" or a kind without a record (logged).
    static SpawnerData* AddSpawner(const std::string& type, const eng::Vec3& position);
    static std::string GetRandomSpawnerFromList(std::vector<std::string>& spawners);
    // Creates one thing; whether it was created.
    static bool Spawn(eng::GameObject& spawner, const SpawnerData& spawnerData);
    static eng::Vec3 GetOffset(const eng::Vec2& minMaxOffset);
    static eng::Vec3 GetPosition(const eng::GameObject& spawner, const eng::Vec3& offset, const SpawnerData& spawnerData);
    static eng::Quat GetRotation(ROTATION rotation, const eng::GameObject& spawner, const eng::Vec3& offsetPosition);
    // The points a spawned thing is worth: its Characters or Vehicles record's score; 0 for pick-ups.
    static int GetScore(const SpawnerData& spawnerData);
    // Removes every spawner on object and below; with credit, first reports each spawn it still
    // had to the mission.
    static void DestroySpawners(eng::GameObject& object, bool credit = false);
    // Forgets all spawners.
    static void Reset();
    // Whether the spawned kind has its record (logged once per spawner kind when not).
    static bool SubTypeKnown(const SpawnerData& spawnerData);
};

BRAKK_ENUM(SpawnerManager::TYPES, Enemy, Vehicle, PickUp)
BRAKK_ENUM(SpawnerManager::ROTATION, None, Random, GameObject, Offset, InverseOffset)

}  // namespace brakk

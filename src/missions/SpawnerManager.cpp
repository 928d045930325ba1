/*
 * Starts spawners and carries out their spawning. Notices lead to AddSpawners and AddSpawner,
 * which create an object with a Spawner component; that component keeps the time and calls back
 * into Spawn, which picks a place and a rotation and passes them to the character, vehicle or
 * pick-up manager. Spawners placed in the scene join the same list by themselves, and boss routes
 * switch theirs through two further notices. Initialize has to run before these notices are heard.
 */
#include "missions/SpawnerManager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "characters/CharacterData.h"
#include "characters/CharacterManager.h"
#include "core/data/Data.h"
#include "core/data/DataError.h"
#include "core/data/GameState.h"
#include "core/data/ManagerTable.h"
#include "core/data/Notices.h"
#include "enemies/BossNotices.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "missions/MissionManager.h"
#include "missions/PickUpManager.h"
#include "missions/Spawner.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleManager.h"
#include "world/DestroyedNotices.h"
#include "world/SpawnData.h"

namespace brakk {

BRAKK_MANAGER(SpawnerManager, {.setup = SetupStep::Spawners, .initialize = &SpawnerManager::Initialize});

namespace {

// The kinds whose spawned type was found missing, so each is logged once.
struct Reported {
    // Holds spawner entries, not spawned types, so two spawner kinds that lack the same type are
    // each logged.
    std::set<std::string> kinds;
};

// Maps a type to the Shared section that holds its records; the empty name is left for values
// outside the enum.
const char* SectionOf(SpawnerManager::TYPES type) {
    switch (type) {
        case SpawnerManager::TYPES::Enemy: return "Characters";
        case SpawnerManager::TYPES::Vehicle: return "Vehicles";
        case SpawnerManager::TYPES::PickUp: return "PickUps";
    }
    return "";
}

}  // namespace

SpawnerManager::State& SpawnerManager::state() { return GameState::Of<State>(); }

void SpawnerManager::Initialize() {
    State& s = state();
    // The three listeners are registered only when the holder is made, so a repeated Initialize
    // does not double them.
    if (!s.spawnerHolder) {
        s.spawnerHolder = eng::GameObject::Create("Spawners");
        Notices<SpawnersStarted>::Listen(*s.spawnerHolder, [](const SpawnersStarted& started) {
            // AddSpawners may remove "Random" from its list, and the notice is read-only, hence
            // the copy.
            std::vector<std::string> spawners = started.spawners;
            AddSpawners(started.position, spawners);
        });
        Notices<BossSpawnersSwitched>::Listen(*s.spawnerHolder, [](const BossSpawnersSwitched& route) {
            if (!route.dummy) return;
            for (Spawner* spawner : route.dummy->GetComponentsInChildren<Spawner>(true)) {
                // Switching a route on enables its spawners but leaves them inactive;
                // BossSpawnersStarted is what sets them going.
                spawner->spawnerActive = false;
                spawner->SetEnabled(route.enabled);
            }
        });
        Notices<BossSpawnersStarted>::Listen(*s.spawnerHolder, [](const BossSpawnersStarted& route) {
            if (!route.dummy) return;
            for (Spawner* spawner : route.dummy->GetComponentsInChildren<Spawner>(true)) {
                // The route's range replaces the one from the spawner's own record.
                spawner->spawnerData.range = route.range;
                spawner->spawnerActive = true;
            }
        });
    }
    SetSpawnersActive(false);
}

void SpawnerManager::SetSpawnersActive(bool active) {
    // Reaches only spawners listed at this moment; entries whose object is gone are skipped.
    for (const auto& object : state().spawners)
        if (object)
            for (Spawner* spawner : object->GetComponents<Spawner>()) spawner->spawnerActive = active;
}

void SpawnerManager::AddSpawners(const eng::Vec3& position, std::vector<std::string>& spawners) {
    if (spawners.empty()) return;
    // One "Random" makes the list a choice of a single kind. Otherwise all kinds start at the same
    // point, and the spread comes later, from Spawn.
    if (std::find(spawners.begin(), spawners.end(), "Random") != spawners.end()) {
        AddSpawner(GetRandomSpawnerFromList(spawners), position);
        return;
    }
    for (const std::string& type : spawners) AddSpawner(type, position);
}

// The returned pointer leads into the new component, so it must not be kept beyond the spawner's
// life. It is null for "None" and for an unknown kind.
SpawnerData* SpawnerManager::AddSpawner(const std::string& type, const eng::Vec3& position) {
    if (type == "None") return nullptr;
    SpawnerData data;
    if (!SpawnerRecords.Bind(type, data)) {
        eng::Log::Warning("[SpawnerManager] Shared Spawners has no " + type + "; no spawner is started");
        return nullptr;
    }
    data.entry = type;
    // Starting with a full timer makes the first spawn wait one interval.
    data.intervalTimer = data.interval;
    State& s = state();
    eng::GameObject* object = eng::GameObject::Create("Spawner", s.spawnerHolder ? &s.spawnerHolder->transform() : nullptr);
    object->transform().SetPosition(position);
    Spawner* spawner = object->AddComponent<Spawner>();
    // Active at once, unlike most placed spawners, which wait for SetSpawnersActive.
    spawner->Initialize(data, true);
    s.spawners.push_back(object);
    return &spawner->spawnerData;
}

std::string SpawnerManager::GetRandomSpawnerFromList(std::vector<std::string>& spawners) {
    std::erase(spawners, "Random");
    // With "Random" removed nothing may be left; "None" then makes AddSpawner do nothing.
    if (spawners.empty()) return "None";
    return spawners[eng::Random::Range(0, int(spawners.size()))];
}

bool SpawnerManager::Spawn(eng::GameObject& spawner, const SpawnerData& spawnerData) {
    SpawnData spawn;
    spawn.gameObject = &spawner;
    // Drawn once and shared by position and rotation, so a thing turned by Offset faces along the
    // very direction in which it was moved.
    spawn.offset = GetOffset(spawnerData.minMaxOffset);
    spawn.position = GetPosition(spawner, spawn.offset, spawnerData);
    spawn.rotation = GetRotation(spawnerData.rotation, spawner, spawn.offset);
    switch (spawnerData.type) {
        case TYPES::Enemy:
            // The result decides whether the spawner's supply shrinks. Vehicles and pick-ups below
            // report success even when nothing was created, so each attempt uses up one.
            return CharacterManager::AddCharacter(spawnerData.subType, CharacterManager::CONTROLLER::AI, spawn);
        case TYPES::Vehicle:
            if (Vehicle* vehicle = VehicleManager::AddVehicle(spawnerData.subType, VehicleManager::CONTROLLER::AI, spawn))
                vehicle->SetVehicleActive(true);
            return true;
        case TYPES::PickUp:
            PickUpManager::AddPickUp(spawnerData.subType, spawn.position);
            return true;
    }
    return false;
}

eng::Vec3 SpawnerManager::GetOffset(const eng::Vec2& minMaxOffset) {
    // The distance is the product of two draws: a circle point of length 0.5 and d = 8 give 4
    // units. The height does not change.
    eng::Vec2 c = eng::Random::InsideUnitCircle();
    float d = eng::Random::Range(minMaxOffset.x, minMaxOffset.y);
    return {c.x * d, 0, c.y * d};
}

eng::Vec3 SpawnerManager::GetPosition(const eng::GameObject& spawner, const eng::Vec3& offset, const SpawnerData& spawnerData) {
    const eng::Transform& t = spawner.transform();
    // With the GameObject rotation the offset is not used. The place is drawn from a strip ahead
    // of the spawner instead, where x is the half width and y the reach: {2, 10} gives up to 2 to
    // either side and up to 10 forward.
    if (spawnerData.rotation != ROTATION::GameObject) return t.position() + offset;
    float across = eng::Random::Range(-spawnerData.minMaxOffset.x, spawnerData.minMaxOffset.x);
    // Cut to whole units, so a draw of 7.8 places the thing 7 ahead.
    float ahead = std::trunc(eng::Random::Range(0.0f, spawnerData.minMaxOffset.y));
    return t.position() + t.right() * across + t.forward() * ahead;
}

eng::Quat SpawnerManager::GetRotation(ROTATION rotation, const eng::GameObject& spawner, const eng::Vec3& offsetPosition) {
    switch (rotation) {
        case ROTATION::Random: return eng::Random::Rotation();
        case ROTATION::GameObject: return spawner.transform().rotation();
        case ROTATION::Offset:
            // A zero offset has no direction to look along, so it falls through to the identity
            // rotation, as None does.
            if (offsetPosition.SqrLength() > 0) return eng::Quat::LookRotation(offsetPosition);
            break;
        case ROTATION::InverseOffset:
            if (offsetPosition.SqrLength() > 0) return eng::Quat::LookRotation(-offsetPosition);
            break;
        case ROTATION::None: break;
    }
    return eng::Quat::Identity();
}

// Pick-ups score nothing and need no record here; for the other types a missing record is an
// error, not a zero.
int SpawnerManager::GetScore(const SpawnerData& spawnerData) {
    if (spawnerData.type == TYPES::PickUp) return 0;
    const char* section = SectionOf(spawnerData.type);
    DicEntryPtr record = SharedRecords::Section(section).Find(spawnerData.subType);
    if (!record) throw DataError(std::string("Data/Shared.txt: ") + section + " has no " + spawnerData.subType);
    return record->d().Get("score").i();
}

void SpawnerManager::DestroySpawners(eng::GameObject& object, bool credit) {
    for (Spawner* spawner : object.GetComponentsInChildren<Spawner>(true)) {
        if (credit) {
            int score = GetScore(spawner->spawnerData);
            // Each unit of remaining supply counts as one target: an amount of 3 with a score of
            // 50 reports three targets at 50 each.
            for (int n = 0; n < spawner->spawnerData.amount; ++n) MissionManager::ProcessTarget(spawner->spawnerData.subType, score);
        }
        // Comes after the credit, which still reads the spawner's data.
        spawner->Destroy();
    }
}

// Only the list is emptied; the holder and its listeners remain for the next run.
void SpawnerManager::Reset() { state().spawners.clear(); }

// Spawner asks this once when it is set up and stays idle on false.
bool SpawnerManager::SubTypeKnown(const SpawnerData& spawnerData) {
    const char* section = SectionOf(spawnerData.type);
    // Missing Shared data, a missing section and one that is no dictionary all count as an unknown
    // type instead of failing.
    DicEntryPtr records = Data::state().Shared ? Data::state().Shared->Find(section) : nullptr;
    if (records && records->type() == DicEntry::EntryType::DICT && records->d().Contains(spawnerData.subType)) return true;
    // insert reports true only for an entry not yet in the set, which limits the warning to one
    // per spawner kind.
    if (GameState::Of<Reported>().kinds.insert(spawnerData.entry).second)
        eng::Log::Warning("[SpawnerManager] " + spawnerData.entry + " spawns " + spawnerData.subType + ", which Shared " +
                          section + " lacks; it stays idle");
    return false;
}

}  // namespace brakk

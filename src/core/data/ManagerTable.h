#pragma once
// The game's managers, each declared once, in its own .cpp, with its place in a mission's set-up
// and in the level's per-frame drive and the hooks those call:
//     BRAKK_MANAGER(PoolManager, {.setup = SetupStep::Pools, .initialize = &PoolManager::Initialize});
//     BRAKK_MANAGER(AudioManager, {.frame = FrameStep::Audio, .plainObject = true, .update = ...});
// Adding a manager touches its own files only.
#include <optional>
#include <vector>

namespace brakk {

// A mission is set up in this order.
enum class SetupStep {
    Pools,
    Characters,
    Vehicles,
    Projectiles,
    PickUps,
    Spawners,
    ImpactsAndExplosions,
    Destructibles,
    AreaDamage,
    Weapons,
};

// The level drives these once a frame, in this order.
enum class FrameStep { Audio, Input, Cheats };

struct ManagerEntry {
    const char* name = "";
    std::optional<SetupStep> setup;
    std::optional<FrameStep> frame;
    // Driven only once a mission is set up (the pause key).
    bool onlyInMission = false;
    // A plain object made by its class name (the entry's name) at start-up and kept in Scripts:
    // those with a frame step in drive order, then the others (the medals) in registration order.
    bool plainObject = false;
    void (*initialize)() = nullptr;  // at each mission's set-up
    void (*update)() = nullptr;      // once a frame
    void (*reset)() = nullptr;       // when the level ends
};

class ManagerTable {
public:
    ManagerTable() = delete;

    static bool Register(ManagerEntry entry);
    // The entries with a set-up step, in set-up order.
    static const std::vector<const ManagerEntry*>& SetupOrder();
    // The entries with a frame step, in drive order.
    static const std::vector<const ManagerEntry*>& FrameOrder();
    // The plain objects, in the order they are made.
    static const std::vector<const ManagerEntry*>& PlainObjects();

    // Each manager's initialize, in set-up order.
    static void SetupMission();
    // Each driven manager's update, in drive order.
    static void Update(bool missionSetUp);
    // Each manager's reset, last set up first.
    static void ResetAll();
};

}  // namespace brakk

#define BRAKK_MANAGER(Type, ...)                                                      \
    [[maybe_unused]] static const bool BRAKK_MANAGER_CONCAT(kManager_, __LINE__) = [] { \
        ::brakk::ManagerEntry entry __VA_ARGS__;                                      \
        entry.name = #Type;                                                           \
        return ::brakk::ManagerTable::Register(entry);                                \
    }()
#define BRAKK_MANAGER_CONCAT_INNER(a, b) a##b
#define BRAKK_MANAGER_CONCAT(a, b) BRAKK_MANAGER_CONCAT_INNER(a, b)

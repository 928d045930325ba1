#pragma once
// What the boss's route tells the spawners above it: the enemy spawners placed under a dummy are
// switched off when the route is read (or on again), and started when the boss reaches their dummy.
#include "engine/scene/GameObject.h"

namespace brakk {

// Every Spawner below dummy: not spawning, and its component enabled as enabled says.
struct BossSpawnersSwitched {
    eng::GameObject* dummy = nullptr;
    bool enabled = false;
};

// Every Spawner below dummy: spawning, with a range that reaches the whole level.
struct BossSpawnersStarted {
    eng::GameObject* dummy = nullptr;
    float range = 1000;
};

}  // namespace brakk

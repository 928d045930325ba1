#pragma once
// A spawner kind's record, bound from Shared "Spawners" by type name: what it spawns, how often,
// how many, within which range of the player and how the spawned things are placed and turned.
#include <string>

#include "core/data/SharedRecords.h"
#include "engine/math/Vec.h"
#include "missions/SpawnerManager.h"

namespace brakk {

struct SpawnerData {
    std::string entry = "None";
    SpawnerManager::TYPES type = SpawnerManager::TYPES::Enemy;
    std::string subType = "EnemySuit";
    float interval = 1.0f;
    float intervalTimer = 1.0f;
    int amount = 1;
    bool unlimitedAmount = false;
    bool inRange = false;
    float range = 30.0f;
    eng::Vec2 minMaxOffset;
    SpawnerManager::ROTATION rotation = SpawnerManager::ROTATION::GameObject;

    template <class V>
    void Reflect(V& v) {
        v("entry", entry);
        v("type", type);
        v("subType", subType);
        v("interval", interval);
        v("intervalTimer", intervalTimer);
        v("amount", amount);
        v("unlimitedAmount", unlimitedAmount);
        v("inRange", inRange);
        v("range", range);
        v("minMaxOffset", minMaxOffset);
        v("rotation", rotation);
    }
};

extern const SharedSection<SpawnerData> SpawnerRecords;

}  // namespace brakk

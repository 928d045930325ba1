#pragma once
// What a destroyed thing (a soldier, the boss, a vehicle, a destructible) tells the missions above
// it: that it counts toward the target, which pick-ups it drops and which spawners it starts.
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace brakk {

// Counted by the mission's target by type name or by the group the type belongs to.
struct TargetDestroyed {
    std::string type;
    int score = 0;
};

// The pick-up kinds of the destroyed thing's record, scattered within radius of position when
// there are two or more.
struct PickUpsDropped {
    eng::Vec3 position;
    std::vector<std::string> pickUps;
    float radius = 1;
};

// The spawner types of the destroyed thing's record, started at position.
struct SpawnersStarted {
    eng::Vec3 position;
    std::vector<std::string> spawners;
};

}  // namespace brakk

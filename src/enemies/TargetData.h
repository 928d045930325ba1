#pragma once
// Where the player stands as one computer-controlled unit sees it; the defaults are the answer
// when there is no player.
#include <limits>

#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"

namespace brakk {

struct TargetData {
    static constexpr float kNone = std::numeric_limits<float>::infinity();

    bool target = false;  // a player exists
    eng::Ref<eng::GameObject> gameObject;  // the avatar, or the vehicle it drives
    eng::Vec3 position;
    float distance = kNone;
    float distanceLeveled = kNone;  // across the ground only, at the asker's height
    float verticalOffset = kNone;   // positive when the asker is above the target
};

}  // namespace brakk

#pragma once
// The result of an aim ray or of a hit: what was struck, where, and the surface normal there.
#include <cmath>

#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"

namespace brakk {

struct HitData {
    bool result = false;
    eng::Ref<eng::GameObject> gameObject;
    eng::Vec3 direction{0, 1, 0};  // surface normal at the hit point
    eng::Vec3 position;
    float distance = INFINITY;
};

}  // namespace brakk

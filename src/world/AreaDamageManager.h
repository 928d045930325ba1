#pragma once
// Starts area-damage spheres by set name and hands what they touch to the receiver its physics
// layer names: characters, destructibles and vehicles.
#include <string>

#include "core/data/GameState.h"
#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"
#include "world/HitData.h"
#include "world/ProjectileData.h"

namespace brakk {

class AreaDamageManager {
public:
    AreaDamageManager() = delete;

    struct State {
        int areaDamageCounter = 0;
        eng::Ref<eng::GameObject> areaDamageHolder;  // "Effects"
    };
    static State& state() { return GameState::Of<State>(); }

    static void Initialize();
    // A sphere of the set at position; sender's own vehicle is spared through its child colliders.
    // None when Shared "AreaDamage" has no such set.
    static eng::GameObject* AddAreaDamage(const std::string& set, const eng::Vec3& position,
                                          eng::GameObject* sender = nullptr);
    // Damages the one object of hit, by its layer.
    static void AreaDamage(const ProjectileData& projectileData, const HitData& hit);
};

}  // namespace brakk

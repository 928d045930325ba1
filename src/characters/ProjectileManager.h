#pragma once
// The one way anything shoots: fires a projectile by type from Shared "Projectiles", resolves a hit
// within one frame's flight at once, flies the rest with the behaviour the type names, and hands a
// direct hit to the receiver that the struck object's physics layer names.
#include <string>

#include "core/data/GameState.h"
#include "engine/math/Vec.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "world/HitData.h"
#include "world/ProjectileData.h"

namespace brakk {

class ProjectileManager {
public:
    ProjectileManager() = delete;

    struct State {
        int projectileCounter = 0;  // AddProjectile calls
        int projectileLayer = eng::layer::Projectiles;
        eng::LayerMask projectileLayerMask = kProjectileLayerMask;
        eng::Ref<eng::GameObject> projectileHolder;  // "Projectiles"
    };
    static State& state() { return GameState::Of<State>(); }
    // What projectiles, aim rays and characters test against.
    static eng::LayerMask projectileLayerMask() { return state().projectileLayerMask; }

    // At mission set-up: the holder and the bullet, grenade and rocket pools.
    static void Initialize();
    // Fires one projectile of type from position along direction at the shooter's aim result; the
    // flying object, or none when the hit was instant or the type has no record or template.
    static eng::GameObject* AddProjectile(const std::string& type, const eng::Vec3& position, const eng::Vec3& direction,
                                          const HitData& hit, eng::GameObject* target = nullptr,
                                          eng::GameObject* sender = nullptr);
    // A direct hit: the receiver the struck object's layer names takes the damage, and the impact shows.
    static void ProjectileDamage(const ProjectileData& projectileData, const HitData& hit);
    static HitData RayCastHitToHitData(const eng::RaycastHit& hit);
    static void Reset();
    // The behaviour class a projectile type flies with; "" for none.
    static std::string BehaviourOf(const std::string& type);
};

}  // namespace brakk

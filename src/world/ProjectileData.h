#pragma once
// One projectile's record, bound from Shared "Projectiles": its template, flight, damage and
// strength. Every damage operation subtracts its `damage`.
#include <string>

#include "core/data/SharedRecords.h"
#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

namespace brakk {

// What projectiles, aim rays and characters test against: Default, Brakk, Enemies, Buildings,
// Destructibles and Vehicles.
inline constexpr eng::LayerMask kProjectileLayerMask = 0xEC01;

struct ProjectileData {
    std::string prefab;
    eng::Vec3 startPosition;
    eng::Vec3 endPosition;
    eng::Vec3 position;
    float speed = 0;
    eng::Vec3 direction;
    float damage = 0;
    float strength = 1;
    float sourceStrength = 1;
    float lifetime = 3;
    float sourceLifeTime = 3;
    float lifePercentage = 1;
    std::string sound = "None";
    std::string trail = "None";
    std::string explosion = "None";
    std::string areaDamage = "None";
    eng::Ref<eng::GameObject> target;
    eng::Ref<eng::GameObject> sender;

    // Scene objects (target, sender) are set when fired, never from data.
    template <class V>
    void Reflect(V& v) {
        v("prefab", prefab);
        v("startPosition", startPosition);
        v("endPosition", endPosition);
        v("position", position);
        v("speed", speed);
        v("direction", direction);
        v("damage", damage);
        v("strength", strength);
        v("sourceStrength", sourceStrength);
        v("lifetime", lifetime);
        v("sourceLifeTime", sourceLifeTime);
        v("lifePercentage", lifePercentage);
        v("sound", sound);
        v("trail", trail);
        v("explosion", explosion);
        v("areaDamage", areaDamage);
    }
};

// One record per projectile type ("AK47", "RpgRocket", ...).
extern const SharedSection<ProjectileData> ProjectileRecords;

}  // namespace brakk

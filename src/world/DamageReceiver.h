#pragma once
// Anything a shot or a blast can hurt: characters, vehicles, destructibles. The hit dispatch and
// area damage find it on the object struck by this interface, choosing by the object's physics
// layer, so they need not know the classes of the floors above.
#include <string>

#include "world/HitData.h"
#include "world/ProjectileData.h"

namespace brakk {

class DamageReceiver {
public:
    virtual ~DamageReceiver() = default;
    // Subtracts the projectile's damage; true when the hit destroyed the receiver.
    virtual bool Damage(const ProjectileData& projectileData, const HitData& hit) = 0;
    // The impact effect shown where a hit of this much damage struck.
    virtual std::string GetImpactType(float damage) const = 0;
};

}  // namespace brakk

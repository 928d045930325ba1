#pragma once
// The flight of one fired projectile, a component put on its object when fired (pooled objects
// lose it when they go back). The base flies straight, casting one ray a frame, and hands what it
// strikes to the hit dispatch; the other behaviours steer, fall or explode instead.
#include "engine/math/Geometry.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "world/HitData.h"
#include "world/ProjectileData.h"

namespace brakk {

class Projectile : public eng::Component {
public:
    ProjectileData projectileData;
    HitData hitData;  // the last hit
    eng::LayerMask layerMask;
    eng::RaycastHit rayCastHit;
    eng::Ray ray;

    Projectile();
    // Places the object a little ahead of where it was fired, its local up along the flight.
    void Initialize(const ProjectileData& data);
    virtual void InitializeSpecific() {}
    void Update() override;
    // Stops its sound and goes back to its pool (destroyed when there is none).
    virtual void Destroy();

protected:
    // One ray from the object along direction; on a hit, hitData holds it.
    bool CastRay(const eng::Vec3& direction, float length);
    // Tracks the position, fades the strength with the remaining life and ends it when that is out.
    // False when it ended.
    bool UpdateLife();
    // The explosion and area damage of an explosive projectile where it is now.
    void Explode(const std::string& explosion, const std::string& areaDamage);
    void StopSound() const;
};

// The straight bullet: the base's flight.
class DefaultBullet : public Projectile {};

}  // namespace brakk

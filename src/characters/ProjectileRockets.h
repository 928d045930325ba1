#pragma once
// The self-propelled projectiles: rockets that may steer onto their aim point and burst when they
// pass it, homing missiles that follow a moving target, and the gunship's wobbling rockets. Each
// trails smoke and explodes on what it strikes.
#include "characters/Projectile.h"

namespace brakk {

// Shared by the self-propelled kinds: the smoke trail, turning toward a point, and the spin of
// one that does not steer.
class PropelledProjectile : public Projectile {
public:
    eng::Ref<eng::GameObject> trail;
    bool trailEnabled = false;

    void Destroy() override;

protected:
    void AttachTrail(const std::string& prefab);
    // Emission on from the first frame of flight.
    void EnableTrail();
    // Leaves the smoke to fade on its own for that many seconds; under the effects when told.
    void DetachTrail(float life, bool underEffects);
    // The wobble off the launch axis a steering projectile starts with.
    void RandomLaunchTurn();
    void SteerTowards(const eng::Vec3& point);
    void Spin();
    // Moves along direction, exploding on what the ray meets; false when it exploded.
    bool FlyAndStrike(const std::string& explosion, const std::string& areaDamage);
    virtual float TrailLife() const { return 3; }
    virtual bool TrailUnderEffects() const { return false; }
};

class Rocket : public PropelledProjectile {
public:
    bool homeTo = true;
    float distance = 500;  // the nearest it has come to its aim point

    void InitializeSpecific() override;
    void Update() override;
};

class Missile : public PropelledProjectile {
public:
    bool homeTo = true;

    void InitializeSpecific() override;
    void Update() override;
    // Missiles are not pooled.
    void Destroy() override;

protected:
    float TrailLife() const override { return 2; }
    bool TrailUnderEffects() const override { return true; }

private:
    bool TargetIsHomable() const;
};

class F22Missile : public Missile {};

class ApacheRocket : public PropelledProjectile {
public:
    void InitializeSpecific() override;
    void Update() override;

protected:
    float TrailLife() const override { return 2; }
    bool TrailUnderEffects() const override { return true; }
};

}  // namespace brakk

#pragma once
// The projectiles that fall under physics: a pushed-off bomb and an artillery shell lobbed at its
// target. They face along their path each physics step and explode on what their ray meets.
#include "characters/Projectile.h"
#include "engine/physics/Rigidbody.h"

namespace brakk {

class Bomb : public Projectile {
public:
    eng::Vec3 previousPosition;
    eng::Ref<eng::GameObject> trail;
    bool trailActive = false;

    void InitializeSpecific() override;
    void FixedUpdate() override;
    void Update() override;
    // Ballistic projectiles are not pooled.
    void Destroy() override;

protected:
    // The body, collider and trail both kinds start with; the body.
    eng::Rigidbody& Launch();
    virtual const char* ExplosionName() const { return "DefaultMedium"; }
    virtual const char* AreaDamageName() const { return "Large"; }
    eng::Ref<eng::Rigidbody> body_;
    int frames_ = 0;
};

class Shell : public Bomb {
public:
    eng::Ref<eng::Rigidbody> rigidSet;

    void InitializeSpecific() override;

protected:
    const char* ExplosionName() const override { return "Default"; }
    const char* AreaDamageName() const override { return "Small"; }
};

}  // namespace brakk

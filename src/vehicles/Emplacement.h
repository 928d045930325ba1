#pragma once
// The two gun emplacements, the twin machine gun and the twin missile launcher: a base that never
// moves, a head that swings and a gun group on it with two muzzles. They share everything but
// the parts' names, their sounds, what their shots aim at and how long a volley is.
#include "vehicles/TurretData.h"
#include "vehicles/Vehicle.h"

namespace brakk {

struct EmplacementKind {
    const char* head;
    const char* guns;
    const char* muzzle1;
    const char* muzzle2;
    float aimRayStart;      // the player's aim ray starts this far ahead of the camera
    bool guided;            // shots carry a target and their sender; the player's ask the camera for it
    float playerShake;      // the camera's shake at a player's shot
    float computerAimRaise; // the computer aims this far above the target's position
    const char* computerSound;
    bool computerFlash;     // the computer's shots restart the muzzle's flash
    int volley;             // shot pairs
    float cooldown;         // seconds between volleys
};

class Emplacement : public Vehicle {
public:
    TurretData turretData;

    virtual const EmplacementKind& kind() const = 0;
    void InitializeSpecific() override;
    void UpdateSpecific() override {}
    // A shot from muzzle along the gun group, with its flash when asked.
    void Shoot(const std::string& sound, eng::GameObject& muzzle, const HitData& hit, eng::GameObject* target,
               eng::GameObject* sender, bool flash);
};

class Turret : public Emplacement {
public:
    const EmplacementKind& kind() const override;
};

class MissileTurret : public Emplacement {
public:
    const EmplacementKind& kind() const override;
};

}  // namespace brakk

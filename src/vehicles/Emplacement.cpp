/*
 * Sets up the gun emplacements and launches their shots. One shared class does the work, and each
 * concrete type supplies only a table through kind(). InitializeSpecific uses the table to find
 * the head, guns and muzzles and fills turretData, which the controllers then use to aim and to
 * time their fire. When a controller decides to fire, it calls Shoot with a muzzle, a hit or
 * target, and a sender.
 */
#include "vehicles/Emplacement.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "characters/ProjectileManager.h"
#include "core/data/Scripts.h"
#include "engine/physics/MeshCollider.h"
#include "world/GameObjectExtensions.h"

namespace brakk {

BRAKK_COMPONENT(Emplacement, Vehicle);
BRAKK_COMPONENT(Turret, Emplacement);
BRAKK_COMPONENT(MissileTurret, Emplacement);

namespace {

// The values are matched by position to the fields of EmplacementKind, so a field added or moved
// there must be changed in both tables.
const EmplacementKind kMachineGun{"Turret/TurretTurret",
                                  "Turret/TurretTurret/TurretGuns",
                                  "Turret/TurretTurret/TurretGuns/TurretMuzzleFlash1",
                                  "Turret/TurretTurret/TurretGuns/TurretMuzzleFlash2",
                                  5,
                                  false,
                                  2,
                                  1,
                                  "Weapons/M4Fire",
                                  true,
                                  3,
                                  1};
const EmplacementKind kMissileLauncher{"MissileTurret/MissileTurretTurret",
                                       "MissileTurret/MissileTurretTurret/MissileTurretPods",
                                       "MissileTurret/MissileTurretTurret/MissileTurretPods/MissileTurretMuzzleFlash1",
                                       "MissileTurret/MissileTurretTurret/MissileTurretPods/MissileTurretMuzzleFlash2",
                                       0,
                                       true,
                                       0,
                                       0,
                                       "Weapons/MissileTurretShot",
                                       false,
                                       4,
                                       2};

}  // namespace

const EmplacementKind& Turret::kind() const { return kMachineGun; }
const EmplacementKind& MissileTurret::kind() const { return kMissileLauncher; }

// Calls the virtual kind(), which is why this work cannot move into the base constructor.
void Emplacement::InitializeSpecific() {
    turretData = TurretSettings.Get(vehicleData.typeSetting);
    turretData.currentRof = turretData.rof;
    const EmplacementKind& k = kind();
    turretData.turret = Part(k.head);
    turretData.barrel = Part(k.guns);
    eng::GameObject* muzzles[] = {Part(k.muzzle1), Part(k.muzzle2)};
    eng::Rigidbody* body = GetComponent<eng::Rigidbody>();
    if (!body) body = gameObject().AddComponent<eng::Rigidbody>();
    body->mass = std::max(static_cast<float>(vehicleData.mass), 1.0f);
    // Holds the body against physics only. The player's controller still swings the whole
    // emplacement through its transform.
    body->constraints = eng::RigidbodyConstraints::FreezeAll;
    turretData.rigidBody = body;
    if (eng::GameObject* model = vehicle.Get()) {
        turretData.collider = model->GetComponent<eng::Collider>();
        for (auto* collider : model->GetComponentsInChildren<eng::MeshCollider>(true)) collider->convex = true;
    }
    // The flashes double as muzzles: the controllers pass these objects to Shoot, which takes the
    // shot's starting point from them.
    turretData.muzzleFlash1 = AddMuzzleFlash(turretData.muzzleFlash, muzzles[0]);
    turretData.muzzleFlash2 = AddMuzzleFlash(turretData.muzzleFlash, muzzles[1]);
    // The aiming loop starts once and is then only enabled and disabled, on while the emplacement
    // swings. It hangs on the head, so without a head there is no sound.
    if (AudioManager* audio = Scripts::state().audioManager; audio && turretData.turret)
        if ((turretData.aimingSound = audio->PlaySFX3D("Weapons/Aim", turretData.turret.Get(), "Aiming")))
            turretData.aimingSound->SetEnabled(false);
}

// The start comes from the muzzle but the direction from the gun group, so shots from the two
// muzzles fly parallel. Without a gun group nothing happens at all, neither sound nor shot nor
// flash.
void Emplacement::Shoot(const std::string& sound, eng::GameObject& muzzle, const HitData& hit, eng::GameObject* target,
                        eng::GameObject* sender, bool flash) {
    eng::GameObject* barrel = turretData.barrel.Get();
    if (!barrel) return;
    if (AudioManager* audio = Scripts::state().audioManager) audio->PlaySFX3D(sound, barrel, "FireGun");
    ProjectileManager::AddProjectile(turretData.projectile, muzzle.transform().position(), barrel->transform().forward(), hit,
                                     target, sender);
    if (flash) GameObjectExtensions::PlayInChildren(muzzle);
}

}  // namespace brakk

/*
 * Extends the tank with a second cannon muzzle and a two-muzzle launcher, and turns fire requests
 * into projectiles. InitializeSpecific lets the base set up first, then loads the extra record by
 * the same type setting and resolves its parts. The two fire methods only play a sound and spawn
 * the projectile; rate of fire, choice of muzzle and flash effects are left to the caller.
 */
#include "vehicles/MammothTank.h"

#include "audio/AudioManager.h"
#include "characters/ProjectileManager.h"
#include "core/data/Scripts.h"

namespace brakk {

BRAKK_COMPONENT(MammothTank, Tank);

namespace {

const TankLayout kMammothTank{"MammothTank/MammothTankTurret",
                              "MammothTank/MammothTankTurret/MammothTankBarrels",
                              "MammothTank/MammothTankTurret/MammothTankBarrels/MammothTankMuzzleFlash1",
                              "Vehicles/TankLoop",
                              "TrackLeft",
                              "TrackRight",
                              "Vehicles/MammothTankTrack_Material",
                              0.01f,
                              0.1f};

const SharedSection<MammothTankData> MammothTankSettings{"TankSettings"};

}  // namespace

const TankLayout& MammothTank::layout() const { return kMammothTank; }

void MammothTank::InitializeSpecific() {
    Tank::InitializeSpecific();
    mammothTankData = MammothTankSettings.Get(vehicleData.typeSetting);
    // Starts at a full interval, so a controller that only counts down waits rof2 seconds before
    // the first grenade.
    mammothTankData.currentRof2 = mammothTankData.rof2;
    mammothTankData.launcher = Part("MammothTank/MammothTankTurret/MammothTankLaunchers");
    mammothTankData.muzzleFlash2 =
        AddMuzzleFlash(tankData.muzzleFlash, Part("MammothTank/MammothTankTurret/MammothTankBarrels/MammothTankMuzzleFlash2"));
    mammothTankData.muzzleFlash3 = AddMuzzleFlash(mammothTankData.muzzleFlashImage2,
                                         Part("MammothTank/MammothTankTurret/MammothTankLaunchers/MammothTankMuzzleFlash3"));
    mammothTankData.muzzleFlash4 = AddMuzzleFlash(mammothTankData.muzzleFlashImage2,
                                         Part("MammothTank/MammothTankTurret/MammothTankLaunchers/MammothTankMuzzleFlash4"));
}

void MammothTank::FireCannon(eng::GameObject& muzzle) {
    eng::GameObject* barrel = tankData.barrel.Get();
    if (!barrel) return;
    if (AudioManager* audio = Scripts::state().audioManager) audio->PlaySFX3D(tankData.sound, barrel, "FireGun");
    // The muzzle gives only the start point; the direction is the barrel's, so both cannons shoot
    // parallel.
    ProjectileManager::AddProjectile(tankData.projectile, muzzle.transform().position(), barrel->transform().forward(), HitData{});
}

void MammothTank::FireGrenade(const std::string& type, eng::GameObject& muzzle, eng::GameObject* target) {
    eng::GameObject* barrel = tankData.barrel.Get();
    eng::GameObject* launcher = mammothTankData.launcher.Get();
    if (!barrel || !launcher) return;
    if (AudioManager* audio = Scripts::state().audioManager) audio->PlaySFX3D(mammothTankData.sound2, launcher, "FireGun");
    // The grenade also starts along the cannons' forward, not the launcher's. The launcher only
    // places the sound, yet without it no grenade is fired.
    ProjectileManager::AddProjectile(type, muzzle.transform().position(), barrel->transform().forward(), HitData{}, target,
                                     &gameObject());
}

}  // namespace brakk

/*
 * Binds the gunship's record and model parts and launches its gun rounds and rockets. BindRecord
 * fills apacheData, InitializeWeapons adds the parts found on the model, and Fire1 and Fire2 read
 * both. Neither fire method checks a rate of fire; the controllers keep those timers and decide
 * when to call.
 */
#include "vehicles/Apache.h"

#include "audio/AudioManager.h"
#include "characters/ProjectileManager.h"
#include "core/data/Scripts.h"
#include "world/GameObjectExtensions.h"

namespace brakk {

BRAKK_COMPONENT(Apache, Vehicle);

namespace {

const RotorLayout kApache{"Apache/ApacheMainRotor", "Apache/ApacheTailRotor", "Vehicles/HeavyHelicopterLoop"};

}  // namespace

const RotorLayout& Apache::rotorLayout() const { return kApache; }

// Must come before InitializeWeapons: the assignment replaces the whole record and would drop the
// parts and muzzle flashes stored in it.
void Apache::BindRecord() { apacheData = ApacheSettings.Get(vehicleData.typeSetting); }

void Apache::InitializeWeapons() {
    ApacheData& data = apacheData;
    data.currentRof2 = 0;
    data.gun = Part("Apache/ApacheGun");
    data.rocketLauncher = Part("Apache/ApacheMissilePods");
    data.muzzleFlash5 = AddMuzzleFlash(data.muzzleFlash, Part("Apache/ApacheGun/ApacheMuzzleFlash5"));
    eng::Ref<eng::GameObject>* pods[] = {&data.muzzleFlash1, &data.muzzleFlash2, &data.muzzleFlash3, &data.muzzleFlash4};
    // Each flash is stored twice, by name and by index: i = 0 finds ApacheMuzzleFlash1 and fills
    // both muzzleFlash1 and launchers[0]. The user controller steps through launchers, while the
    // AI picks its pairs by name.
    for (int i = 0; i < 4; ++i) {
        std::string path = "Apache/ApacheMissilePods/ApacheMuzzleFlash" + std::to_string(i + 1);
        *pods[i] = AddMuzzleFlash(data.muzzleFlashImage2, Part(path));
        data.launchers[i] = *pods[i];
    }
}

void Apache::Fire1() {
    ApacheData& data = apacheData;
    eng::GameObject* gun = data.gun.Get();
    eng::GameObject* flash = data.muzzleFlash5.Get();
    // The round starts at the flash but flies along the gun, so both are needed; if either is
    // gone, nothing is fired or played.
    if (!gun || !flash) return;
    if (AudioManager* audio = Scripts::state().audioManager) audio->PlaySFX3D(data.sound, gun, "FireGun");
    ProjectileManager::AddProjectile(data.projectile, flash->transform().position(), gun->transform().forward(), HitData{},
                                     nullptr, &gameObject());
    GameObjectExtensions::PlayInChildren(*flash);
}

// The rocket leaves from the given muzzle, yet its direction is the gun's. Callers must therefore
// turn the gun first, and without a gun no rocket flies.
void Apache::Fire2(eng::GameObject& muzzleFlash) {
    ApacheData& data = apacheData;
    eng::GameObject* gun = data.gun.Get();
    eng::GameObject* pods = data.rocketLauncher.Get();
    if (!gun || !pods) return;
    if (AudioManager* audio = Scripts::state().audioManager) audio->PlaySFX3D("Weapons/TankShot", pods, "FireGun");
    ProjectileManager::AddProjectile(data.projectile2, muzzleFlash.transform().position(), gun->transform().forward(),
                                     HitData{}, nullptr, &gameObject());
    GameObjectExtensions::PlayInChildren(muzzleFlash);
}

}  // namespace brakk

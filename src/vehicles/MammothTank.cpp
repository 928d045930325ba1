#include "vehicles/MammothTank.h"

#include "audio/AudioManager.h"
#include "characters/ProjectileManager.h"
#include "core/data/Scripts.h"
#include "world/Loader.h"
#include "world/TransformExtensions.h"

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

eng::GameObject* Flash(const std::string& effect, eng::GameObject* muzzle) {
    if (!muzzle) return nullptr;
    eng::GameObject* flash = Loader::LoadGameObject("Effects/" + effect + "_Prefab");
    if (!flash) return muzzle;  // the muzzle point still fires
    TransformExtensions::ResetToParent(flash->transform(), *muzzle);
    return flash;
}

}  // namespace

const TankLayout& MammothTank::layout() const { return kMammothTank; }

void MammothTank::InitializeSpecific() {
    Tank::InitializeSpecific();
    mammothTankData = MammothTankSettings.Get(vehicleData.typeSetting);
    mammothTankData.currentRof2 = mammothTankData.rof2;
    mammothTankData.launcher = Part("MammothTank/MammothTankTurret/MammothTankLaunchers");
    mammothTankData.muzzleFlash2 =
        Flash(tankData.muzzleFlash, Part("MammothTank/MammothTankTurret/MammothTankBarrels/MammothTankMuzzleFlash2"));
    mammothTankData.muzzleFlash3 = Flash(mammothTankData.muzzleFlashImage2,
                                         Part("MammothTank/MammothTankTurret/MammothTankLaunchers/MammothTankMuzzleFlash3"));
    mammothTankData.muzzleFlash4 = Flash(mammothTankData.muzzleFlashImage2,
                                         Part("MammothTank/MammothTankTurret/MammothTankLaunchers/MammothTankMuzzleFlash4"));
}

void MammothTank::FireCannon(eng::GameObject& muzzle) {
    eng::GameObject* barrel = tankData.barrel.Get();
    if (!barrel) return;
    if (AudioManager* audio = Scripts::state().audioManager) audio->PlaySFX3D(tankData.sound, barrel, "FireGun");
    ProjectileManager::AddProjectile(tankData.projectile, muzzle.transform().position(), barrel->transform().forward(), HitData{});
}

void MammothTank::FireGrenade(const std::string& type, eng::GameObject& muzzle, eng::GameObject* target) {
    eng::GameObject* barrel = tankData.barrel.Get();
    eng::GameObject* launcher = mammothTankData.launcher.Get();
    if (!barrel || !launcher) return;
    if (AudioManager* audio = Scripts::state().audioManager) audio->PlaySFX3D(mammothTankData.sound2, launcher, "FireGun");
    ProjectileManager::AddProjectile(type, muzzle.transform().position(), barrel->transform().forward(), HitData{}, target,
                                     &gameObject());
}

}  // namespace brakk

/*
 * Binds the helicopter's record and gun parts, then aims and fires the guns on request.
 * InitializeWeapons fills the barrel and muzzle references that Aim and Fire read, and it takes
 * muzzleFlash from the record, so BindRecord has to come first. The caller chooses the muzzle and
 * should aim before firing, because the shot leaves along that muzzle's current forward.
 */
#include "vehicles/Helicopter.h"

#include "audio/AudioManager.h"
#include "characters/ProjectileManager.h"
#include "core/data/Scripts.h"
#include "world/GameObjectExtensions.h"

namespace brakk {

BRAKK_COMPONENT(Helicopter, Vehicle);

namespace {

const RotorLayout kHelicopter{"Helicopter/HelicopterMainRotor", "Helicopter/HelicopterTailRotor",
                              "Vehicles/HelicopterLoop"};

}  // namespace

const RotorLayout& Helicopter::rotorLayout() const { return kHelicopter; }

void Helicopter::BindRecord() { helicopterData = HelicopterSettings.Get(vehicleData.typeSetting); }

void Helicopter::InitializeWeapons() {
    HelicopterData& data = helicopterData;
    data.barrel = Part("Helicopter/HelicopterGuns");
    data.muzzleFlash1 = AddMuzzleFlash(data.muzzleFlash, Part("Helicopter/HelicopterGuns/HelicopterMuzzleFlash1"));
    data.muzzleFlash2 = AddMuzzleFlash(data.muzzleFlash, Part("Helicopter/HelicopterGuns/HelicopterMuzzleFlash2"));
}

void Helicopter::Aim(const eng::Vec3& targetPosition) {
    HelicopterData& data = helicopterData;
    eng::GameObject* barrel = data.barrel.Get();
    eng::GameObject* flash = data.muzzleFlash1.Get();
    if (!barrel || !flash) return;
    // The group takes the pitch, each muzzle then converges on the point.
    SetVec = targetPosition - flash->transform().position();
    // With the target exactly on the first muzzle the direction has no length, so the barrel's own
    // forward is used instead of normalizing zero.
    float pitch = eng::Quat::LookRotation(SetVec.SqrLength() > 0 ? SetVec.Normalized() : barrel->transform().forward())
                      .EulerAngles()
                      .x;
    barrel->transform().SetLocalEulerAngles({pitch, 0, 0});
    for (eng::GameObject* f : {data.muzzleFlash1.Get(), data.muzzleFlash2.Get()})
        if (f) f->transform().LookAt(targetPosition);
}

void Helicopter::Fire(eng::GameObject& muzzleFlash, eng::GameObject* target) {
    HelicopterData& data = helicopterData;
    eng::GameObject* barrel = data.barrel.Get();
    if (!barrel) return;
    // Sound is optional: without an audio manager the shot still leaves, whereas a missing barrel
    // stops it altogether.
    if (AudioManager* audio = Scripts::state().audioManager) audio->PlaySFX3D(data.sound, barrel, "FireGun");
    ProjectileManager::AddProjectile(data.projectile, muzzleFlash.transform().position(), muzzleFlash.transform().forward(),
                                     HitData{}, target, &gameObject());
    GameObjectExtensions::PlayInChildren(muzzleFlash);
}

}  // namespace brakk

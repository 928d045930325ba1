/*
 * Shows the damage of one vehicle as smoke, then as a fire that feeds back into its health.
 * Initialize ties it to the vehicle and starts the smoke; Update waits for health to fall to
 * kFireHealth, lights the fire once and from then on deals damage through Vehicle::Damage on a
 * timer. Destroy ends the effects and removes this component.
 */
#include "vehicles/VehicleDamageEffect.h"

#include "audio/AudioManager.h"
#include "core/GenericFunctionsScript.h"
#include "core/data/Scripts.h"
#include "core/data/Data.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "vehicles/Vehicle.h"
#include "world/GameObjectExtensions.h"
#include "world/Loader.h"
#include "world/TransformExtensions.h"

namespace brakk {

BRAKK_COMPONENT(VehicleDamageEffect, eng::Component);

namespace {
constexpr float kSmokeFade = 2.5f;
}  // namespace

void VehicleDamageEffect::Initialize(Vehicle& damaged) {
    vehicle = &damaged;
    damaged.vehicleData.damageEffect = true;
    referenceObject = GenericFunctionsScript::Search(&damaged.gameObject(), damaged.vehicleData.prefab + "Smoke");
    smoke = AddEffect("Effects/VehicleSmoke_prefab");
}

eng::GameObject* VehicleDamageEffect::AddEffect(const std::string& path) {
    eng::GameObject* effect = Loader::LoadGameObject(path);
    if (!effect) return nullptr;
    // Without the named descendant, the effect sits on this component's own object.
    eng::GameObject* anchor = referenceObject ? referenceObject.Get() : &gameObject();
    TransformExtensions::ResetToParent(effect->transform(), *anchor);
    return effect;
}

void VehicleDamageEffect::Update() {
    Vehicle* v = vehicle.Get();
    if (Data::state().pause || !v) return;
    // onFire latches: health rising above 5 again neither puts the fire out nor lights a second
    // one.
    if (v->vehicleData.health <= kFireHealth && !onFire) {
        fire = AddEffect("Effects/VehicleFire_prefab");
        if (AudioManager* audio = Scripts::state().audioManager)
            fireAudio = audio->PlaySFX3D("Effects/FireLoop", &v->gameObject(), "Medium");
        onFire = true;
    }
    if (!onFire) return;
    damageTimer -= eng::Time::deltaTime();
    if (damageTimer > 0) return;
    // The timer starts at 1 too, so the first point is taken a second after ignition, and pausing
    // stops the count.
    damageTimer = 1;
    v->Damage(ProjectileData{.damage = damagePerSecondWhenOnFire}, HitData{});
}

void VehicleDamageEffect::Destroy() {
    if (eng::GameObject* s = smoke.Get()) {
        GameObjectExtensions::SetEmissionInChildren(*s, false);
        // Detached first, so that the smoke can fade for 2.5 seconds even if the vehicle's object
        // goes sooner.
        s->transform().SetParent(nullptr);
        s->world().Destroy(s, kSmokeFade);
    }
    if (eng::GameObject* f = fire.Get()) f->world().Destroy(f);
    if (eng::AudioSource* a = fireAudio.Get()) a->gameObject().world().Destroy(a);
    gameObject().world().Destroy(this);
}

}  // namespace brakk

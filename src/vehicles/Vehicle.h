#pragma once
// The base of every drivable or computer-driven machine: a component on the root of a vehicle
// template with one controller that fills the input its physics reads. It is entered and left by
// the avatar, takes damage, smokes and burns, and is destroyed into a wreck; each kind adds its
// physics through the hooks whose names end in "Specific".
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "vehicles/VehicleData.h"
#include "vehicles/VehicleInputController.h"
#include "vehicles/VehicleManager.h"
#include "world/DamageReceiver.h"
#include "world/SpawnData.h"

namespace brakk {

class Vehicle : public eng::Component, public DamageReceiver {
public:
    // Below this height a driven vehicle is put back where it was made.
    static constexpr float kFallOutHeight = -25;

    bool vehicleActive = false;  // gates the per-frame update and the controller
    bool allowInput = false;
    eng::Ref<VehicleInputController> controller;
    VehicleInUseData vehicleInUseData;
    VehicleData vehicleData;
    eng::Ref<eng::Rigidbody> rigidBodySet;
    eng::Vec3 speed;  // the body's velocity at the last physics step
    eng::Ref<eng::GameObject> vehicle;       // the model child, named after the prefab
    eng::Ref<eng::GameObject> boundsObject;  // places the driver on exit
    eng::Ref<eng::GameObject> spawner;
    SpawnData spawnData;

    // Once, by the manager.
    void Initialize(const VehicleData& data, VehicleManager::CONTROLLER controllerKind, const SpawnData& spawn);
    void AddController(VehicleManager::CONTROLLER controllerKind);
    // Hides the driver and takes the camera; always true.
    virtual bool EnterVehicle(VehicleManager::CONTROLLER controllerKind, eng::GameObject& driver);
    // Puts the driver back on top and gives the camera back.
    virtual void ExitVehicle();
    // Damage from another computer-driven vehicle is ignored while this one is computer-driven.
    bool Damage(const ProjectileData& projectileData, const HitData& hit) override;
    std::string GetImpactType(float damage) const override;
    void Kill();
    void Kill(const ProjectileData& projectileData, const HitData& hit);
    void AddDamageEffect();
    void Relocate();
    virtual void SetVehicleActive(bool active) { vehicleActive = active; }

    virtual void InitializeSpecific() {}
    virtual void FixedUpdateSpecific() {}
    virtual void UpdateSpecific() {}
    virtual void EnterVehicleSpecific() {}
    virtual void ExitVehicleSpecific() {}
    virtual void KillSpecific(const ProjectileData& /*projectileData*/, const HitData& /*hit*/) {}

    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    // Whether the computer drives it now.
    bool computerDriven() const;
    // Whether the parts a kind looks up were found; a vehicle without them stays parked.
    bool usable() const { return usable_; }

protected:
    // A part the template lacks: one log line naming it, and the vehicle is left unusable.
    void MissingPart(const std::string& part);
    // A part by its path below the root; none, and the vehicle unusable, when it is missing.
    eng::GameObject* Part(const std::string& path);
    // One "Effects/" + effect + "_Prefab" snapped to muzzle; it is the muzzle point from then on,
    // so without its effect the muzzle itself still fires. None without a muzzle.
    static eng::GameObject* AddMuzzleFlash(const std::string& effect, eng::GameObject* muzzle);

private:
    void BreakIntoDebris(const ProjectileData& projectileData);
    bool usable_ = true;
};

}  // namespace brakk

/*
 * Drives a tracked vehicle as a hovering body pushed by forces, with the tracks scrolled to match.
 * Set-up copies the records, finds the parts named by layout() and prepares body and wheels. Each
 * physics step hovers first and applies thrust, steering, grip and drag only while hovering; each
 * frame then derives the track scroll from the resulting velocity. Firing is separate and takes
 * its origin and direction from the barrel found at set-up.
 */
#include "vehicles/Tank.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "characters/ProjectileManager.h"
#include "core/GenericFunctionsScript.h"
#include "core/data/Data.h"
#include "core/data/Scripts.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "world/GameObjectExtensions.h"
#include "world/Loader.h"

namespace brakk {

BRAKK_COMPONENT(Tank, HoverVehicle);

namespace {

constexpr float kInput = 0.01f;
constexpr float kThrustGapCap = 30;
constexpr float kReversing = 0.5f;

eng::Vec3 Forward() { return {0, 0, 1}; }
eng::Vec3 Up() { return {0, 1, 0}; }
eng::Vec3 Right() { return {1, 0, 0}; }

// Each track needs a material of its own, as UpdateSpecific() gives them different offsets and
// compares the pointers to tell left from right. Returns null when the track or its renderer is
// missing, and that track is then skipped.
eng::Material* OwnTrackMaterial(eng::GameObject* track, const eng::MaterialPtr& material) {
    auto* renderer = track ? track->GetComponent<eng::MeshRenderer>() : nullptr;
    if (!renderer) return nullptr;
    if (material) renderer->SetSharedMaterial(material);
    return &renderer->material();
}

const TankLayout kTank{"Tank/TankTurret", "Tank/TankTurret/TankTurretBarrel",
                       "Tank/TankTurret/TankTurretBarrel/TankMuzzleFlash", "Vehicles/TankDriving", "LeftTrack",
                       "RightTrack", "Vehicles/TankTrack_Material", 0.03f, 0.3f};

}  // namespace

const TankLayout& Tank::layout() const { return kTank; }

// Both records are fetched first because the last lines adjust them. A missing turret, barrel or
// muzzle ends set-up before sounds, tracks and wheels, and a failed wheel search ends it before
// the hover height and reverse limit are set.
void Tank::InitializeSpecific() {
    const TankLayout& l = layout();
    trackSpeedMultiplier = l.trackScroll;
    trackSpeedMultiplier2 = l.trackCounter;
    tankData = TankSettings.Get(vehicleData.typeSetting);
    tankData.currentRof = tankData.rof;
    tankCarData = CarSettings.Get(vehicleData.typeSetting);
    tank = &gameObject();
    eng::GameObject* model = vehicle.Get();
    eng::GameObject* turret = Part(l.turret);
    eng::GameObject* barrel = Part(l.barrel);
    eng::GameObject* muzzle = Part(l.muzzle);
    tankData.turret = turret;
    tankData.barrel = barrel;

    eng::Rigidbody* body = GetComponent<eng::Rigidbody>();
    if (!body) body = gameObject().AddComponent<eng::Rigidbody>();
    body->mass = std::max(static_cast<float>(vehicleData.mass), 1.0f);
    rigidBody = body;
    tankData.rigidBody = body;
    tankData.collider = model->GetComponent<eng::Collider>();
    if (!turret || !barrel || !muzzle) return;
    boundsObject = turret;

    tankData.muzzleFlash1 = AddMuzzleFlash(tankData.muzzleFlash, muzzle);
    if (AudioManager* audio = Scripts::state().audioManager) {
        tankData.drivingSound = audio->PlaySFX3D(l.drivingSound, model, "Aiming");
        tankData.aimingSound = audio->PlaySFX3D("Weapons/Aim", turret, "Aiming");
        for (eng::AudioSource* s : {tankData.drivingSound.Get(), tankData.aimingSound.Get()})
            if (s) s->SetEnabled(false);
    }
    for (auto* collider : model->GetComponentsInChildren<eng::MeshCollider>(true)) collider->convex = true;

    const std::string& m = model->name();
    eng::MaterialPtr track = Loader::LoadMaterial(l.trackMaterial);
    auto child = [&](const std::string& name) { return GenericFunctionsScript::FindChildSimple(model, name); };
    tankTrackLeft = child(m + l.leftTrack);
    tankTrackRight = child(m + l.rightTrack);
    trackLeft = OwnTrackMaterial(tankTrackLeft.Get(), track);
    trackRight = OwnTrackMaterial(tankTrackRight.Get(), track);

    layerMask = 0x2001;  // the ground and buildings
    if (!FindWheels(*model)) return;
    SetUpBody(*body, *model);
    tankCarData.hoverOffset += wheelRadiusList.front();
    // Reverse is limited to half the forward speed and stored as a negative: 40 forward gives -20.
    tankCarData.maxSpeedInverse = -0.5f * tankCarData.maxSpeed;
}

// Without wheels there is nothing to hover on, so the step does nothing. The tilt check runs even
// when the tank is not hovering.
void Tank::FixedUpdateSpecific() {
    eng::Rigidbody* body = rigidBody.Get();
    if (!body || wheelList.empty()) return;
    float v = eng::Vec3::Dot(body->velocity(), transform().forward());
    float m = tankCarData.mass;
    float g = 0;
    Hover(m, tankCarData.strength, tankCarData.damping, tankCarData.hoverOffset, g);
    if (hovering) {
        const VehicleInputController* input = controller.Get();
        float throttle = input ? input->verAxis : 0;
        float steer = input ? input->horAxis : 0;
        eng::Vec3 omega = body->angularVelocity();
        // Thrust follows the gap to maxSpeed, capped at 30: with a limit of 50 a standing tank
        // gets 30 and one at 45 gets 5. Above the limit the gap turns negative and the throttle
        // brakes.
        if (throttle > kInput)
            body->AddRelativeForce(Forward() *
                                   (tankCarData.accelerationGain * std::min(tankCarData.maxSpeed - v, kThrustGapCap) * g * throttle * m));
        // Two negatives make the push point backwards: at rest with a limit of -20 and full
        // reverse, -20 * -1 = 20 along -Forward(). It fades to zero as v reaches -20.
        if (throttle < -kInput)
            body->AddRelativeForce(-Forward() * (tankCarData.decelerationGain * (tankCarData.maxSpeedInverse - v) * g * throttle * m));
        float turn = tankCarData.turnGain;
        // Reversing turns the other way; a standing tank's settling is no reversing.
        bool reversing = v < -kReversing;
        if (std::abs(steer) > kInput) body->AddRelativeTorque(Up() * (g * turn * steer * m * (reversing ? -1.0f : 1.0f)));
        DampTurning(omega, turn, m, g, v);
        // Pushes against sideways slip, so the tank follows its nose instead of sliding through
        // turns.
        float lateral = eng::Vec3::Dot(transform().right(), body->velocity());
        body->AddRelativeForce(Right() * (-g * lateral * m * tankCarData.grip));
        // Rolling drag acts only at exactly zero throttle; a tiny throttle within kInput gives
        // neither thrust nor drag.
        if (throttle == 0) body->AddRelativeForce(-Forward() * (v * tankCarData.drag * m));
    }
    CheckTilted(v);
}

// A maxSpeed of zero gives a share of zero instead of a division by zero.
void Tank::UpdateSpecific() {
    if (Data::state().pause) return;
    eng::Rigidbody* body = rigidBody.Get();
    if (!body) return;
    tankCarData.currentSpeed = eng::Vec3::Dot(body->velocity(), transform().forward());
    tankCarData.currentSpeedPerc = tankCarData.maxSpeed > 0 ? tankCarData.currentSpeed / tankCarData.maxSpeed : 0;
    float w = body->angularVelocity().y;
    float roll = -tankCarData.currentSpeed * trackSpeedMultiplier;
    const VehicleInputController* input = controller.Get();
    bool turning = input && input->horAxis != 0;
    for (eng::Material* track : {trackLeft, trackRight}) {
        if (!track) continue;
        SetVec2 = track->mainTextureOffset;
        SetVec2.y += roll;
        // Turning drives the tracks apart: at speed 10 and w = 0.5, with multipliers 0.03 and 0.3,
        // both roll by -0.3, then the left gets -0.45 in all and the right -0.15. Without steering
        // input, a spin from a knock leaves the scroll alone.
        if (turning) SetVec2.y += (track == trackLeft ? -w : w) * trackSpeedMultiplier2;
        track->mainTextureOffset = SetVec2;
    }
}

void Tank::ResetTank() { HoverVehicle::ResetBody(); }

// Keeps no rate of fire: currentRof is neither read nor reset here, so the caller has to time the
// shots. Without a flash the shell starts at the barrel's own position; without a barrel nothing
// happens.
void Tank::FireShell(eng::GameObject* sender) {
    eng::GameObject* barrel = tankData.barrel.Get();
    eng::GameObject* flash = tankData.muzzleFlash1.Get();
    if (!barrel) return;
    if (AudioManager* audio = Scripts::state().audioManager) audio->PlaySFX3D(tankData.sound, barrel, "FireGun");
    eng::Vec3 from = flash ? flash->transform().position() : barrel->transform().position();
    ProjectileManager::AddProjectile(tankData.projectile, from, barrel->transform().forward(), HitData{}, nullptr, sender);
    if (flash) GameObjectExtensions::PlayInChildren(*flash);
}

}  // namespace brakk

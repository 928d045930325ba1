/*
 * Aims and fires an emplacement for the player or for the computer. The player's controller swings
 * the base by the look axis, points the guns along the camera's view and fires the two muzzles in
 * turn while the trigger is held. The computer's runs a state machine from IDLE through AIM and
 * FIRE to COOLDOWN, with the target fetched anew each frame. Both keep the time to the next shot
 * in the emplacement's turretData.currentRof and end in Emplacement::Shoot.
 */
#include "vehicles/EmplacementControllers.h"

#include <string>

#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "characters/ProjectileManager.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/Notices.h"
#include "enemies/TargetManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "vehicles/Emplacement.h"
#include "vehicles/TurretAiming.h"
#include "vehicles/VehicleNotices.h"

namespace brakk {

BRAKK_COMPONENT(EmplacementUserController, VehicleInputController);
BRAKK_COMPONENT(TurretUserController, EmplacementUserController);
BRAKK_COMPONENT(MissileTurretUserController, EmplacementUserController);
BRAKK_COMPONENT(EmplacementAIController, VehicleInputController);
BRAKK_COMPONENT(TurretAIController, EmplacementAIController);
BRAKK_COMPONENT(MissileTurretAIController, EmplacementAIController);

namespace {

constexpr float kAimReach = 1000;

void Enable(const eng::Ref<eng::AudioSource>& sound, bool on) {
    if (eng::AudioSource* s = sound.Get()) s->SetEnabled(on);
}

}  // namespace

void EmplacementUserController::Initialize() {
    turret = GetComponent<Emplacement>();
    hitData = HitData{};
    continuesX = !GameData::state().mobile;
    attachedFrame_ = eng::Time::frameCount();
    if (GameData::state().mobile) Notices<JoystickSetChanged>::Send({"Turret"});
}

// Input comes before aiming, so a shot fired in this frame uses the gun direction and hitData that
// Aim left in the frame before.
void EmplacementUserController::Update() {
    if (Data::state().pause || !turret) return;
    deltaTime = eng::Time::deltaTime();
    UserInput();
    Aim();
}

void EmplacementUserController::UserInput() {
    Emplacement* e = turret.Get();
    TurretData& data = e->turretData;
    primaryFire = eng::Input::GetButton("Fire1") || eng::Input::GetAxis("Fire1 Joystick Trigger") > 0;
    use = eng::Input::GetButtonDown("Use") && eng::Time::frameCount() != attachedFrame_;
    float x = aiming::LookAxisX();
    // The swing goes in with the stored angle and comes back with the new one, which must be saved
    // for the next frame.
    aiming::Swing swing{continuesX, storedY, maxAngle, lerpFactor};
    aiming::SwingByLookAxis(e->transform(), x, swing, true);
    storedY = swing.storedY;
    Enable(data.aimingSound, x != 0);
    if (primaryFire) {
        // Releasing the trigger sets the timer to 0, so the first frame of a new press takes it
        // below zero and fires at once. While the trigger is held, shots are at least rof seconds
        // apart.
        data.currentRof -= deltaTime;
        if (data.currentRof < 0) {
            data.currentRof = data.rof;
            ++currentBarrel;
            // Odd counts fire the second muzzle, even counts the first.
            eng::GameObject* muzzle = (currentBarrel % 2 == 1 ? data.muzzleFlash2 : data.muzzleFlash1).Get();
            if (muzzle) Fire(*muzzle, e->kind().guided ? GetTarget() : nullptr);
        }
    } else {
        data.currentRof = 0;
    }
    if (use) e->ExitVehicle();
}

void EmplacementUserController::Aim() {
    Emplacement* e = turret.Get();
    eng::GameObject* camera = CameraManager::state().activeCamera.Get();
    eng::GameObject* barrel = e->turretData.barrel.Get();
    if (!camera || !barrel) return;
    eng::Vec3 forward = camera->transform().forward();
    // The machine gun's ray starts 5 ahead and so passes over whatever stands closer to the
    // camera; the missile launcher's starts at the camera itself.
    eng::Vec3 from = camera->transform().position() + forward * e->kind().aimRayStart;
    eng::RaycastHit hit;
    // With nothing in reach, the guns point at a spot 1000 ahead on the camera's line.
    eng::Vec3 aim = from + forward * kAimReach;
    if (eng::Physics::Raycast(from, forward, hit, kAimReach, ProjectileManager::projectileLayerMask())) {
        // A hit point of exactly zero counts as no point, and the far spot stays.
        if (!(hit.point == eng::Vec3::Zero())) aim = hit.point;
        if (!e->kind().guided) hitData = ProjectileManager::RayCastHitToHitData(hit);
    }
    barrel->transform().LookAt(aim);
}

// Returns what the camera looks at within reach, or null, in which case the missile is launched
// without a target. Objects with "MissileTurret" in their name are refused, which keeps the
// launcher from targeting its own parts.
eng::GameObject* EmplacementUserController::GetTarget() const {
    eng::GameObject* camera = CameraManager::state().activeCamera.Get();
    if (!camera) return nullptr;
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(camera->transform().position(), camera->transform().forward(), hit, kAimReach,
                               ProjectileManager::projectileLayerMask()))
        return nullptr;
    eng::GameObject* struck = hit.gameObject();
    return struck && struck->name().find("MissileTurret") == std::string::npos ? struck : nullptr;
}

// Guided shots carry an empty hit, a target and the sender; the others carry the hit Aim found and
// no sender.
void EmplacementUserController::Fire(eng::GameObject& muzzleFlash, eng::GameObject* target) {
    Emplacement* e = turret.Get();
    const EmplacementKind& k = e->kind();
    e->Shoot(e->turretData.sound, muzzleFlash, k.guided ? HitData{} : hitData, target, k.guided ? &e->gameObject() : nullptr,
             true);
    if (k.playerShake > 0)
        if (CameraData* camera = CameraManager::activeCameraData()) camera->shakeIntensity = k.playerShake;
}

void EmplacementUserController::Destroy() {
    if (GameData::state().mobile) Notices<JoystickSetChanged>::Send({"Normal"});
    VehicleInputController::Destroy();
}

// Despite its name, cooldown counts the shot pairs left in the volley; cooldownTimer holds the
// seconds of the pause between volleys.
void EmplacementAIController::Initialize() {
    turret = GetComponent<Emplacement>();
    if (Emplacement* e = turret.Get()) {
        cooldown = e->kind().volley;
        cooldownTimer = e->kind().cooldown;
    }
}

void EmplacementAIController::Update() {
    Emplacement* e = turret.Get();
    if (Data::state().pause || !e) return;
    targetData = TargetManager::GetTargetData(e->gameObject());
    // Without a target the whole machine stands still, including the shot timer and the cooldown.
    if (!targetData.target) return;
    deltaTime = eng::Time::deltaTime();
    TurretData& data = e->turretData;
    data.currentRof -= deltaTime;
    switch (state) {
        case State::IDLE:
            if (targetData.distance <= data.idleToAimRange) state = State::AIM;
            break;
        case State::AIM:
            Aim();
            // Checked after Aim, so a target out of range cancels a FIRE that Aim has just set.
            if (targetData.distance > data.idleToAimRange) state = State::IDLE;
            break;
        // Lasts a single frame. The sign of currentBarrel flips at each shot: 1 fires the first
        // muzzle and goes back to AIM, -1 fires the second and completes a pair. The machine gun's
        // volley of 3 therefore ends with the third shot from the second muzzle.
        case State::FIRE: {
            data.currentRof = data.rof;
            currentBarrel = -currentBarrel;
            eng::GameObject* target = e->kind().guided ? targetData.gameObject.Get() : nullptr;
            if (currentBarrel == 1) {
                if (eng::GameObject* m = data.muzzleFlash1.Get()) Fire(*m, target);
                state = State::AIM;
                break;
            }
            if (eng::GameObject* m = data.muzzleFlash2.Get()) Fire(*m, target);
            if (--cooldown <= 0) {
                // On for the swing home that follows; COOLDOWN switches it off when the head has
                // arrived.
                Enable(data.aimingSound, true);
                state = State::COOLDOWN;
            } else {
                state = State::AIM;
            }
            break;
        }
        case State::COOLDOWN: {
            cooldownTimer -= deltaTime;
            if (eng::GameObject* head = data.turret.Get())
                if (aiming::SwingHome(head->transform(), data.aimSpeed * deltaTime)) Enable(data.aimingSound, false);
            // The pause ends by time alone, whether or not the head is home yet, and refills both
            // counters for the next volley.
            if (cooldownTimer <= 0) {
                cooldown = e->kind().volley;
                cooldownTimer = e->kind().cooldown;
                state = State::IDLE;
            }
            break;
        }
        case State::INACTIVE: break;
    }
}

// Turns the head towards the target first and then pitches the guns relative to it, both limited
// to aimSpeed times the frame time.
void EmplacementAIController::Aim() {
    Emplacement* e = turret.Get();
    TurretData& data = e->turretData;
    eng::GameObject* head = data.turret.Get();
    eng::GameObject* barrel = data.barrel.Get();
    if (!head || !barrel) return;
    float step = data.aimSpeed * deltaTime;
    eng::Quat q = aiming::SlewHead(head->transform(), targetData.position, step);
    aiming::PitchGuns(barrel->transform(), head->transform(),
                      targetData.position + eng::Vec3{0, e->kind().computerAimRaise, 0}, step);
    // Only the head's error is tested, not the guns' pitch. The shot also waits for currentRof to
    // run below zero, and it leaves in the next Update, when the FIRE state is handled.
    if (aiming::AimError(q, head->transform()) < data.aimToFireAngle) {
        Enable(data.aimingSound, false);
        if (data.currentRof < 0) state = State::FIRE;
    } else {
        Enable(data.aimingSound, true);
    }
}

// The shot follows the guns' present direction, so it can miss by the angle Aim tolerates.
void EmplacementAIController::Fire(eng::GameObject& muzzleFlash, eng::GameObject* target) {
    Emplacement* e = turret.Get();
    const EmplacementKind& k = e->kind();
    e->Shoot(k.computerSound, muzzleFlash, HitData{}, target, k.guided ? &e->gameObject() : nullptr, k.computerFlash);
}

}  // namespace brakk

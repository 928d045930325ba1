/*
 * Turns player input or target data into turret, barrel and trigger actions on the heavy tank. The
 * player's controller handles input first, firing included, and then sets barrel and grenade
 * marker from the camera, so a shot uses the barrel pitch and marker of an earlier frame. The AI
 * runs a state machine in which Aim picks the weapon from cooldown, the number of shot pairs left
 * in the cycle. Both hand the projectile to the tank and add their own muzzle effects.
 */
#include "vehicles/MammothTankControllers.h"

#include <cmath>

#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "characters/ProjectileManager.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "enemies/TargetManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "vehicles/MammothTank.h"
#include "vehicles/TurretAiming.h"
#include "world/GameObjectExtensions.h"

namespace brakk {

BRAKK_COMPONENT(MammothTankUserController, VehicleInputController);
BRAKK_COMPONENT(MammothTankAIController, VehicleInputController);

namespace {

constexpr float kAimReach = 1000;
constexpr float kCannonShake = 12, kGrenadeShake = 8;
constexpr float kTooCloseToAim = 15;
constexpr float kLauncherRaise = 60;  // degrees the launcher points above the cannons
constexpr int kFlashParticles = 20;
constexpr float kCooldown = 5;
constexpr int kCycle = 6;

void Enable(const eng::Ref<eng::AudioSource>& sound, bool on) {
    if (eng::AudioSource* s = sound.Get()) s->SetEnabled(on);
}

void Shake(float intensity) {
    if (CameraData* camera = CameraManager::activeCameraData()) camera->shakeIntensity = intensity;
}

}  // namespace

void MammothTankUserController::Initialize() {
    mammothTank = GetComponent<MammothTank>();
    eng::GameObject* marker = eng::GameObject::Find("MammothTankGrenadeTarget");
    // An existing marker of this name is reused, so attaching again does not pile up new objects,
    // and controllers that find the same one share it.
    grenadeTarget = marker ? marker : eng::GameObject::Create("MammothTankGrenadeTarget");
    continuesX = !GameData::state().mobile;
    // A Use press still reported in the frame of attachment must not count as a wish to leave, so
    // UserInput ignores the button in this frame.
    attachedFrame_ = eng::Time::frameCount();
}

void MammothTankUserController::Update() {
    if (Data::state().pause || !mammothTank) return;
    deltaTime = eng::Time::deltaTime();
    UserInput();
    Aim();
}

void MammothTankUserController::UserInput() {
    MammothTank* t = mammothTank.Get();
    TankData& data = t->tankData;
    MammothTankData& heavy = t->mammothTankData;
    horAxis = eng::Input::GetAxis("Horizontal");
    verAxis = eng::Input::GetAxis("Vertical");
    horAxisAsBool = eng::Input::GetButton("Horizontal");
    verAxisAsBool = eng::Input::GetButton("Vertical");
    primaryFire = eng::Input::GetButton("Fire1") || eng::Input::GetAxis("Fire1 Joystick Trigger") > 0;
    secondaryFire = eng::Input::GetButton("Fire2") || eng::Input::GetAxis("Fire2 Joystick Trigger") > 0;
    use = eng::Input::GetButtonDown("Use") && eng::Time::frameCount() != attachedFrame_;
    Enable(data.drivingSound, horAxis != 0 || verAxis != 0);
    float x = aiming::LookAxisX();
    if (eng::GameObject* turret = data.turret.Get()) {
        aiming::Swing swing{continuesX, storedY, maxAngle, lerpFactor};
        aiming::SwingByLookAxis(turret->transform(), x, swing, false);
        // The swing works on a local copy of the settings, so the updated storedY has to be
        // written back for the next frame.
        storedY = swing.storedY;
    }
    Enable(data.aimingSound, x != 0);
    if (primaryFire) {
        data.currentRof -= deltaTime;
        // The timer rests at 0 while the trigger is up, so a new press fires at once. With rof 1
        // and 0.02 s frames, 0 becomes -0.02, the shot leaves, and a full second has to run out
        // before the next.
        if (data.currentRof < 0) {
            ++currentBarrel1;
            data.currentRof = data.rof;
            eng::GameObject* muzzle = (currentBarrel1 % 2 == 1 ? heavy.muzzleFlash2 : data.muzzleFlash1).Get();
            if (muzzle) Fire1(*muzzle);
        }
    } else {
        data.currentRof = 0;
    }
    if (secondaryFire) {
        heavy.currentRof2 -= deltaTime;
        if (heavy.currentRof2 < 0) {
            heavy.currentRof2 = heavy.rof2;
            ++currentBarrel2;
            // The count rises before this test, so going from 0 to 1 picks muzzleFlash4 and the
            // next grenade muzzleFlash3.
            eng::GameObject* muzzle = (currentBarrel2 % 2 == 1 ? heavy.muzzleFlash4 : heavy.muzzleFlash3).Get();
            if (muzzle) Fire2(*muzzle, grenadeTarget.Get());
        }
    } else {
        heavy.currentRof2 = 0;
    }
    if (use) t->ExitVehicle();
}

void MammothTankUserController::Aim() {
    MammothTank* t = mammothTank.Get();
    eng::GameObject* camera = CameraManager::state().activeCamera.Get();
    eng::GameObject* barrel = t->tankData.barrel.Get();
    if (!camera || !barrel) return;
    eng::Vec3 from = camera->transform().position();
    eng::Vec3 forward = camera->transform().forward();
    eng::Vec3 aim = from + forward * kAimReach;
    eng::RaycastHit hit;
    if (eng::Physics::Raycast(from, forward, hit, kAimReach, ProjectileManager::projectileLayerMask())) {
        eng::Vec3 extents;
        if (eng::Collider* c = t->tankData.collider.Get()) extents = c->bounds().extents;
        eng::Vec3 at = t->transform().position();
        // The camera's ray may strike the tank itself. A hit inside its horizontal bounds is
        // dropped whatever its height, leaving the far point as aim: with the tank at x 10 and an
        // extent of 3, a hit at x 12 and the same z is ignored.
        bool itself = std::abs(hit.point.x - at.x) < extents.x && std::abs(hit.point.z - at.z) < extents.z;
        if (!itself && !(hit.point == eng::Vec3::Zero())) aim = hit.point;
    }
    if (eng::GameObject* marker = grenadeTarget.Get()) marker->transform().SetPosition(aim);
    aiming::PointBarrel(barrel->transform(), aim);
}

void MammothTankUserController::Fire1(eng::GameObject& muzzleFlash) {
    mammothTank->FireCannon(muzzleFlash);
    GameObjectExtensions::PlayInChildren(muzzleFlash);
    Shake(kCannonShake);
}

void MammothTankUserController::Fire2(eng::GameObject& muzzleFlash, eng::GameObject* target) {
    mammothTank->FireGrenade(mammothTank->mammothTankData.projectile2, muzzleFlash, target);
    GameObjectExtensions::PlayInChildren(muzzleFlash);
    Shake(kGrenadeShake);
}

void MammothTankAIController::Initialize() { mammothTank = GetComponent<MammothTank>(); }

void MammothTankAIController::Update() {
    MammothTank* t = mammothTank.Get();
    if (Data::state().pause || !t) return;
    targetData = TargetManager::GetTargetData(t->gameObject());
    // Returns before the timers are reduced, so without a target both rates of fire and the
    // cooldown stand still.
    if (!targetData.target) return;
    deltaTime = eng::Time::deltaTime();
    TankData& data = t->tankData;
    MammothTankData& heavy = t->mammothTankData;
    data.currentRof -= deltaTime;
    heavy.currentRof2 -= deltaTime;
    switch (state) {
        case State::IDLE:
            if (targetData.distance <= data.idleToAimRange) state = State::AIM;
            break;
        case State::AIM:
            // Skips Aim, so the turret does not follow a target nearer than 15 and no new shot is
            // chosen. IDLE leads back here while the target is within idleToAimRange.
            if (targetData.distance < kTooCloseToAim) {
                state = State::IDLE;
                break;
            }
            Aim();
            // Overrides a firing state that Aim may just have set.
            if (targetData.distance > data.idleToAimRange) state = State::IDLE;
            break;
        case State::FIRE1: {
            currentWeaponSide = -currentWeaponSide;
            data.currentRof = data.rof;
            eng::GameObject* muzzle = (currentWeaponSide == -1 ? data.muzzleFlash1 : heavy.muzzleFlash2).Get();
            if (muzzle) Fire1(*muzzle);
            // Only the muzzleFlash2 shot completes a pair. From 6, three cannon pairs bring
            // cooldown to 3, where Aim changes to grenades.
            if (currentWeaponSide != -1) --cooldown;
            state = State::AIM;
            break;
        }
        case State::FIRE2: {
            currentWeaponSide = -currentWeaponSide;
            heavy.currentRof2 = heavy.rof2;
            eng::GameObject* target = targetData.gameObject.Get();
            if (currentWeaponSide == -1) {
                if (eng::GameObject* m = heavy.muzzleFlash3.Get()) Fire2(*m, target);
                state = State::AIM;
                break;
            }
            if (eng::GameObject* m = heavy.muzzleFlash4.Get()) Fire2(*m, target);
            // Grenade pairs take the count from 3 to 0 in the same way, and the last one starts
            // the cooldown.
            if (--cooldown > 0) {
                state = State::AIM;
            } else {
                // The sound accompanies the turret's way home; COOLDOWN switches it off once
                // SwingHome returns true.
                Enable(data.aimingSound, true);
                state = State::COOLDOWN;
            }
            break;
        }
        case State::COOLDOWN: {
            cooldownTimer -= deltaTime;
            if (eng::GameObject* turret = data.turret.Get())
                if (aiming::SwingHome(turret->transform(), data.aimSpeed * deltaTime)) Enable(data.aimingSound, false);
            // The wait ends on time alone, whether or not the turret is home, and refills both
            // counters for a new cycle of six pairs.
            if (cooldownTimer <= 0) {
                cooldownTimer = kCooldown;
                cooldown = kCycle;
                state = State::IDLE;
            }
            break;
        }
        case State::INACTIVE: break;
    }
}

void MammothTankAIController::Aim() {
    MammothTank* t = mammothTank.Get();
    TankData& data = t->tankData;
    eng::GameObject* turret = data.turret.Get();
    eng::GameObject* barrel = data.barrel.Get();
    eng::GameObject* launcher = t->mammothTankData.launcher.Get();
    if (!turret || !barrel || !launcher) return;
    float step = data.aimSpeed * deltaTime;
    eng::Quat q = aiming::SlewHead(turret->transform(), targetData.position, step);
    aiming::PitchGuns(barrel->transform(), turret->transform(), targetData.position, step);
    aiming::PitchGuns(launcher->transform(), turret->transform(), targetData.position, step, kLauncherRaise);
    if (aiming::AimError(q, turret->transform()) < data.aimToFireAngle) {
        Enable(data.aimingSound, false);
        // The two cooldown ranges do not overlap, so at most one weapon is chosen. The shot itself
        // follows in a later Update, when the switch reaches the new state.
        if (cooldown >= 4 && data.currentRof < 0) state = State::FIRE1;
        if (cooldown >= 1 && cooldown < 4 && t->mammothTankData.currentRof2 < 0) state = State::FIRE2;
    } else {
        Enable(data.aimingSound, true);
    }
}

void MammothTankAIController::Fire1(eng::GameObject& muzzleFlash) {
    mammothTank->FireCannon(muzzleFlash);
    GameObjectExtensions::EmitInChildren(muzzleFlash, kFlashParticles);
}

void MammothTankAIController::Fire2(eng::GameObject& muzzleFlash, eng::GameObject* target) {
    // The type is fixed here, unlike the player's grenades, which take projectile2 from the
    // record.
    mammothTank->FireGrenade("GrenadeShell", muzzleFlash, target);
    GameObjectExtensions::EmitInChildren(muzzleFlash, kFlashParticles);
}

}  // namespace brakk

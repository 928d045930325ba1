/*
 * Drives a tank without a player as a small state machine, stepped in Update. A step fetches the
 * current target, counts the reload time down and then acts on the state: IDLE waits for the
 * target to come into range, AIM turns the gun and picks FIRE once it is on target and reloaded,
 * FIRE shoots and returns to AIM until the volley is spent, and COOLDOWN turns the turret home
 * while the hull is pushed. Aim and Fire work on the tank, and Aim also on the targetData and
 * deltaTime that Update has just stored, so it must run after them.
 */
#include "vehicles/TankAIController.h"


#include "core/data/Data.h"
#include "enemies/TargetManager.h"
#include "engine/time/Time.h"
#include "vehicles/Tank.h"
#include "vehicles/TurretAiming.h"

namespace brakk {

BRAKK_COMPONENT(TankAIController, VehicleInputController);

namespace {

constexpr float kTooCloseToAim = 8;
constexpr float kRockAcceleration = 10;
constexpr float kFirstRock = 5, kRock = 10;
constexpr int kVolley = 5;

void Enable(const eng::Ref<eng::AudioSource>& sound, bool on) {
    if (eng::AudioSource* s = sound.Get()) s->SetEnabled(on);
}

}  // namespace

void TankAIController::Initialize() {
    tank = GetComponent<Tank>();
    // The first push lasts 5 seconds and later ones 10, with the direction reversed after each.
    driveTimer = kFirstRock;
}

void TankAIController::Update() {
    Tank* t = tank.Get();
    if (Data::state().pause || !t) return;
    targetData = TargetManager::GetTargetData(t->gameObject());
    // Without a target the timers below stand still too, so a reload or cooldown resumes where it
    // stopped.
    if (!targetData.target) return;
    deltaTime = eng::Time::deltaTime();
    TankData& data = t->tankData;
    data.currentRof -= deltaTime;
    switch (state) {
        case State::IDLE:
            if (targetData.distance <= data.idleToAimRange) state = State::AIM;
            break;
        case State::AIM:
            if (targetData.distance < kTooCloseToAim) {
                state = State::IDLE;
                break;
            }
            Aim();
            // Tested after Aim, so a target that is out of range also cancels a FIRE that Aim has
            // just chosen.
            if (targetData.distance > data.idleToAimRange) state = State::IDLE;
            break;
        case State::FIRE:
            Fire();
            data.currentRof = data.rof;
            // Counting from 5, four shots lead back to AIM and the fifth reaches 0 and starts the
            // cooldown.
            if (--cooldown <= 0) {
                Enable(data.aimingSound, true);
                state = State::COOLDOWN;
            } else {
                state = State::AIM;
            }
            break;
        case State::COOLDOWN: {
            if (eng::GameObject* turret = data.turret.Get()) {
                eng::Transform& tt = turret->transform();
                tt.SetRotation(eng::Quat::Slerp(tt.rotation(), t->transform().rotation(), data.aimSpeed * deltaTime));
                if (eng::Quat::Angle(tt.rotation(), t->transform().rotation()) < data.aimToFireAngle)
                    Enable(data.aimingSound, false);
            }
            driveTimer -= deltaTime;
            if (eng::Rigidbody* body = data.rigidBody.Get())
                body->AddForce(t->transform().forward() * (kRockAcceleration * static_cast<float>(driveDirection)),
                               eng::ForceMode::Acceleration);
            Enable(data.drivingSound, true);
            if (driveTimer <= 0) {
                Enable(data.drivingSound, false);
                driveDirection = -driveDirection;
                cooldown = kVolley;
                driveTimer = kRock;
                state = State::IDLE;
            }
            break;
        }
        case State::INACTIVE: break;
    }
}

void TankAIController::Aim() {
    Tank* t = tank.Get();
    TankData& data = t->tankData;
    eng::GameObject* turret = data.turret.Get();
    eng::GameObject* barrel = data.barrel.Get();
    if (!turret || !barrel) return;
    float step = data.aimSpeed * deltaTime;
    eng::Quat yaw = aiming::SlewHead(turret->transform(), targetData.position, step);
    aiming::PitchGuns(barrel->transform(), turret->transform(), targetData.position, step);
    if (aiming::AimError(yaw, turret->transform()) < data.aimToFireAngle) {
        Enable(data.aimingSound, false);
        if (data.currentRof < 0) state = State::FIRE;
    } else {
        Enable(data.aimingSound, true);
    }
}

void TankAIController::Fire() {
    if (Tank* t = tank.Get()) t->FireShell(&t->gameObject());
}

}  // namespace brakk

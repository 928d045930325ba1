#include "vehicles/TankAIController.h"

#include <algorithm>
#include <cmath>

#include "core/data/Data.h"
#include "enemies/TargetManager.h"
#include "engine/math/MathUtil.h"
#include "engine/time/Time.h"
#include "vehicles/Tank.h"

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
    driveTimer = kFirstRock;
}

void TankAIController::Update() {
    Tank* t = tank.Get();
    if (Data::state().pause || !t) return;
    targetData = TargetManager::GetTargetData(t->gameObject());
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
            if (targetData.distance > data.idleToAimRange) state = State::IDLE;
            break;
        case State::FIRE:
            Fire();
            data.currentRof = data.rof;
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
    eng::Transform& tt = turret->transform();
    eng::Vec3 flat{targetData.position.x - tt.position().x, 0, targetData.position.z - tt.position().z};
    eng::Quat yaw = eng::Quat::LookRotation(flat.SqrLength() > 0 ? flat : tt.forward(), eng::Vec3::Up());
    float step = data.aimSpeed * deltaTime;
    tt.SetRotation(eng::Quat::Slerp(tt.rotation(), yaw, step));
    eng::Vec3 e = (targetData.position - barrel->transform().position()).Normalized();
    float y = std::clamp(e.y, -0.3f, 0.7f);
    eng::Vec3 f = tt.forward();
    barrel->transform().SetRotation(
        eng::Quat::Slerp(barrel->transform().rotation(), eng::Quat::LookRotation({f.x, y, f.z}, eng::Vec3::Up()), step));
    float angle = 2 * std::acos(std::min(std::abs(eng::Quat::Dot(yaw, tt.rotation())), 1.0f)) * eng::math::kRad2Deg;
    if (angle < data.aimToFireAngle) {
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

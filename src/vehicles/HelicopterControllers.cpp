/*
 * Drives the helicopter from either player input or a state machine. Both paths space their shots
 * with the record's currentRof and end in the helicopter's Fire, but the player releases one
 * muzzle per shot while the AI releases both at once. The AI passes from lift-off through idle and
 * aim to fire, then cools down or moves on before idling again.
 */
#include "vehicles/HelicopterControllers.h"

#include "core/data/Data.h"
#include "engine/time/Time.h"
#include "vehicles/Helicopter.h"

namespace brakk {

BRAKK_COMPONENT(HelicopterUserController, RotorcraftUserController);
BRAKK_COMPONENT(HelicopterAIController, RotorcraftAIController);

namespace {

constexpr int kMovesAfterVolleys = 2;

}  // namespace

void HelicopterUserController::Initialize() {
    RotorcraftUserController::Initialize();
    helicopter = GetComponent<Helicopter>();
}

void HelicopterUserController::Update() {
    Helicopter* h = helicopter.Get();
    if (Data::state().pause || !h) return;
    deltaTime = eng::Time::deltaTime();
    UserInput();
    if (use) return;
    HelicopterData& data = h->helicopterData;
    h->Aim(AimPoint());
    if (primaryFire) {
        // With rof 0.5 and a 0.02 s frame, a fresh press goes from 0 to -0.02 and fires at once;
        // the next shot waits until the refilled 0.5 has dropped below zero.
        data.currentRof -= deltaTime;
        if (data.currentRof < 0) {
            data.currentRof = data.rof;
            ++currentBarrel;
            eng::GameObject* flash = (currentBarrel % 2 == 1 ? data.muzzleFlash2 : data.muzzleFlash1).Get();
            if (flash) h->Fire(*flash);
        }
    } else {
        data.currentRof = 0;
    }
}

void HelicopterAIController::Initialize() {
    RotorcraftAIController::Initialize();
    helicopter = GetComponent<Helicopter>();
    cooldownTimer = kCooldown;
}

void HelicopterAIController::Update() {
    Helicopter* h = helicopter.Get();
    if (!h || !BeginFrame()) return;
    HelicopterData& data = h->helicopterData;
    switch (state) {
        case State::LIFTOFF:
            if (LiftOff()) state = State::IDLE;
            break;
        case State::IDLE:
            if (targetData.distance <= data.idleToAimRange) state = State::AIM;
            break;
        case State::AIM:
            if (AimAI(data.barrel.Get()) && data.currentRof <= 0) state = State::FIRE;
            // Tested last, so a target beyond range cancels a FIRE chosen just above.
            if (targetData.distance > data.idleToAimRange) state = State::IDLE;
            break;
        case State::FIRE:
            Fire();
            data.currentRof = data.rof;
            // Each pass spends one paired shot. The volley count in fired rises only when cooldown
            // runs out, and once it reaches 2 the helicopter moves on instead of cooling down in
            // place.
            if (--cooldown > 0) {
                state = State::AIM;
            } else if (++fired >= kMovesAfterVolleys) {
                StartMoving();
                state = State::MOVING;
            } else {
                state = State::COOLDOWN;
            }
            break;
        case State::COOLDOWN:
            if (CoolDown(kCooldown)) state = State::IDLE;
            break;
        case State::MOVING:
            if (MoveOn(kCooldown, data.barrel.Get())) state = State::IDLE;
            break;
        case State::INACTIVE: break;
    }
}

void HelicopterAIController::Fire() {
    Helicopter* h = helicopter.Get();
    HelicopterData& data = h->helicopterData;
    eng::GameObject* target = targetData.gameObject.Get();
    if (eng::GameObject* barrel = data.barrel.Get()) barrel->transform().LookAt(targetData.position);
    for (eng::GameObject* flash : {data.muzzleFlash1.Get(), data.muzzleFlash2.Get()})
        if (flash) h->Fire(*flash, target);
}

}  // namespace brakk

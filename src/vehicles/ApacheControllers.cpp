/*
 * Decides when the gunship aims and fires, for a player and for the AI. The user controller reads
 * input each frame, turns the gun to the aim point and runs one timer per weapon. The AI
 * controller is a state machine that alternates aiming and single shots, cools down after a gun
 * volley, and after enough volleys fires two pairs of rockets and moves on. Both turn the gun
 * before firing, because rounds and rockets alike take their direction from it.
 */
#include "vehicles/ApacheControllers.h"

#include "core/data/Data.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "vehicles/Apache.h"

namespace brakk {

BRAKK_COMPONENT(ApacheUserController, RotorcraftUserController);
BRAKK_COMPONENT(ApacheAIController, RotorcraftAIController);

namespace {

constexpr int kGunVolleysBeforeRockets = 2;
const eng::Vec3 kGunAimRaise{0, 0.5f, 0};
const eng::Vec3 kRocketAimDrop{0, -1, 0};

}  // namespace

void ApacheUserController::Initialize() {
    RotorcraftUserController::Initialize();
    apache = GetComponent<Apache>();
}

void ApacheUserController::Update() {
    Apache* a = apache.Get();
    if (Data::state().pause || !a) return;
    deltaTime = eng::Time::deltaTime();
    UserInput();
    // Ends the frame before aiming and firing; the fire timers stand still meanwhile.
    if (use) return;
    // The button is ignored while down is set, but the joystick trigger counts regardless.
    secondaryFire = (eng::Input::GetButton("Fire2") && !down) || eng::Input::GetAxis("Fire2 Joystick Trigger") > 0;
    Aim();
    ApacheData& data = a->apacheData;
    if (primaryFire) {
        // Releasing fire puts the timer at 0, so the next press shoots in its first frame. With
        // rof 0.1 and frames of 0.04 the timer then goes 0.06, 0.02, -0.02, and the third frame
        // after the shot fires again.
        data.currentRof -= deltaTime;
        if (data.currentRof < 0) {
            data.currentRof = data.rof;
            a->Fire1();
        }
    } else {
        data.currentRof = 0;
    }
    if (secondaryFire) {
        data.currentRof2 -= deltaTime;
        if (data.currentRof2 < 0) {
            ++currentLauncher;
            data.currentRof2 = data.rof2;
            // The counter only grows here and the remainder picks the pod: with four launchers, 5
            // gives index 1.
            if (eng::GameObject* pod = data.launchers[currentLauncher % data.launchers.size()].Get()) a->Fire2(*pod);
        }
    } else {
        data.currentRof2 = 0;
    }
}

// Uses apache without a check, so it must be called only after Update has found it alive.
void ApacheUserController::Aim() {
    if (eng::GameObject* gun = apache->apacheData.gun.Get()) gun->transform().LookAt(AimPoint());
}

void ApacheAIController::Initialize() {
    RotorcraftAIController::Initialize();
    apache = GetComponent<Apache>();
    cooldownTimer = kCooldown;
}

void ApacheAIController::Update() {
    Apache* a = apache.Get();
    if (!a || !BeginFrame()) return;
    ApacheData& data = a->apacheData;
    // Counts down whatever the state, so the wait between rocket salvos also passes while the
    // craft idles or cools down.
    currentRof2 -= deltaTime;
    eng::GameObject* gun = data.gun.Get();
    bool bob = true;
    switch (state) {
        case State::LIFTOFF:
            bob = false;
            if (LiftOff()) state = State::IDLE;
            break;
        case State::IDLE:
            if (targetData.distance <= data.idleToAimRange) state = State::AIM;
            break;
        case State::AIM:
            if (AimAI(gun)) {
                // While fired is 0 or 1 only the gun can be chosen, and from 2 on only the
                // rockets; the two tests cannot both hold.
                if (fired >= kGunVolleysBeforeRockets && currentRof2 < 0) state = State::FIRE2;
                if (fired < kGunVolleysBeforeRockets && data.currentRof < 0) state = State::FIRE;
            }
            // Tested last, so a target that has left the range cancels a shot chosen just above.
            if (targetData.distance > data.idleToAimRange) state = State::IDLE;
            break;
        case State::FIRE:
            if (gun) gun->transform().LookAt(targetData.position + kGunAimRaise);
            a->Fire1();
            data.currentRof = data.rof;
            // One round is fired per visit, with a return to AIM in between. Starting from a
            // cooldown of 3, the count goes 2, 1, 0 and the third round closes the volley.
            if (--cooldown > 0) {
                state = State::AIM;
            } else {
                ++fired;
                state = State::COOLDOWN;
                bob = false;
            }
            break;
        case State::FIRE2: {
            if (gun) gun->transform().LookAt(targetData.position + kRocketAimDrop);
            currentRof2 = data.rof2;
            // The sign flips with each salvo. At 1, pods 1 and 2 fire and the craft goes back to
            // AIM, where fired still selects rockets once rof2 has passed. The next flip gives -1,
            // so pods 3 and 4 fire and the craft moves off.
            currentLauncher = -currentLauncher;
            bool inner = currentLauncher == 1;
            for (const auto& pod : inner ? std::array{data.muzzleFlash1, data.muzzleFlash2}
                                         : std::array{data.muzzleFlash3, data.muzzleFlash4})
                if (eng::GameObject* p = pod.Get()) a->Fire2(*p);
            if (inner) {
                state = State::AIM;
            } else {
                ++fired;
                StartMoving();
                state = State::MOVING;
                bob = false;
            }
            break;
        }
        case State::COOLDOWN:
            if (CoolDown(kCooldown)) state = State::IDLE;
            break;
        case State::MOVING:
            if (MoveOn(kCooldown, gun)) state = State::IDLE;
            break;
        case State::INACTIVE: bob = false; break;
    }
    // Skipped during lift-off, when inactive, and in the frame that switches to COOLDOWN or
    // MOVING.
    if (bob) Bob();
}

}  // namespace brakk

/*
 * Steers the same craft in two different ways. The player's side stores input and a heading, which
 * the craft's physics step turns into force and rotation; the computer's side writes positions
 * directly and turns only the model. For the computer, BeginFrame() must succeed before the other
 * steps run, as they use the craft, target and deltaTime unchecked. LiftOff() then sets the hover
 * height and way points that Bob() and the moves rely on, and StartMoving() has to precede each
 * move.
 */
#include "vehicles/RotorcraftControllers.h"

#include <algorithm>

#include "camera/CameraManager.h"
#include "characters/ProjectileManager.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/Notices.h"
#include "enemies/TargetManager.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "vehicles/Rotorcraft.h"
#include "vehicles/VehicleNotices.h"

namespace brakk {

BRAKK_COMPONENT(RotorcraftUserController, VehicleInputController);
BRAKK_COMPONENT(RotorcraftAIController, VehicleInputController);

namespace {

constexpr float kAimReach = 1000;
constexpr float kAimBeyondCraft = 3;
constexpr float kComputerDrag = 2;
constexpr float kSpinUpStep = 6;  // rotor degrees a second gained per frame on the ground
constexpr float kLiftOffHeight = 25;
constexpr float kClimbRate = 0.25f;  // of the lift-off height a second
constexpr float kCrossArm = 25;
constexpr float kLegRate = 0.5f;  // legs a second
constexpr float kArrived = 1;
constexpr float kAttackPitch = 15;  // degrees nose down while it faces the target
constexpr float kBobRate = 1, kBobFlip = 1;  // a swing each way a second

}  // namespace

Rotorcraft* RotorcraftUserController::craft() const { return rotorcraft_.Get(); }

// The body's own drag is zero because RotorFlight already applies drag per axis. Rotation is
// frozen so that collisions can't turn the craft; FixedUpdate() sets the yaw from heading instead.
void RotorcraftUserController::Initialize() {
    rotorcraft_ = GetComponent<Rotorcraft>();
    Rotorcraft* c = rotorcraft_.Get();
    if (!c) return;
    heading = c->transform().eulerAngles().y;
    c->transform().SetEulerAngles({0, heading, 0});
    if (eng::Rigidbody* body = c->rotorData().rigidBody.Get()) {
        body->useGravity = false;
        body->drag = 0;
        body->constraints = eng::RigidbodyConstraints::FreezeRotation;
        body->SetAngularVelocity(eng::Vec3::Zero());
    }
    c->SetRotor(true);
    continuesX = !GameData::state().mobile;
    attachedFrame_ = eng::Time::frameCount();
    if (GameData::state().mobile) Notices<JoystickSetChanged>::Send({"Helicopter"});
}

void RotorcraftUserController::Destroy() {
    if (GameData::state().mobile) Notices<JoystickSetChanged>::Send({"Normal"});
    VehicleInputController::Destroy();
}

void RotorcraftUserController::FixedUpdate() {
    Rotorcraft* c = rotorcraft_.Get();
    if (!c || !enabled()) return;
    if (eng::Rigidbody* body = c->rotorData().rigidBody.Get()) body->MoveRotation(eng::Quat::Euler(0, heading, 0));
}

// Needs the craft found by Initialize(), since Leave() uses it unchecked. The swing works on a
// copy of the settings, so storedY has to be copied back for the next frame. Leaving comes last,
// after all input is stored.
void RotorcraftUserController::UserInput() {
    horAxis = eng::Input::GetAxis("Horizontal");
    verAxis = eng::Input::GetAxis("Vertical");
    up = eng::Input::GetButton("Jump");
    down = eng::Input::GetButton("Crouch");
    primaryFire = eng::Input::GetButton("Fire1") || eng::Input::GetAxis("Fire1 Joystick Trigger") > 0;
    use = eng::Input::GetButtonDown("Use") && eng::Time::frameCount() != attachedFrame_;
    aiming::Swing swing{continuesX, storedY, maxAngle, lerpFactor};
    heading = aiming::SwungHeading(heading, aiming::LookAxisX(), swing);
    storedY = swing.storedY;
    if (use) Leave();
}

// The ray starts past the craft so that it can't hit the player's own hull: with the camera 12
// away it begins 15 along the view. With no hit the point lies 1000 further on; with no camera it
// is 1000 ahead of the craft, and with no craft it is zero.
eng::Vec3 RotorcraftUserController::AimPoint() {
    Rotorcraft* c = rotorcraft_.Get();
    eng::GameObject* camera = CameraManager::state().activeCamera.Get();
    if (!c || !camera) return c ? c->transform().position() + c->transform().forward() * kAimReach : eng::Vec3::Zero();
    eng::Vec3 forward = camera->transform().forward();
    eng::Vec3 from = camera->transform().position();
    from += forward * ((c->transform().position() - from).Length() + kAimBeyondCraft);
    if (eng::Physics::Raycast(from, forward, rayCastHit, kAimReach, ProjectileManager::projectileLayerMask()))
        return rayCastHit.point;
    return from + forward * kAimReach;
}

// Undoes the frozen rotation and missing gravity from Initialize() before getting out, so an empty
// craft falls and tumbles like any other body.
void RotorcraftUserController::Leave() {
    Rotorcraft* c = rotorcraft_.Get();
    if (eng::Rigidbody* body = c->rotorData().rigidBody.Get()) {
        body->constraints = eng::RigidbodyConstraints::None;
        body->useGravity = true;
    }
    c->SetRotor(false);
    c->ExitVehicle();
}

Rotorcraft* RotorcraftAIController::craft() const { return rotorcraft_.Get(); }

// Position is written directly, so the drag here only damps speed and spin picked up from outside.
void RotorcraftAIController::Initialize() {
    rotorcraft_ = GetComponent<Rotorcraft>();
    Rotorcraft* c = rotorcraft_.Get();
    if (!c) return;
    RotorcraftData& data = c->rotorData();
    if (eng::Rigidbody* body = data.rigidBody.Get()) {
        body->drag = kComputerDrag;
        body->angularDrag = kComputerDrag;
        body->constraints = eng::RigidbodyConstraints::FreezeRotation;
        body->useGravity = false;
    }
    if (eng::AudioSource* sound = data.rotorSound.Get()) sound->SetEnabled(true);
}

// The gun's timer runs down only in frames that have a target and are not paused.
bool RotorcraftAIController::BeginFrame() {
    Rotorcraft* c = rotorcraft_.Get();
    if (Data::state().pause || !c) return false;
    targetData = TargetManager::GetTargetData(c->gameObject());
    if (!targetData.target) return false;
    deltaTime = eng::Time::deltaTime();
    c->rotorData().currentRof -= deltaTime;
    return true;
}

// From rest the rotor needs 1200 / 6 = 200 frames, during which the hover height is kept 25 above
// the ground position. The climb then gains 6.25 a second, about four seconds in all. The way
// points are laid out on reaching the top, so they share that height; a further call up there lays
// them out again.
bool RotorcraftAIController::LiftOff() {
    Rotorcraft* c = rotorcraft_.Get();
    RotorcraftData& data = c->rotorData();
    eng::Transform& t = c->transform();
    if (data.rotorSpeed < Rotorcraft::kFlyingRotorSpeed) {
        data.rotorSpeed = std::min(data.rotorSpeed + kSpinUpStep, Rotorcraft::kFlyingRotorSpeed);
        data.baseHeight = t.position().y + kLiftOffHeight;
        return false;
    }
    eng::Vec3 p = t.position();
    if (p.y < data.baseHeight) {
        p.y = std::min(p.y + kLiftOffHeight * eng::math::Clamp01(deltaTime * kClimbRate), data.baseHeight);
        t.SetPosition(p);
        if (p.y < data.baseHeight) return false;
    }
    SetPositions();
    return true;
}

void RotorcraftAIController::SetPositions() {
    eng::Vec3 p = craft()->transform().position();
    movingPositions = {p, p + eng::Vec3{kCrossArm, 0, 0}, p + eng::Vec3{0, 0, kCrossArm}, p + eng::Vec3{-kCrossArm, 0, 0},
                       p + eng::Vec3{0, 0, -kCrossArm}};
}

// The index runs 1, 2, 3, 4, 0 and round again. The ray begins one unit along the way, clear of
// the craft's centre. When the craft is already at the point, the way counts as clear and the
// division by a zero length is avoided.
void RotorcraftAIController::CalculateNewPosition() {
    Rotorcraft* c = craft();
    currentPosition = (currentPosition + 1) % static_cast<int>(movingPositions.size());
    eng::Vec3 from = c->transform().position();
    eng::Vec3 way = movingPositions[currentPosition] - from;
    float length = way.Length();
    clearPath = true;
    if (length < 1e-4f) return;
    eng::Vec3 d = way / length;
    eng::RaycastHit hit;
    clearPath = !aiming::RaycastPast(c->transform(), from + d, d, length, ProjectileManager::projectileLayerMask(), hit);
}

// Clearing clearPath is what makes MoveToNextPosition() choose a new point; left true after an
// arrival, it would keep the old goal. startPosition is the fixed end of the interpolation.
void RotorcraftAIController::StartMoving() {
    clearPath = false;
    startPosition = craft()->transform().position();
    movementTimer = 0;
}

// cooldown counts shots while cooldownTimer counts seconds; both are refilled here, the timer for
// the pause after next volley.
bool RotorcraftAIController::CoolDown(float pause) {
    cooldownTimer -= deltaTime;
    if (cooldownTimer > 0) return false;
    cooldown = kVolley;
    cooldownTimer = pause;
    return true;
}

bool RotorcraftAIController::MoveOn(float pause, eng::GameObject* gun) {
    if (MoveToNextPosition()) {
        cooldownTimer = pause;
        return true;
    }
    if (clearPath) AimAI(gun);
    return false;
}

// While the way is blocked, each frame tries the following point and the craft stays put. A leg
// takes up to two seconds whatever its length: on one of 25 the craft is within 1 of the goal at a
// share of 0.96, after about 1.92 seconds, and stops there.
bool RotorcraftAIController::MoveToNextPosition() {
    if (!clearPath) {
        CalculateNewPosition();
        if (!clearPath) return false;
    }
    movementTimer += deltaTime * kLegRate;
    eng::Vec3 goal = movingPositions[currentPosition];
    eng::Transform& t = craft()->transform();
    t.SetPosition(eng::Vec3::Lerp(startPosition, goal, eng::math::Clamp01(movementTimer)));
    if ((t.position() - goal).Length() >= kArrived) return false;
    movementTimer = 0;
    fired = 0;
    cooldown = kVolley;
    return true;
}

// The model gets a fixed 15 degrees of pitch plus the yaw to the target; the gun handles the
// height difference. A target straight above or below has no yaw, so the present one is kept. Only
// the model's error decides the result, not the gun's.
bool RotorcraftAIController::AimAI(eng::GameObject* gun) {
    RotorcraftData& data = craft()->rotorData();
    eng::GameObject* model = data.body.Get();
    if (!model) return false;
    eng::Transform& body = model->transform();
    float step = data.aimSpeed * deltaTime;
    eng::Vec3 flat = targetData.position - body.position();
    flat.y = 0;
    float yaw = flat.SqrLength() > 0 ? eng::Quat::LookRotation(flat.Normalized()).EulerAngles().y : body.eulerAngles().y;
    eng::Quat wanted = eng::Quat::Euler(kAttackPitch, yaw, 0);
    body.SetRotation(eng::Quat::Slerp(body.rotation(), wanted, step));
    if (gun) aiming::PitchGuns(gun->transform(), body, targetData.position, step);
    return aiming::AimError(wanted, body) < data.aimToFireAngle;
}

// The height is blended from where the craft is now, not from a stored start, so it closes in
// quickly and then rests. At a hover height of 45 it swings between 44.75 and 45.25, changing
// sides each second.
void RotorcraftAIController::Bob() {
    RotorcraftData& data = craft()->rotorData();
    eng::Transform& t = craft()->transform();
    upAndDownTimer += deltaTime * kBobRate;
    eng::Vec3 p = t.position();
    p.y = eng::math::Lerp(p.y, data.baseHeight + upAndDownMovement, upAndDownTimer);
    t.SetPosition(p);
    if (upAndDownTimer >= kBobFlip) {
        upAndDownTimer = 0;
        upAndDownMovement = -upAndDownMovement;
    }
}

}  // namespace brakk

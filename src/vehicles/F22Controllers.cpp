/*
 * Drives the jet in two ways: a player's input becomes turns and forces on its rigid body, while
 * the computer makes that body kinematic and moves the transform itself. For the player, Update
 * reads the input, gathers turns into pendingTurn_ and fires; FixedUpdate then spends that turn
 * and pushes the velocity toward TargetSpeed. For the computer, Update refreshes targetData, moves
 * the jet and its marker, tests for a crash and then runs the state, which goes from LIFTOFF to
 * PATROL and then back and forth with FIRE. The sight and range checks rely on the groundPosition
 * set earlier in that same Update.
 */
#include "vehicles/F22Controllers.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "camera/CameraManager.h"
#include "characters/ProjectileManager.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/Notices.h"
#include "core/data/Scripts.h"
#include "enemies/TargetManager.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "vehicles/F22.h"
#include "vehicles/TurretAiming.h"
#include "vehicles/VehicleNotices.h"

namespace brakk {

BRAKK_COMPONENT(F22UserController, VehicleInputController);
BRAKK_COMPONENT(F22AIController, VehicleInputController);

namespace {

constexpr float kReach = 1000;
constexpr float kFrame = 1.0f / 60;  // the turn steps are degrees per frame at this rate
constexpr float kTurnDecay = 0.25f;   // of the last step left each frame once the stick is let go
// Held for a second, these give 60 degrees of pitch and 90 of roll.
constexpr float kPitchStep = 1, kRollStep = 1.5f;
constexpr float kSpeedChange = 35;
constexpr float kThrustGain = 2, kDriftGain = 5;
constexpr float kLeftDrag = 0.5f;
constexpr float kWheelsReach = 2.5f;  // from a metre above the root: on the ground within it
constexpr eng::LayerMask kGround = 0x2001;  // the ground and buildings
const eng::Vec3 kMissileLift{0, 0.05f, 0};
const eng::Vec3 kBombBay{0, -1, 0};

constexpr float kLiftOffReach = 300;
constexpr float kLevelled = 1;
constexpr float kCruiseLow = 110;  // over the tallest towers in the middle of town
constexpr int kCruiseSpread = 40;
constexpr float kMarkerSpeed = 70, kMarkerTurnRadius = 1.5f;
constexpr float kNoseReach = 7.75f, kNoseHeight = 0.85f;
constexpr float kSight = 15;  // degrees either side of the nose
constexpr float kMarkerClose = 30, kMarkerBank = 30;
// Serves twice: bombs fall within this distance of the recorded target, and a circling jet
// reverses only inside it.
constexpr float kOverTarget = 40;
constexpr float kRunOn = 150;
constexpr int kBombsPerRun = 4;
constexpr float kReverseEvery = 3;
constexpr float kCircleBank = 30;

float Flat(const eng::Vec3& a, const eng::Vec3& b) { return eng::Vec3{a.x - b.x, 0, a.z - b.z}.Length(); }

void Enable(const eng::Ref<eng::AudioSource>& sound, bool on) {
    if (eng::AudioSource* s = sound.Get()) s->SetEnabled(on);
}

}  // namespace

// Keeps the heading but clears pitch and roll. Gravity and drag are off so that FixedUpdate's
// forces settle on the wanted speed, and rotation is frozen so that knocks do not spin the jet.
void F22UserController::Initialize() {
    f22 = GetComponent<F22>();
    F22* j = f22.Get();
    if (!j) return;
    F22Data& data = j->f22Data;
    j->transform().SetEulerAngles({0, j->transform().eulerAngles().y, 0});
    if (eng::Rigidbody* body = data.rigidBody.Get()) {
        body->isKinematic = false;
        body->useGravity = false;
        body->drag = 0;
        body->angularDrag = 0;
        body->constraints = eng::RigidbodyConstraints::FreezeRotation;
        body->SetAngularVelocity(eng::Vec3::Zero());
    }
    if (eng::Collider* c = data.collider.Get()) c->isTrigger = false;
    j->ActivateRearThrust();
    Enable(data.flyingSound, true);
    if (GameData::state().mobile) Notices<JoystickSetChanged>::Send({"Plane"});
    // UserInput ignores a "Use" press in this frame; otherwise the press that boarded the jet
    // could also leave it.
    attachedFrame_ = eng::Time::frameCount();
}

void F22UserController::Update() {
    F22* j = f22.Get();
    if (Data::state().pause || !j) return;
    F22Data& data = j->f22Data;
    deltaTime = eng::Time::deltaTime();
    data.currentRof -= deltaTime;
    currentRof2 -= deltaTime;
    if (eng::AudioSource* s = data.flyingSound.Get()) s->pitch = multiply;
    UserInput();
    // UserInput has already called Leave when use is set, so nothing is fired after that.
    if (use) return;
    if (primaryFire) {
        if (data.currentRof < 0) {
            // Restarted before the launch point is looked up, so a missing one still costs the
            // full wait.
            data.currentRof = data.rof;
            if (eng::GameObject* point = GetCurrentLauncher()) Fire1(*point);
        }
    } else {
        // With the trigger up the counter rests at zero, so the next press fires in its first
        // frame, once deltaTime has taken it below zero. The full wait applies between the shots
        // of one held burst.
        data.currentRof = 0;
    }
    if (secondaryFire) {
        if (currentRof2 < 0) {
            currentRof2 = rof2;
            Fire2();
        }
    } else {
        currentRof2 = 0;
    }
}

void F22UserController::UserInput() {
    horAxis = eng::Input::GetAxis("Horizontal");
    verAxis = eng::Input::GetAxis("Vertical");
    // Held as buttons: the smoothed axes linger after the keys are let go, the turn should not.
    horAxisAsBool = eng::Input::GetButton("Horizontal");
    verAxisAsBool = eng::Input::GetButton("Vertical");
    primaryFire = eng::Input::GetButton("Fire1") || eng::Input::GetAxis("Fire1 Joystick Trigger") > 0;
    secondaryFire = eng::Input::GetButton("Fire2") || eng::Input::GetAxis("Fire2 Joystick Trigger") > 0;
    boost = eng::Input::GetButton("Jump");
    brake = eng::Input::GetButton("Crouch");
    use = eng::Input::GetButtonDown("Use") && eng::Time::frameCount() != attachedFrame_;
    // Steps are per frame at 60 frames a second; other rates take the same turn a second.
    float frames = deltaTime / kFrame;
    // At 30 frames a second, frames is 2 and decay is 0.25 * 0.25 = 0.0625, the same fade as two
    // frames at 60.
    float decay = std::pow(kTurnDecay, frames);
    rotX *= decay;
    rotY *= decay;
    // A held control overwrites the decayed step with a full one, so the sign of the axis counts
    // and not how far it is pushed.
    if (verAxisAsBool) rotY = verAxis < 0 ? -kPitchStep : kPitchStep;
    if (horAxisAsBool) rotX = horAxis < 0 ? kRollStep : -kRollStep;
    // On the runway the stick pushed forward would drive the nose into it: it rolls on level.
    if (rotY > 0 && OnTheGround() && f22->transform().forward().y <= 0) rotY = 0;
    // Multiplying on the right turns the jet about its own axes. The turns are gathered because
    // several frames, or none, may fall between two physics steps.
    pendingTurn_ = pendingTurn_ * eng::Quat::AngleAxis(rotY * frames, eng::Vec3::Right()) *
                   eng::Quat::AngleAxis(rotX * frames, eng::Vec3::Forward());
    if (use) Leave();
}

// Works on the velocity in the jet's own axes. The forces scale with mass, so the response is the
// same for a light or a heavy jet. From a standstill at cruise 65 the forward acceleration is 65 *
// 2 = 130 and fades as the gap closes; a sideways drift of 10 is met by 50 the other way.
void F22UserController::FixedUpdate() {
    F22* j = f22.Get();
    eng::Rigidbody* body = j ? j->f22Data.rigidBody.Get() : nullptr;
    if (!body || body->isKinematic) return;
    body->MoveRotation(j->transform().rotation() * pendingTurn_);
    // Cleared once applied, or the same turn would be added again at the next step.
    pendingTurn_ = eng::Quat::Identity();
    eng::Vec3 v = j->transform().InverseTransformDirection(body->velocity());
    float m = body->mass;
    body->AddRelativeForce({-v.x * m * kDriftGain, -v.y * m * kDriftGain, (TargetSpeed() - v.z) * m * kThrustGain});
}

// Starting a metre up and reaching 2.5 down, the ray finds ground up to 1.5 below the root.
bool F22UserController::OnTheGround() const {
    return eng::Physics::Raycast(f22->transform().position() + eng::Vec3::Up(), eng::Vec3::Down(), kWheelsReach, kGround);
}

// With the default maxSpeed this gives 100 boosted, 30 braked and 65 otherwise; boost wins when
// both buttons are held.
float F22UserController::TargetSpeed() const {
    if (boost) return maxSpeed + kSpeedChange;
    if (brake) return maxSpeed - kSpeedChange;
    return maxSpeed;
}

// Undoes the flight setup, so the abandoned jet falls under gravity, free to tumble and slowed by
// some drag. ExitVehicle comes last, once the body, sound and plumes are in that state.
void F22UserController::Leave() {
    F22* j = f22.Get();
    F22Data& data = j->f22Data;
    if (eng::Rigidbody* body = data.rigidBody.Get()) {
        body->drag = kLeftDrag;
        body->angularDrag = kLeftDrag;
        body->constraints = eng::RigidbodyConstraints::None;
        body->useGravity = true;
    }
    Enable(data.flyingSound, false);
    j->DeactivateRearThrust();
    j->ExitVehicle();
}

eng::GameObject* F22UserController::GetCurrentLauncher() {
    F22Data& data = f22->f22Data;
    const eng::Ref<eng::GameObject>* points[] = {&data.muzzleFlash1, &data.muzzleFlash2, &data.muzzleFlash3,
                                                 &data.muzzleFlash4};
    eng::GameObject* point = currentLauncher >= 1 && currentLauncher <= 4 ? points[currentLauncher - 1]->Get() : nullptr;
    // 1, 2 and 3 step up, and 4 % 4 + 1 wraps to 1. It advances even when point is null, so a
    // missing launch point does not hold up the others.
    currentLauncher = currentLauncher % 4 + 1;
    return point;
}

// The missile starts at the launch point but heads where the camera looks, raised slightly by
// kMissileLift. Without an active camera it follows the nose and gets no target.
void F22UserController::Fire1(eng::GameObject& launchPoint) {
    F22* j = f22.Get();
    F22Data& data = j->f22Data;
    eng::GameObject* rack = data.barrel.Get();
    if (AudioManager* audio = Scripts::state().audioManager) audio->PlaySFX3D(data.sound, rack, "FireGun");
    eng::GameObject* camera = CameraManager::state().activeCamera.Get();
    eng::Vec3 forward = (camera ? camera->transform() : j->transform()).forward();
    ProjectileManager::AddProjectile(data.projectile, launchPoint.transform().position(), forward + kMissileLift, HitData{},
                                     GetMissileTarget(), &j->gameObject());
}

// The bomb is released one unit below the model in world space, so the offset stays downward when
// the jet banks, and is sent along the nose.
void F22UserController::Fire2() {
    F22* j = f22.Get();
    F22Data& data = j->f22Data;
    eng::GameObject* body = data.turret.Get();
    if (!body) return;
    if (AudioManager* audio = Scripts::state().audioManager) audio->PlaySFX3D(data.sound2, data.barrel.Get(), "FireGun");
    ProjectileManager::AddProjectile(data.projectile2, body->transform().position() + kBombBay, body->transform().forward(),
                                     HitData{}, GetBombTarget(), &j->gameObject());
}

// Null when there is no camera or nothing lies within kReach along its view; Fire1 then launches
// without a target.
eng::GameObject* F22UserController::GetMissileTarget() const {
    eng::GameObject* camera = CameraManager::state().activeCamera.Get();
    if (!camera || !f22) return nullptr;
    eng::RaycastHit hit;
    if (!aiming::RaycastPast(f22->transform(), camera->transform().position(), camera->transform().forward(), kReach,
                             ProjectileManager::projectileLayerMask(), hit))
        return nullptr;
    return hit.gameObject();
}

// Looks straight down in the world, whatever the jet's bank or pitch.
eng::GameObject* F22UserController::GetBombTarget() const {
    if (!f22) return nullptr;
    eng::RaycastHit hit;
    if (!aiming::RaycastPast(f22->transform(), f22->transform().position(), eng::Vec3::Down(), kReach,
                             ProjectileManager::projectileLayerMask(), hit))
        return nullptr;
    return hit.gameObject();
}

// Puts back the joystick set that Initialize swapped for "Plane".
void F22UserController::Destroy() {
    if (GameData::state().mobile) Notices<JoystickSetChanged>::Send({"Normal"});
    VehicleInputController::Destroy();
}

// Forces do not move a kinematic body, so Update can set the transform directly. In the one
// mission singled out here the collider becomes a trigger, which overlaps things instead of
// hitting them, and Update skips the crash test to match.
void F22AIController::Initialize() {
    f22 = GetComponent<F22>();
    F22* j = f22.Get();
    if (!j) return;
    F22Data& data = j->f22Data;
    if (eng::Rigidbody* body = data.rigidBody.Get()) {
        body->isKinematic = true;
        body->useGravity = false;
        body->drag = 0;
        body->angularDrag = 0;
    }
    layerMask = kGround;
    j->ActivateRearThrust();
    Enable(data.flyingSound, true);
    if (GameData::state().mission == kMissionFlyingThroughEverything)
        if (eng::Collider* c = data.collider.Get()) c->isTrigger = true;
}

void F22AIController::SetOut() {
    setOut_ = true;
    F22Data& data = f22->f22Data;
    eng::Transform& t = f22->transform();
    // Uses baseHeight as the climb from the settings, before the next line replaces it with the
    // cruise height. A level jet with a climb of 200 gets a point 300 ahead and 200 up, so it
    // rises at about 34 degrees.
    data.liftOffTarget = t.position() + t.forward() * kLiftOffReach + eng::Vec3{0, data.baseHeight, 0};
    // From here on baseHeight is an absolute height between 110 and 150, drawn once for each jet.
    data.baseHeight = kCruiseLow + static_cast<float>(eng::Random::RangeInclusive(0, kCruiseSpread));
    eng::GameObject* marker = eng::GameObject::Create("F22PatrolObject");
    marker->transform().SetPosition({data.liftOffTarget.x, data.baseHeight, data.liftOffTarget.z});
    data.patrolObject = marker;
}

void F22AIController::Update() {
    F22* j = f22.Get();
    if (Data::state().pause || !j) return;
    if (!setOut_) SetOut();
    targetData = TargetManager::GetTargetData(j->gameObject());
    // Without a target the jet holds still, because this return comes before the movement.
    if (!targetData.target) return;
    deltaTime = eng::Time::deltaTime();
    F22Data& data = j->f22Data;
    eng::Transform& t = j->transform();
    t.SetPosition(t.position() + t.forward() * (thrustSpeed * deltaTime));
    groundPosition = {t.position().x, targetData.position.y, t.position().z};
    if (eng::GameObject* marker = data.patrolObject.Get()) {
        eng::Transform& m = marker->transform();
        // The marker moves backward along its own forward axis while turning 70 / 1.5, about 47
        // degrees, a second. That makes a circle roughly 86 units in radius, closed in just under
        // 8 seconds.
        m.SetPosition(m.position() + m.forward() * (-kMarkerSpeed * deltaTime));
        m.SetEulerAngles(m.eulerAngles() + eng::Vec3{0, -kMarkerSpeed * deltaTime / kMarkerTurnRadius, 0});
    }
    // A crash ends the frame here, so no state code steers or fires after Kill.
    if (GameData::state().mission != kMissionFlyingThroughEverything && Crashed()) return;
    switch (state) {
        case State::LIFTOFF:
            if (std::abs(t.position().y - data.baseHeight) > kLevelled) {
                t.LookAt(data.liftOffTarget);
            } else {
                data.liftOffTarget = t.position();
                eng::Vec3 level = t.forward();
                level.y = 0;
                // A nose pointing straight up or down has no level heading to keep, so the turn is
                // skipped then.
                if (level.SqrLength() > 0) t.LookAt(t.position() + level.Normalized());
                state = State::PATROL;
            }
            break;
        case State::PATROL:
            if (targetInRange)
                PatrolInRange();
            else
                Patrol();
            break;
        case State::FIRE: {
            // Measured from where the run began: a target 200 away gives a run of 200 + 150 = 350.
            bool runOver = (t.position() - attackPosition).Length() > returnToPatrolDistance;
            if (fired < kBombsPerRun) {
                // Counts down only during a run with bombs left, so whatever wait remains carries
                // over to the next run.
                data.currentRof -= deltaTime;
                // Measured to the spot recorded by Attack, not to where the target has moved
                // since.
                if (data.currentRof <= 0 && (groundPosition - targetPosition).Length() < kOverTarget) {
                    data.currentRof = data.rof;
                    ++fired;
                    Fire(targetData.gameObject.Get());
                }
            }
            // Past the far end of the run it patrols again, whatever it dropped.
            if (runOver) {
                state = State::PATROL;
                fired = 0;
                targetInRange = false;
            }
            break;
        }
        case State::INACTIVE: break;
    }
}

// Casts from the nose, not the root. At 50 units a second and 60 frames the step is 0.83, so the
// minimum of 1 applies; at 20 frames the ray reaches 2.5.
bool F22AIController::Crashed() {
    F22* j = f22.Get();
    eng::Transform& t = j->transform();
    eng::Vec3 nose = t.position() + t.forward() * kNoseReach + t.up() * kNoseHeight;
    // The ray reaches as far as the jet flies in a frame, so nothing thin slips between two frames.
    float reach = std::max(1.0f, thrustSpeed * deltaTime);
    if (!eng::Physics::Raycast(nose, t.forward(), rayCastHit, reach, layerMask)) return false;
    F22Data& data = j->f22Data;
    if (eng::Rigidbody* body = data.rigidBody.Get()) body->useGravity = true;
    j->DeactivateRearThrust();
    j->Kill(ProjectileData{}, HitData{});
    return true;
}

// Chases the marker while it lies within 15 degrees of the nose, and otherwise circles until it
// does. Then it checks the range: a target inside it sets targetInRange, which makes Update call
// PatrolInRange from the next frame until a run has ended.
void F22AIController::Patrol() {
    F22* j = f22.Get();
    eng::Transform& t = j->transform();
    const F22Data& data = j->f22Data;
    float range = data.idleToAimRange;
    if (eng::GameObject* marker = data.patrolObject.Get()) {
        eng::Vec3 toMarker = marker->transform().position() - t.position();
        if (eng::Vec3::Angle(toMarker, t.forward()) < kSight) {
            ResetAngle();
            t.LookAt(marker->transform().position());
            // LookAt has just set the attitude afresh, so this bank does not build up from frame
            // to frame.
            if (toMarker.Length() < kMarkerClose) t.Rotate({0, 0, kMarkerBank});
        } else {
            if (TargetInSight() && Flat(groundPosition, targetData.position) < range) {
                Attack();
                return;
            }
            ResetAngle();
            RotatePlaneInCircle();
        }
    }
    if (Flat(groundPosition, targetData.position) >= range) return;
    targetInRange = true;
    // Picks the shorter way round once, on coming into range; after that only PatrolInRange
    // changes the direction.
    CalculateTargetSideOfForward(t.position(), targetData.position);
    if (TargetInSight()) {
        Attack();
        return;
    }
    PatrolInRange();
}

// Circles until the target comes within 15 degrees of the nose, then attacks. When nearly above
// the target it reverses the circle, at most once every three seconds, so the direction does not
// flip each frame while it stays close.
void F22AIController::PatrolInRange() {
    rotateTimer -= deltaTime;
    if (TargetInSight()) {
        Attack();
        return;
    }
    if (Flat(groundPosition, targetData.position) < kOverTarget && rotateTimer <= 0) {
        rotateTimer = kReverseEvery;
        rotateDirection = -rotateDirection;
    }
    ResetAngle();
    RotatePlaneInCircle();
}

// Records the start, the target's spot and the length of the run, which FIRE then uses unchanged
// even if the target moves.
void F22AIController::Attack() {
    eng::Transform& t = f22->transform();
    returnToPatrolDistance = Flat(groundPosition, targetData.position) + kRunOn;
    ResetAngle();
    // Aims at the target's position but at the jet's own height, which keeps the run level.
    t.LookAt({targetData.position.x, t.position().y, targetData.position.z});
    attackPosition = t.position();
    targetPosition = targetData.position;
    fired = 0;
    state = State::FIRE;
}

// groundPosition shares the target's height, so the direction to the target is level and the
// height between them does not count. Pitch in the nose still widens the angle.
bool F22AIController::TargetInSight() const {
    return eng::Vec3::Angle(targetData.position - groundPosition, f22->transform().forward()) < kSight;
}

// Has to run before RotatePlaneInCircle, whose 30 degree bank would otherwise be added again every
// frame.
void F22AIController::ResetAngle() {
    eng::Transform& t = f22->transform();
    t.SetEulerAngles({0, t.eulerAngles().y, 0});
}

void F22AIController::RotatePlaneInCircle() {
    // About 1 at 60 frames a second, so the jet turns some 60 degrees a second. The upper limit
    // holds a long hitch to 10 degrees: half a second would otherwise give 30.
    float f = eng::math::Clamp(deltaTime / 0.0167f, 0.2f, 10.0f);
    f22->transform().Rotate({0, rotateDirection * f, -kCircleBank * rotateDirection});
}

void F22AIController::CalculateTargetSideOfForward(const eng::Vec3& position, const eng::Vec3& targetPosition) {
    eng::Vec3 f = f22->transform().forward();
    eng::Vec3 to = targetPosition - position;
    // With the nose along +z and the target 10 to the right, this is 1 * 10 - 0 = 10, so the
    // direction is +1. Dead ahead or behind gives 0 and counts as right.
    float side = f.z * to.x - f.x * to.z;  // > 0: the target is to the right
    rotateDirection = side >= 0 ? 1.0f : -1.0f;
}

// SetOut created the marker as an object of its own in the world, so it has to be destroyed
// explicitly.
void F22AIController::Destroy() {
    if (F22* j = f22.Get())
        if (eng::GameObject* marker = j->f22Data.patrolObject.Get()) marker->world().Destroy(marker);
    VehicleInputController::Destroy();
}

// Drops the same kind of bomb as the player's Fire2, but takes its target from the caller instead
// of a ray downward.
void F22AIController::Fire(eng::GameObject* target) {
    F22* j = f22.Get();
    F22Data& data = j->f22Data;
    eng::GameObject* body = data.turret.Get();
    if (!body) return;
    if (AudioManager* audio = Scripts::state().audioManager) audio->PlaySFX3D(data.sound, data.barrel.Get(), "FireGun");
    ProjectileManager::AddProjectile(data.projectile2, body->transform().position() + kBombBay, body->transform().forward(),
                                     HitData{}, target, &j->gameObject());
}

}  // namespace brakk

/*
 * Decides for one soldier whether to walk, stand, close in or fire. Initializing fixes the end of
 * the first walk and a time limit for it; Update then looks the player up afresh and runs a small
 * state machine that writes the walk axis and the fire flag. The ledge test and the state machine
 * share AIData.attackRadius, so what the test finds in one frame changes when a later frame
 * attacks. The owner's spawn position and target must be set before initializing.
 */
#include "enemies/CharacterEnemyInput.h"

#include "core/data/Data.h"
#include "enemies/Enemy.h"
#include "enemies/TargetManager.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "world/ProjectileData.h"

namespace brakk {

BRAKK_COMPONENT(CharacterEnemyInput, CharacterInputController);

namespace {

constexpr float kSourceRay = 10;
constexpr float kLedgeRay = 1.5f;
constexpr float kTurnShare = 0.9f;
const eng::Vec3 kUp{0, 1, 0};

}  // namespace

void CharacterEnemyInput::InitializeSpecific() {
    Enemy* owner = enemy.Get();
    if (!owner) return;
    AIData = CharacterEnemyData{};
    CharacterEnemyRecords.Bind(owner->characterData.AIData, AIData);
    // Taken after the bind, so it replaces whatever the record gave for the source radius.
    AIData.sourceAttackRadius = AIData.attackRadius;
    targetData = TargetManager::GetTargetData(gameObject());

    eng::Vec3 position = transform().position();
    eng::CharacterController* capsule = owner->characterController.Get();
    sourceLocation = capsule && capsule->isGrounded() ? position : CheckSourceLocation(position);
    targetLocation = CheckTargetLocation(owner->targetLocation);
    speed = owner->characterData.speed;
    // Walking time at full speed: 12 units at speed 4 allow 3 seconds. A speed of 0 gives 0, which
    // ends the spawn walk at the first Update.
    targetLocationTimer = speed > 0 ? (targetLocation - position).Length() / speed : 0;
}

eng::Vec3 CharacterEnemyInput::CheckSourceLocation(const eng::Vec3& position) const {
    eng::RaycastHit hit;
    // Starts one unit above the feet and so reaches 9 units below them; without ground there the
    // position itself is used.
    if (eng::Physics::Raycast(position + kUp, -kUp, hit, kSourceRay, kProjectileLayerMask)) return hit.point;
    return position;
}

eng::Vec3 CharacterEnemyInput::CheckTargetLocation(const eng::Vec3& spawnPoint) const {
    eng::Vec3 from = transform().position() + kUp;
    eng::Vec3 to = spawnPoint + kUp;
    float length = (to - from).Length();
    eng::RaycastHit hit;
    // Two equal points give no direction to cast in, so the spawn point is returned as it is.
    if (length > 0 && eng::Physics::Raycast(from, to - from, hit, length, kProjectileLayerMask))
        return transform().position() + transform().forward() * (hit.distance - kArrival);
    return spawnPoint;
}

bool CharacterEnemyInput::CheckFutureVerticalOffset(const eng::Vec3& from) {
    // Put back before the cast, so repeated tests at a ledge do not multiply the radius again: 10
    // becomes 30 and stays 30.
    AIData.attackRadius = AIData.sourceAttackRadius;
    if (eng::Physics::Raycast(from + kUp + transform().forward(), -kUp, kLedgeRay, kProjectileLayerMask)) return true;
    AIData.attackRadius = kLedgeReach * AIData.sourceAttackRadius;
    return false;
}

void CharacterEnemyInput::RotateToPosition(const eng::Vec3& position) {
    eng::Vec3 here = transform().position();
    eng::Vec3 toward = here + (position - here) * kTurnShare;
    // Levelled to the soldier's own height so that it turns about the vertical and does not tilt
    // toward a higher or lower target.
    toward.y = here.y;
    if ((toward - here).SqrLength() < 1e-8f) return;
    transform().LookAt(toward);
}

void CharacterEnemyInput::Update() {
    targetData = TargetManager::GetTargetData(gameObject());
    verticallyInRange = std::abs(targetData.verticalOffset) <= kVerticalReach;
    // Without a player the distance is infinite, so this is false and the soldier ends up idle.
    bool homing = targetData.distance <= AIData.homeRadius;
    switch (state) {
        case States::SPAWN: {
            RotateToPosition(targetLocation);
            targetLocationTimer -= eng::Time::deltaTime();
            bool arrived = (transform().position() - targetLocation).Length() <= kArrival;
            if (arrived || targetLocationTimer <= 0 || !CheckFutureVerticalOffset(sourceLocation)) state = States::IDLE;
            // Comes after the idle test on purpose: a player in range wins over having arrived.
            if (homing) state = States::HOME;
            verAxis = 1;
            break;
        }
        case States::IDLE:
            if (homing) state = States::HOME;
            Walk(false);
            break;
        case States::SPAWNHOME:
            break;
        case States::HOME:
            RotateToPosition(targetData.position);
            // Uses the radius the last ledge test left. With radius 10 and the player 20 away, a
            // ledge widens it to 30 and sets IDLE; the next frame returns to HOME, and the one
            // after attacks from the edge.
            if (targetData.distanceLeveled <= AIData.attackRadius) {
                state = States::ATTACK;
            } else if (!homing) {
                state = States::IDLE;
            } else if (CheckFutureVerticalOffset(transform().position())) {
                Walk(true);
            } else {
                state = States::IDLE;
                Walk(false);
            }
            break;
        case States::ATTACK:
            if (!homing || !targetInSight) {
                state = States::IDLE;
            } else if (targetData.distanceLeveled <= AIData.attackRadius) {
                RotateToPosition(targetData.position);
                verAxis = 0;
                // Stays raised when the state changes, until Walk lowers it.
                primaryFire = true;
            } else {
                state = States::HOME;
            }
            break;
    }
}

eng::Vec3 CharacterEnemyInput::GetBulletDirection(const eng::Vec3& position) {
    if (!targetData.target) return transform().forward();
    // Aims one unit above the target's position, as seen at the last Update.
    return (targetData.position + kUp - position).Normalized();
}

void CharacterEnemyInput::Reset() {
    jump = false;
    dive = false;
    verAxis = 0;
    horAxis = 0;
    primaryFire = false;
    // Not SPAWN, so a reset soldier does not repeat its walk from the spawner.
    state = States::IDLE;
}

}  // namespace brakk

/*
 * Runs one move of a character per step. UpdateFunction starts from the velocity left by the
 * previous move, bends it toward the input, adds gravity and jumping, carries the capsule along
 * with moving ground, then moves it. The controller reports its contacts to
 * OnControllerColliderHit during that move, and the ground normal gathered there decides between
 * standing, falling and landing. The velocity kept for the next move is measured from the distance
 * really covered, so the order of these steps matters. TrackPlatform measures the speed of the
 * ground separately, at the physics rate.
 */
#include "characters/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/time/Time.h"

namespace brakk {

using eng::Vec3;

BRAKK_COMPONENT(CharacterMotor, eng::Component);

namespace {

// A press older than this when the character stands on the ground no longer makes it jump.
constexpr float kJumpBufferSeconds = 0.2f;
// Negative, so it reads as no pending press, and far enough back that the age of the press exceeds
// the jump buffer at any clock time from zero on.
constexpr float kNoPress = -100;

float Now() { return static_cast<float>(eng::Time::time()); }

Vec3 Horizontal(const Vec3& v) { return {v.x, 0, v.z}; }

}  // namespace

void CharacterMotor::Awake() {
    controller = GetComponent<eng::CharacterController>();
    tr = &transform();
}

void CharacterMotor::FixedUpdate() {
    // Runs even when the motor itself moves in Update, because the ground's velocity is measured
    // per physics step.
    TrackPlatform(eng::Time::deltaTime());
    if (useFixedUpdate) UpdateFunction();
}

void CharacterMotor::Update() {
    if (!useFixedUpdate) UpdateFunction();
}

void CharacterMotor::TrackPlatform(float dt) {
    if (!movingPlatform.enabled) return;
    eng::GameObject* platform = movingPlatform.activePlatform.Get();
    if (!platform) {
        movingPlatform.platformVelocity = Vec3::Zero();
        return;
    }
    const eng::Mat4& pose = platform->transform().localToWorldMatrix();
    // On newly touched ground the stored matrix was taken in the middle of a step, so the first
    // pass only refreshes it and the next one measures. A ridden point that goes from x 2.0 to x
    // 2.1 in 0.02 s gives a velocity of 5.
    if (!movingPlatform.newPlatform && dt > 0) {
        Vec3 current = pose.MultiplyPoint3x4(movingPlatform.activeLocalPoint);
        Vec3 before = movingPlatform.lastMatrix.MultiplyPoint3x4(movingPlatform.activeLocalPoint);
        movingPlatform.platformVelocity = (current - before) / dt;
    }
    movingPlatform.lastMatrix = pose;
    movingPlatform.newPlatform = false;
}

// PermaLocked is left out because MoveWithPlatform keeps carrying the character in the air; adding
// the ground's velocity as well would count its motion twice.
bool CharacterMotor::TransfersOnTakeOff() const {
    return movingPlatform.enabled && (movingPlatform.movementTransfer == MovementTransferOnJump::InitTransfer ||
                                      movingPlatform.movementTransfer == MovementTransferOnJump::PermaTransfer);
}

bool CharacterMotor::MoveWithPlatform() const {
    return movingPlatform.enabled &&
           (grounded || movingPlatform.movementTransfer == MovementTransferOnJump::PermaLocked) &&
           movingPlatform.activePlatform;
}

// Compares the normal's height with the cosine of the limit: at 45 degrees that is about 0.71, so
// a normal with y 0.6 is too steep. In the air the normal is zero and would pass as steep, so
// callers check grounded first.
bool CharacterMotor::TooSteep() const {
    // Without its capsule the motor stands still, and no ground is too steep.
    const eng::CharacterController* c = controller.Get();
    float slopeLimit = c ? c->slopeLimit : 90.0f;
    return groundNormal.y <= std::cos(slopeLimit * eng::math::kDeg2Rad);
}

bool CharacterMotor::IsTouchingCeiling() const {
    return eng::Any(movement.collisionFlags & eng::CollisionFlags::Above);
}

void CharacterMotor::SetVelocity(const Vec3& velocity) {
    // Leaving the ground first makes the next step keep the vertical speed given here and skip the
    // push toward the ground.
    grounded = false;
    movement.velocity = velocity;
    // Speed carried over from earlier ground would otherwise still be added to the wished velocity
    // under PermaTransfer.
    movement.frameVelocity = Vec3::Zero();
    gameObject().SendMessage("OnExternalVelocity");
}

void CharacterMotor::UpdateFunction() {
    eng::CharacterController* capsule = controller.Get();
    const float dt = eng::Time::deltaTime();
    // A paused clock has nothing to integrate, and the measured velocity would divide by zero.
    if (!capsule || !tr || !(dt > 0)) return;

    Vec3 velocity = movement.velocity;
    velocity = ApplyInputVelocityChange(velocity);
    velocity = ApplyGravityAndJumping(velocity);

    // Ground that has not moved carries nothing. Going through its turned frame anyway would make a
    // tiny move of rounding error, which finds no ground and so keeps the walk from stepping up.
    if (MoveWithPlatform() && !(movingPlatform.activePlatform->transform().localToWorldMatrix() == ridePose_)) {
        // The ridden point is put through the platform's present pose and compared with where it
        // was after the last move. The difference is what the ground did since, including the
        // swing of a turning platform.
        eng::Transform& platform = movingPlatform.activePlatform->transform();
        Vec3 newGlobalPoint = platform.TransformPoint(movingPlatform.activeLocalPoint);
        Vec3 moveDistance = newGlobalPoint - movingPlatform.activeGlobalPoint;
        if (moveDistance != Vec3::Zero()) capsule->Move(moveDistance);
        eng::Quat newGlobalRotation = platform.rotation() * movingPlatform.activeLocalRotation;
        eng::Quat rotationDiff = newGlobalRotation * movingPlatform.activeGlobalRotation.Inverse();
        // Only the turn about the vertical is passed on, so a tilting platform does not tip the
        // character. DeltaAngle makes it signed: 350 degrees becomes -10.
        float yaw = eng::math::DeltaAngle(0, rotationDiff.EulerAngles().y);
        if (yaw != 0) tr->Rotate(Vec3{0, yaw, 0});
    }

    const Vec3 lastPosition = tr->position();
    Vec3 currentMovementOffset = velocity * dt;
    // Pushing down by at least the horizontal distance keeps contact on descents of up to 45
    // degrees. With a step offset of 0.3, a speed of 10 and a step of 0.02 s, the distance is 0.2
    // and the offset 0.3 is used.
    const float pushDownOffset = std::max(capsule->stepOffset, Horizontal(currentMovementOffset).Length());
    if (grounded) currentMovementOffset.y -= pushDownOffset;

    // Cleared right before the move, since the contacts reported during it fill these in again. A
    // normal still zero afterwards means no ground was found.
    movingPlatform.hitPlatform = nullptr;
    groundNormal = Vec3::Zero();
    movement.collisionFlags = capsule->Move(currentMovementOffset);

    // Copied only after the move, because the contact handler compares new contacts with the
    // values of the move before.
    movement.lastHitPoint = movement.hitPoint;
    lastGroundNormal = groundNormal;

    if (movingPlatform.enabled && movingPlatform.hitPlatform &&
        movingPlatform.hitPlatform.Get() != movingPlatform.activePlatform.Get()) {
        movingPlatform.activePlatform = movingPlatform.hitPlatform.Get();
        movingPlatform.lastMatrix = movingPlatform.hitPlatform->transform().localToWorldMatrix();
        movingPlatform.newPlatform = true;
    }

    // Collisions may slow the character down, never push it sideways or speed it up.
    const Vec3 oldHVelocity = Horizontal(velocity);
    movement.velocity = (tr->position() - lastPosition) / dt;
    const Vec3 newHVelocity = Horizontal(movement.velocity);
    if (oldHVelocity == Vec3::Zero()) {
        movement.velocity = {0, movement.velocity.y, 0};
    } else {
        // The share of the wished speed that was achieved along the wished direction. Wishing (10,
        // 0, 0) and getting (6, 0, 3) gives 60 / 100 = 0.6, so (6, 0, 0) is kept and the sideways
        // 3 is dropped.
        float achieved = Vec3::Dot(newHVelocity, oldHVelocity) / oldHVelocity.SqrLength();
        movement.velocity = oldHVelocity * eng::math::Clamp01(achieved) + Vec3{0, movement.velocity.y, 0};
    }

    // The push toward the ground shows up in the measured velocity as a fall when walking
    // downhill. Kept as it is, it would feed into the next step as real speed.
    if (movement.velocity.y < velocity.y - 0.001f) {
        if (movement.velocity.y < 0) {
            // Something pushed the capsule down; keep the intended vertical speed.
            movement.velocity.y = velocity.y;
        } else {
            // The way up was blocked: a ceiling ends the held part of the jump.
            jumping.holdingJumpButton = false;
        }
    }

    // Reached by walking off an edge. A jump has already cleared grounded during this step, so it
    // neither sends OnFall nor gets the upward correction, having had no push down.
    if (grounded && !IsGroundedTest()) {
        grounded = false;
        if (TransfersOnTakeOff()) {
            movement.frameVelocity = movingPlatform.platformVelocity;
            movement.velocity += movingPlatform.platformVelocity;
        }
        gameObject().SendMessage("OnFall");
        // Undo the push toward the ground that found none.
        tr->SetPosition(tr->position() + Vec3::Up() * pushDownOffset);
    } else if (!grounded && IsGroundedTest()) {
        grounded = true;
        jumping.jumping = false;
        StartSequence(SubtractNewPlatformVelocity());
        gameObject().SendMessage("OnLand");
    }

    if (MoveWithPlatform()) {
        eng::Transform& platform = movingPlatform.activePlatform->transform();
        // The centre of the capsule's lower sphere. With centre 0, height 2 and radius 0.5 it lies
        // 0.5 below the pivot. It is taken after the character's own move, so that the next
        // comparison contains the ground's motion alone.
        movingPlatform.activeGlobalPoint =
            tr->position() + Vec3::Up() * (capsule->center.y - capsule->height * 0.5f + capsule->radius);
        movingPlatform.activeLocalPoint = platform.InverseTransformPoint(movingPlatform.activeGlobalPoint);
        movingPlatform.activeGlobalRotation = tr->rotation();
        movingPlatform.activeLocalRotation = platform.rotation().Inverse() * movingPlatform.activeGlobalRotation;
        ridePose_ = platform.localToWorldMatrix();
    }
}

Vec3 CharacterMotor::ApplyInputVelocityChange(Vec3 velocity) {
    // Overwrites the field itself, so the input has to be written again once control returns.
    if (!canControl) inputMoveDirection = Vec3::Zero();

    Vec3 desiredVelocity;
    if (grounded && TooSteep()) {
        // The slide direction has length 1 and input is weighted on top of it. With the default
        // settings, full input down the slope gives (1 + 0.4) * 15 = 21, and full input against it
        // 0.6 * 15 = 9, so the character still slides down.
        Vec3 slide = Horizontal(groundNormal).Normalized();
        Vec3 along = Vec3::Project(inputMoveDirection, slide);
        desiredVelocity = slide + along * sliding.speedControl + (inputMoveDirection - along) * sliding.sidewaysControl;
        desiredVelocity *= sliding.slidingSpeed;
    } else {
        desiredVelocity = GetDesiredHorizontalVelocity();
    }

    // Makes the carried speed part of the wish. Without it, air acceleration would wear that speed
    // away as if it were unwanted.
    if (movingPlatform.enabled && movingPlatform.movementTransfer == MovementTransferOnJump::PermaTransfer) {
        desiredVelocity += movement.frameVelocity;
        desiredVelocity.y = 0;
    }

    // In the air the vertical part is removed so that the acceleration limit below is spent on
    // horizontal change alone; ApplyGravityAndJumping restores it from movement.velocity.
    if (grounded)
        desiredVelocity = AdjustGroundVelocityToNormal(desiredVelocity, groundNormal);
    else
        velocity.y = 0;

    // With the default 30 on the ground and a step of 0.02 s the velocity changes by at most 0.6,
    // so reaching 10 from rest takes 17 steps.
    const float maxVelocityChange = GetMaxAcceleration(grounded) * eng::Time::deltaTime();
    Vec3 velocityChange = desiredVelocity - velocity;
    if (velocityChange.SqrLength() > maxVelocityChange * maxVelocityChange)
        velocityChange = velocityChange.Normalized() * maxVelocityChange;
    // On the ground without control the change acts as friction; in the air nothing steers.
    if (grounded || canControl) velocity += velocityChange;

    // Uphill the controller climbs by itself; downhill the character is pushed onto the slope.
    if (grounded) velocity.y = std::min(velocity.y, 0.0f);
    return velocity;
}

Vec3 CharacterMotor::ApplyGravityAndJumping(Vec3 velocity) {
    const float dt = eng::Time::deltaTime();
    const float now = Now();
    // Letting go, or losing control, also forgets a buffered press, so the button must still be
    // down on landing. Pressed at 10.0 and landing at 10.15 jumps; landing at 10.3 does not.
    if (!inputJump || !canControl) {
        jumping.holdingJumpButton = false;
        jumping.lastButtonDownTime = kNoPress;
    }
    if (inputJump && jumping.lastButtonDownTime < 0 && canControl) jumping.lastButtonDownTime = now;

    if (grounded) {
        velocity.y = std::min(0.0f, velocity.y) - movement.gravity * dt;
    } else {
        velocity.y = movement.velocity.y - movement.gravity * dt;
        if (jumping.jumping && jumping.holdingJumpButton) {
            // Holding the input cancels gravity along the jump for extraHeight / take-off speed seconds.
            float takeOffSpeed = CalculateJumpVerticalSpeed(jumping.baseHeight);
            // With the default heights and gravity the take-off speed is about 4.47, so holding
            // helps for 4.1 / 4.47, about 0.92 s. The check for a positive speed also avoids
            // dividing by zero.
            if (takeOffSpeed > 0 && now < jumping.lastStartTime + jumping.extraHeight / takeOffSpeed)
                velocity += jumping.jumpDir * movement.gravity * dt;
        }
        velocity.y = std::max(velocity.y, -movement.maxFallSpeed);
    }

    if (grounded) {
        if (jumping.enabled && canControl && now - jumping.lastButtonDownTime < kJumpBufferSeconds) {
            grounded = false;
            jumping.jumping = true;
            jumping.lastStartTime = now;
            jumping.lastButtonDownTime = kNoPress;
            jumping.holdingJumpButton = true;
            float lean = TooSteep() ? jumping.steepPerpAmount : jumping.perpAmount;
            // A lean of 0 jumps straight up and 1 along the ground normal. The default 0.5 on
            // ground of 60 degrees leans the jump by 30.
            jumping.jumpDir = Vec3::Slerp(Vec3::Up(), groundNormal, lean);
            // Drops the downward speed gravity has just added, which would shorten the jump.
            velocity.y = 0;
            velocity += jumping.jumpDir * CalculateJumpVerticalSpeed(jumping.baseHeight);
            if (TransfersOnTakeOff()) {
                movement.frameVelocity = movingPlatform.platformVelocity;
                velocity += movingPlatform.platformVelocity;
            }
            gameObject().SendMessage("OnJump");
        } else {
            jumping.holdingJumpButton = false;
        }
    }
    return velocity;
}

Vec3 CharacterMotor::GetDesiredHorizontalVelocity() const {
    // The speed limits belong to the character's facing, so the direction is measured in local
    // space. Its length survives the scaling: input of length 0.5 with a limit of 10 gives a speed
    // of 5.
    Vec3 desiredLocalDirection = tr->InverseTransformDirection(inputMoveDirection);
    float maxSpeed = MaxSpeedInDirection(desiredLocalDirection);
    if (grounded) {
        float slope = std::asin(eng::math::Clamp(movement.velocity.Normalized().y, -1.0f, 1.0f)) * eng::math::kRad2Deg;
        maxSpeed *= movement.slopeSpeedMultiplier.Evaluate(slope);
    }
    return tr->TransformDirection(desiredLocalDirection * maxSpeed);
}

// Tilts a horizontal velocity into the ground plane without changing its speed. (0, 0, 5) on the
// normal (0, 0.8, -0.6) becomes (0, 3, 4), which still has length 5.
Vec3 CharacterMotor::AdjustGroundVelocityToNormal(const Vec3& hVelocity, const Vec3& normal) {
    Vec3 sideways = Vec3::Cross(Vec3::Up(), hVelocity);
    return Vec3::Cross(sideways, normal).Normalized() * hVelocity.Length();
}

// Solves v * v = 2 * g * h for the take-off speed: height 1 at gravity 10 needs about 4.47. A
// negative product counts as 0, keeping the root defined.
float CharacterMotor::CalculateJumpVerticalSpeed(float targetJumpHeight) const {
    return std::sqrt(std::max(0.0f, 2 * targetJumpHeight * movement.gravity));
}

float CharacterMotor::MaxSpeedInDirection(const Vec3& d) const {
    // The limits form an ellipse: sideways speed across, forward or backward speed along z. Its radius
    // in the direction of d, worked out with hypot so that tiny directions keep their heading.
    float length = std::hypot(d.x, d.z);
    if (!(length > 0)) return 0;
    float ux = d.x / length, uz = d.z / length;
    float across = movement.maxSidewaysSpeed;
    float along = d.z > 0 ? movement.maxForwardSpeed : movement.maxBackwardsSpeed;
    // With limits 6 across and 8 along, the direction (0.6, 0.8) gives 48 / hypot(4.8, 4.8), about
    // 7.07; straight ahead gives 8. The denominator can only vanish when a limit is zero, and the
    // speed is then 0.
    float denominator = std::hypot(along * ux, across * uz);
    return denominator > 0 ? across * along / denominator : 0.0f;
}

eng::Sequence CharacterMotor::SubtractNewPlatformVelocity() {
    if (!TransfersOnTakeOff()) co_return;
    // A platform touched in this move has no measured velocity yet: one physics step refreshes its
    // matrix and the next one measures.
    if (movingPlatform.newPlatform) {
        eng::Ref<eng::GameObject> platform = movingPlatform.activePlatform;
        co_await eng::NextPhysicsStep();
        co_await eng::NextPhysicsStep();
        if (grounded && platform.Get() == movingPlatform.activePlatform.Get()) co_return;
    }
    movement.velocity -= movingPlatform.platformVelocity;
}

void CharacterMotor::OnControllerColliderHit(const eng::ControllerColliderHit& hit) {
    // Keeps the most level contact of the move. Contacts made while rising are ignored, so
    // touching the floor at take-off does not count as landing.
    if (hit.normal.y > 0 && hit.normal.y > groundNormal.y && hit.moveDirection.y < 0) {
        // Standing on the same spot keeps the previous normal, so the ground does not flicker.
        if ((hit.point - movement.lastHitPoint).SqrLength() > 0.001f || lastGroundNormal == Vec3::Zero())
            groundNormal = hit.normal;
        else
            groundNormal = lastGroundNormal;
        movingPlatform.hitPlatform = hit.collider ? &hit.collider->gameObject() : nullptr;
        movement.hitPoint = hit.point;
        movement.frameVelocity = Vec3::Zero();
    }
}

}  // namespace brakk

#pragma once
// Turns a character's wished direction and jump input into moves of its capsule controller: bounded
// acceleration, gravity, a jump that rises higher while held, sliding on steep ground, and riding
// moving ground.
#include <cmath>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/scene/Component.h"

namespace brakk {

class CharacterMotor : public eng::Component {
public:
    // How the velocity of the ground carries over when the character leaves it.
    enum class MovementTransferOnJump { None, InitTransfer, PermaTransfer, PermaLocked };
    friend const eng::EnumInfo& EnumInfoOf(MovementTransferOnJump) {
        static const eng::EnumInfo info("None, InitTransfer, PermaTransfer, PermaLocked");
        return info;
    }

    struct CharacterMotorMovement {
        float maxForwardSpeed = 10;
        float maxSidewaysSpeed = 10;
        float maxBackwardsSpeed = 10;
        // Speed-limit factor by the slope of the current velocity, in degrees.
        eng::AnimationCurve slopeSpeedMultiplier{{{-90, 1, 0, 0}, {0, 1, 0, 0}, {90, 0, 0, 0}}};
        float maxGroundAcceleration = 30;
        float maxAirAcceleration = 20;
        float gravity = 10;
        float maxFallSpeed = 20;
        eng::CollisionFlags collisionFlags = eng::CollisionFlags::None;
        eng::Vec3 velocity;
        eng::Vec3 frameVelocity;  // taken over from the ground at take-off
        eng::Vec3 hitPoint;
        eng::Vec3 lastHitPoint{INFINITY, 0, 0};

        template <class V>
        void Reflect(V& v) {
            v("maxForwardSpeed", maxForwardSpeed);
            v("maxSidewaysSpeed", maxSidewaysSpeed);
            v("maxBackwardsSpeed", maxBackwardsSpeed);
            v("slopeSpeedMultiplier", slopeSpeedMultiplier);
            v("maxGroundAcceleration", maxGroundAcceleration);
            v("maxAirAcceleration", maxAirAcceleration);
            v("gravity", gravity);
            v("maxFallSpeed", maxFallSpeed);
            v("velocity", velocity);
            v("frameVelocity", frameVelocity);
            v("hitPoint", hitPoint);
            v("lastHitPoint", lastHitPoint);
        }
    };

    struct CharacterMotorJumping {
        bool enabled = true;
        float baseHeight = 1;          // reached by a tap
        float extraHeight = 4.1f;      // further height while held
        float perpAmount = 0;          // lean of the jump toward the ground normal on walkable ground
        float steepPerpAmount = 0.5f;  // the same on too-steep ground
        bool jumping = false;
        bool holdingJumpButton = false;
        float lastStartTime = 0;
        float lastButtonDownTime = -100;  // -100: no pending press
        eng::Vec3 jumpDir{0, 1, 0};

        template <class V>
        void Reflect(V& v) {
            v("enabled", enabled);
            v("baseHeight", baseHeight);
            v("extraHeight", extraHeight);
            v("perpAmount", perpAmount);
            v("steepPerpAmount", steepPerpAmount);
            v("jumping", jumping);
            v("holdingJumpButton", holdingJumpButton);
            v("lastStartTime", lastStartTime);
            v("lastButtonDownTime", lastButtonDownTime);
            v("jumpDir", jumpDir);
        }
    };

    struct CharacterMotorMovingPlatform {
        bool enabled = true;
        MovementTransferOnJump movementTransfer = MovementTransferOnJump::PermaTransfer;
        eng::Ref<eng::GameObject> hitPlatform;     // touched as ground during the current move
        eng::Ref<eng::GameObject> activePlatform;  // being ridden
        eng::Vec3 activeLocalPoint;
        eng::Vec3 activeGlobalPoint;
        eng::Quat activeLocalRotation;
        eng::Quat activeGlobalRotation;
        eng::Mat4 lastMatrix;
        eng::Vec3 platformVelocity;
        bool newPlatform = false;

        template <class V>
        void Reflect(V& v) {
            v("enabled", enabled);
            v("movementTransfer", movementTransfer);
            v("hitPlatform", hitPlatform);
            v("activePlatform", activePlatform);
            v("activeLocalPoint", activeLocalPoint);
            v("activeGlobalPoint", activeGlobalPoint);
            v("activeLocalRotation", activeLocalRotation);
            v("activeGlobalRotation", activeGlobalRotation);
            v("platformVelocity", platformVelocity);
            v("newPlatform", newPlatform);
        }
    };

    struct CharacterMotorSliding {
        bool enabled = true;
        float slidingSpeed = 15;
        float sidewaysControl = 1;  // weight of input across the slide
        float speedControl = 0.4f;  // weight of input along the slide

        template <class V>
        void Reflect(V& v) {
            v("enabled", enabled);
            v("slidingSpeed", slidingSpeed);
            v("sidewaysControl", sidewaysControl);
            v("speedControl", speedControl);
        }
    };

    bool canControl = true;
    bool useFixedUpdate = true;
    eng::Vec3 inputMoveDirection;  // world space
    bool inputJump = false;
    CharacterMotorMovement movement;
    CharacterMotorJumping jumping;
    CharacterMotorMovingPlatform movingPlatform;
    CharacterMotorSliding sliding;
    bool grounded = true;
    eng::Vec3 groundNormal;
    eng::Vec3 lastGroundNormal;
    eng::Transform* tr = nullptr;
    eng::Ref<eng::CharacterController> controller;

    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        v("canControl", canControl);
        v("useFixedUpdate", useFixedUpdate);
        v("inputMoveDirection", inputMoveDirection);
        v("inputJump", inputJump);
        v("movement", movement);
        v("jumping", jumping);
        v("movingPlatform", movingPlatform);
        v("sliding", sliding);
        v("grounded", grounded);
        v("groundNormal", groundNormal);
        v("lastGroundNormal", lastGroundNormal);
        v("controller", controller);
    }

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnControllerColliderHit(const eng::ControllerColliderHit& hit) override;

    // Queries.
    bool IsJumping() const { return jumping.jumping; }
    bool IsSliding() const { return grounded && sliding.enabled && TooSteep(); }
    bool IsTouchingCeiling() const;
    bool IsGrounded() const { return grounded; }
    eng::Vec3 GetDirection() const { return inputMoveDirection; }
    bool IsGroundedTest() const { return groundNormal.y > 0.01f; }
    bool TooSteep() const;

    // Commands.
    void SetControllable(bool controllable) { canControl = controllable; }
    // Launches the character (knock-backs, jet pack): leaves the ground with this velocity.
    void SetVelocity(const eng::Vec3& velocity);

    // The steps of one move, public so that their rules can be checked one by one.
    void UpdateFunction();
    eng::Vec3 ApplyInputVelocityChange(eng::Vec3 velocity);
    eng::Vec3 ApplyGravityAndJumping(eng::Vec3 velocity);
    bool MoveWithPlatform() const;
    eng::Vec3 GetDesiredHorizontalVelocity() const;
    static eng::Vec3 AdjustGroundVelocityToNormal(const eng::Vec3& hVelocity, const eng::Vec3& groundNormal);
    float GetMaxAcceleration(bool onGround) const {
        return onGround ? movement.maxGroundAcceleration : movement.maxAirAcceleration;
    }
    float CalculateJumpVerticalSpeed(float targetJumpHeight) const;
    float MaxSpeedInDirection(const eng::Vec3& desiredMovementDirection) const;
    eng::Sequence SubtractNewPlatformVelocity();

private:
    bool TransfersOnTakeOff() const;
    void TrackPlatform(float dt);

    // The platform's pose when the ride points were taken.
    eng::Mat4 ridePose_;
};

}  // namespace brakk

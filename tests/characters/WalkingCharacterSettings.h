/*
 * Puts fixed movement, jumping and sliding values into a motor and a slope limit into its capsule
 * in one call, replacing what they held, so that tests which share it differ in speed and jump
 * height alone.
 */
#pragma once
// The settings every walking character gives its motor and capsule.
#include "characters/CharacterMotor.h"
#include "engine/physics/CharacterController.h"

namespace brakk::test {

inline void GiveWalkingCharacterSettings(eng::CharacterController& capsule, CharacterMotor& motor, float speed,
                                         float jumpHeight) {
    capsule.slopeLimit = 90;
    motor.movement.maxGroundAcceleration = 1000000;
    motor.movement.maxAirAcceleration = 1000000;
    // Forward, sideways and backward walking share the one speed passed in.
    motor.movement.maxForwardSpeed = motor.movement.maxSidewaysSpeed = motor.movement.maxBackwardsSpeed = speed;
    motor.movement.gravity = 80;
    motor.movement.maxFallSpeed = 40;
    motor.jumping.baseHeight = jumpHeight;
    motor.jumping.extraHeight = 0;
    motor.sliding.enabled = false;
    motor.useFixedUpdate = false;
}

}  // namespace brakk::test

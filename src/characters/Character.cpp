/*
 * Sets a character up from its record and spawn point, then hands its motor a wished direction on
 * each physics step. Initialize must come first, since it stores the record, looks up the animator
 * and places the body. FixedUpdate stays idle until allowInput, false at the start, is set.
 * Capsule, motor, controller and animator are each checked before use, so a body without one skips
 * that part.
 */
#include "characters/Character.h"

#include "core/data/Data.h"
#include "engine/log/Log.h"

namespace brakk {

BRAKK_COMPONENT(Character, eng::Component);
BRAKK_METHOD(Character, SetAnimation);
BRAKK_METHOD(Character, ResetAnimation);
BRAKK_METHOD(Character, PlaySFX);

void Character::Initialize(const std::string& characterType, CharacterManager::CONTROLLER /*controllerKind*/,
                           const CharacterData& data, const SpawnData& spawn) {
    type = characterType;
    characterData = data;
    hitData = HitData{};

    if (eng::CharacterController* capsule = characterController.Get()) {
        capsule->SetEnabled(true);
        capsule->slopeLimit = 90;
    }
    if (CharacterMotor* motor = characterMotor.Get()) {
        motor->SetEnabled(true);
        // Velocity changes take effect at once; the motor moves once a frame.
        motor->movement.maxGroundAcceleration = 1000000;
        motor->movement.maxAirAcceleration = 1000000;
        motor->movement.maxForwardSpeed = characterData.speed;
        motor->movement.maxSidewaysSpeed = characterData.speed;
        motor->movement.maxBackwardsSpeed = characterData.speed;
        motor->movement.gravity = 80;
        motor->movement.maxFallSpeed = 40;
        motor->jumping.baseHeight = characterData.jumpHeight;
        motor->jumping.extraHeight = 0;
        motor->sliding.enabled = false;
        motor->useFixedUpdate = false;
    }
    animator = GetComponent<eng::Animator>();

    spawnData = spawn;
    transform().SetPositionAndRotation(spawnData.position, spawnData.rotation);
    // Comes last so that a subclass's set-up finds the record, motor limits, animator and position
    // already in place.
    InitializeSpecific();
}

void Character::FixedUpdate() {
    if (Data::state().pause || !allowInput || characterData.playerDead) return;
    CharacterInputController* input = controller.Get();
    CharacterMotor* motor = characterMotor.Get();
    if (!input || !motor) return;
    // One axis at 1 gives 0.7 and both give about 0.99 (the root of 0.49 + 0.49), so a diagonal
    // stays within length 1.
    SetVec = {input->horAxis * 0.7f, 1, input->verAxis * 0.7f};
    eng::Quat yaw = eng::Quat::Euler(0, transform().eulerAngles().y, 0);
    motor->inputMoveDirection = yaw * SetVec;
}

// Zeroes the motor's direction both ways: once input is off, FixedUpdate returns early and would
// leave the last direction standing.
void Character::AllowInput(bool state) {
    allowInput = state;
    if (CharacterMotor* motor = characterMotor.Get()) motor->inputMoveDirection = eng::Vec3::Zero();
    if (CharacterInputController* input = controller.Get()) {
        input->Reset();
        input->SetEnabled(state);
    }
}

// The limits are inclusive: 1 is small, 5 is medium, 5.5 is large. Death is tested first and
// overrides the damage.
std::string Character::GetImpactType(float damage) const {
    if (characterData.playerDead) return "EnemyDie";
    if (damage <= 1) return "EnemyHitSmall";
    if (damage <= 5) return "EnemyHitMedium";
    return "EnemyHitLarge";
}

bool Character::Damage(const ProjectileData& /*projectileData*/, const HitData& /*hit*/) { return false; }

void Character::SetAnimation(const std::string& animation) {
    if (eng::Animator* a = animator.Get()) a->SetBool(animation, true);
}

void Character::ResetAnimation(const std::string& animation) {
    if (characterData.playerDead) eng::Log::Info("[Character] I am already dead!");
    if (eng::Animator* a = animator.Get()) a->SetBool(animation, false);
}

}  // namespace brakk

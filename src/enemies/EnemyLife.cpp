/*
 * Joins a character, its controller and its gun. Start prepares them once, Steer opens each frame
 * and tells the caller whether to act, and Aim fills the hit data the gun then uses.
 */
#include "enemies/EnemyLife.h"

#include "core/data/Data.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/ClassRegistry.h"

namespace brakk {

std::unique_ptr<Weapon> EnemyLife::Start(Character& character, eng::GameObject* hand) {
    character.allowInput = true;
    character.characterData.AI = true;
    if (eng::CharacterController* capsule = character.characterController.Get()) capsule->slopeLimit = 45;
    character.gameObject().SetLayerRecursively(eng::layer::Enemies);

    if (CharacterInputController* input = character.controller.Get()) {
        // Enabled just for its initializing; Steer switches it on again in the first frame that is
        // not paused.
        input->SetEnabled(true);
        input->Initialize();
        input->SetEnabled(false);
    }
    std::unique_ptr<Weapon> weapon = eng::ClassRegistry::Create<Weapon>("EnemyWeapon");
    // Creation by name can fail, so callers must expect a null gun.
    if (weapon) weapon->Initialize(character.characterData, character.gameObject(), character.animator.Get(), hand);
    return weapon;
}

CharacterInputController* EnemyLife::Steer(Character& character) {
    CharacterMotor* motor = character.characterMotor.Get();
    CharacterInputController* input = character.controller.Get();
    bool paused = Data::state().pause;
    if (motor) motor->SetEnabled(!paused);
    if (input) input->SetEnabled(!paused);
    if (paused || !input) return nullptr;
    // Narrows the switch above: with input disallowed the controller stops updating but is still
    // returned, and its last axes reach the animator.
    input->SetEnabled(character.allowInput);

    if (eng::Animator* a = character.animator.Get()) {
        a->SetFloat("Horizontal", input->horAxis);
        a->SetFloat("Vertical", input->verAxis);
    }
    return input;
}

void EnemyLife::Aim(Character& character, CharacterInputController& input, const eng::Vec3& from,
                    const eng::Vec3& origin) {
    HitData& hit = character.hitData;
    character.ray = eng::Ray(from, input.GetBulletDirection(from));
    hit.position = eng::Vec3::Zero();
    hit.distance = 0;
    // Cleared before the cast so that a miss does not leave the previous target behind.
    hit.gameObject = nullptr;
    hit.result = eng::Physics::Raycast(character.ray, character.rayCastHit, kAimRay, character.layerMask);
    if (hit.result) {
        hit.position = character.rayCastHit.point;
        // Measured from the muzzle, not the ray's start: a hit 10 units from the spine is 9 from a
        // muzzle one unit ahead on the same line.
        hit.distance = (character.rayCastHit.point - origin).Length();
        hit.gameObject = character.rayCastHit.gameObject();
    }
}

}  // namespace brakk

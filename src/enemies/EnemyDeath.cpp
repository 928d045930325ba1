/*
 * Holds the steps of an enemy's death, which the caller puts in order: StripBody first, then
 * PlayDeath or ThrowBody, and Report at the end. Report reads the character after it was marked
 * for destruction, so it belongs in the same frame.
 */
#include "enemies/EnemyDeath.h"

#include "characters/CharacterAnimationEventCatcher.h"
#include "core/data/Notices.h"
#include "engine/math/Random.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "world/DestroyedNotices.h"
#include "world/ImpactManager.h"

namespace brakk {

namespace {

constexpr float kThrownDrag = 0.9f;
constexpr float kThrownAngularDrag = 0.6f;

}  // namespace

void EnemyDeath::StripBody(Character& character) {
    if (CharacterMotor* motor = character.characterMotor.Get()) eng::Destroy(motor);
    if (eng::CharacterController* capsule = character.characterController.Get()) eng::Destroy(capsule);
    if (CharacterInputController* input = character.controller.Get()) eng::Destroy(input);
    eng::Destroy(&character);
    character.gameObject().AddComponent<CharacterAnimationEventCatcher>();
}

void EnemyDeath::PlayDeath(eng::Animator& animator) {
    std::string death = "Death" + std::to_string(eng::Random::RangeInclusive(1, 4));
    // The parameter and the state share a name; Play switches at once, without waiting for a
    // transition.
    animator.SetBool(death, true);
    animator.Play(death);
}

void EnemyDeath::ThrowBody(Character& character, eng::GameObject& part, const ProjectileData& projectileData) {
    // The animator would go on writing the bones' local pose over what physics does to them.
    if (eng::Animator* a = character.animator.Get()) eng::Destroy(a);
    eng::Transform& body = character.transform();
    // Takes the body's own height, so it turns without tilting; a blast within a thousandth of a
    // unit gives no heading and is left out.
    eng::Vec3 from{projectileData.position.x, body.position().y, projectileData.position.z};
    if ((from - body.position()).SqrLength() > 1e-6f) body.LookAt(from);
    // A collider the part already has is kept; the box merely fills in for a missing one.
    if (!part.GetComponent<eng::Collider>()) part.AddComponent<eng::BoxCollider>()->size = {0.4f, 0.6f, 0.3f};
    auto* thrown = part.AddComponent<eng::Rigidbody>();
    thrown->drag = kThrownDrag;
    thrown->angularDrag = kThrownAngularDrag;
    ImpactManager::ImpactForce(*thrown, projectileData.direction, projectileData.strength);
}

void EnemyDeath::Report(const Character& character) {
    eng::Vec3 at = character.transform().position();
    const CharacterData& data = character.characterData;
    Notices<SpawnersStarted>::Send({at, data.spawners});
    Notices<PickUpsDropped>::Send({at, data.pickUps});
    Notices<TargetDestroyed>::Send({character.type, data.score});
}

}  // namespace brakk

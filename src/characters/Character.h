#pragma once
// The base of every walking character (the avatar, the soldiers, the boss): its record, its
// capsule, its motor, its input controller and animator, and the hooks shots and explosions hit.
// The physics step turns the controller's axes into the motor's wished direction; the motor moves
// once a frame.
#include <string>

#include "characters/CharacterData.h"
#include "characters/CharacterInputController.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterMotor.h"
#include "engine/anim/Animator.h"
#include "engine/math/Geometry.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "world/DamageReceiver.h"
#include "world/HitData.h"
#include "world/ProjectileData.h"
#include "world/SpawnData.h"

namespace brakk {

class Character : public eng::Component, public DamageReceiver {
public:
    bool allowInput = false;  // while false the physics step does nothing
    std::string type;         // the character type it was made as ("EnemySoldier")
    CharacterData characterData;
    eng::Ref<eng::CharacterController> characterController;  // set on the template
    eng::Ref<CharacterMotor> characterMotor;                 // set on the template
    eng::Ref<CharacterInputController> controller;           // set on the template
    eng::Ref<eng::Animator> animator;                        // the character's own, found at set-up
    HitData hitData;                                         // reused for subclasses' ray results
    eng::Ray ray;
    eng::RaycastHit rayCastHit;
    eng::LayerMask layerMask = kProjectileLayerMask;
    SpawnData spawnData;
    eng::Vec3 SetVec;  // the last scaled input: (horizontal x 0.7, 1, vertical x 0.7)

    // Once, by CharacterManager::AddCharacter; ends with InitializeSpecific.
    virtual void Initialize(const std::string& characterType, CharacterManager::CONTROLLER controllerKind,
                            const CharacterData& data, const SpawnData& spawn);
    virtual void InitializeSpecific() {}
    void FixedUpdate() override;
    void Update() override {}
    virtual void AllowInput(bool state);
    // The impact effect for a hit of this much damage.
    std::string GetImpactType(float damage) const override;
    // Applies a hit; the base takes none.
    bool Damage(const ProjectileData& projectileData, const HitData& hit) override;
    // Animation-event targets.
    virtual void SetAnimation(const std::string& animation);
    virtual void ResetAnimation(const std::string& animation);
    virtual void PlaySFX(const std::string& /*soundEffect*/) {}

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("characterController", characterController);
        v("characterMotor", characterMotor);
        v("controller", controller);
    }
};

}  // namespace brakk

#include "enemies/Enemy.h"

#include "core/data/Data.h"
#include "enemies/EnemyDeath.h"
#include "engine/math/Random.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

namespace brakk {

BRAKK_COMPONENT(Enemy, Character);

namespace {

constexpr float kAimRay = 500;

}  // namespace

Enemy::~Enemy() = default;

void Enemy::InitializeSpecific() {
    allowInput = true;
    characterData.AI = true;
    if (eng::CharacterController* capsule = characterController.Get()) capsule->slopeLimit = 45;
    if (CharacterMotor* motor = characterMotor.Get()) motor->jumping.enabled = false;
    gameObject().SetLayerRecursively(eng::layer::Enemies);

    // It appears at the spawner and walks from there to the spawn point.
    if (eng::GameObject* from = spawnData.gameObject.Get()) transform().SetPosition(from->transform().position());
    targetLocation = spawnData.position;

    if (CharacterInputController* input = controller.Get()) {
        input->SetEnabled(true);
        input->Initialize();
        input->SetEnabled(false);
    }
    currentWeapon = characterData.weapon;
    weapon = eng::ClassRegistry::Create<Weapon>("EnemyWeapon");
    if (weapon) weapon->Initialize(characterData, gameObject(), animator.Get(), tHand.Get());
    previousWeapon = currentWeapon;
}

void Enemy::Update() {
    CharacterMotor* motor = characterMotor.Get();
    CharacterInputController* input = controller.Get();
    bool paused = Data::state().pause;
    if (motor) motor->SetEnabled(!paused);
    if (input) input->SetEnabled(!paused);
    if (paused || !input) return;
    input->SetEnabled(allowInput);

    if (eng::Animator* a = animator.Get()) {
        a->SetFloat("Horizontal", input->horAxis);
        a->SetFloat("Vertical", input->verAxis);
    }

    if (input->primaryFire) {
        eng::Vec3 from = spine ? spine->transform().position() : transform().position();
        eng::Vec3 origin = weapon ? weapon->bulletOrigin() : from;
        ray = eng::Ray(from, input->GetBulletDirection(from));
        hitData.position = eng::Vec3::Zero();
        hitData.distance = 0;
        hitData.gameObject = nullptr;
        hitData.result = eng::Physics::Raycast(ray, rayCastHit, kAimRay, layerMask);
        if (hitData.result) {
            hitData.position = rayCastHit.point;
            hitData.distance = (rayCastHit.point - origin).Length();
            hitData.gameObject = rayCastHit.gameObject();
        }
        input->hitData = hitData;
    }
    if (weapon) weapon->Update(input->primaryFire, hitData);
}

bool Enemy::Damage(const ProjectileData& projectileData, const HitData& hit) {
    if (!characterData.godMode) characterData.health -= projectileData.damage;
    if (characterData.health <= 0 && !characterData.playerDead) {
        Kill(projectileData, hit);
        return true;
    }
    if (eng::Animator* a = animator.Get(); a && a->isActiveAndEnabled()) {
        for (int n = 1; n <= 4; ++n) a->SetBool("Hit" + std::to_string(n), false);
        a->SetBool("Hit" + std::to_string(eng::Random::RangeInclusive(1, 4)), true);
    }
    return false;
}

void Enemy::Kill(const ProjectileData& projectileData, const HitData& /*hit*/) {
    characterData.playerDead = true;
    EnemyDeath::StripBody(*this);
    if (!EnemyDeath::IsStrong(projectileData)) {
        if (eng::Animator* a = animator.Get()) EnemyDeath::PlayDeath(*a);
    } else if (eng::GameObject* root = bip.Get()) {
        EnemyDeath::ThrowBody(*this, *root, projectileData);
    }
    eng::Destroy(&gameObject(), kBodyLifetime);
    EnemyDeath::Report(*this);
}

}  // namespace brakk

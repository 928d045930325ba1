/*
 * Runs a soldier from its appearance to its death. Starting places it at its spawner and hands it
 * to EnemyLife; each frame the controller's fire flag leads to an aim ray and then to the gun.
 * Damage lowers the health and passes a fatal hit to Kill, which strips, fells or throws the body
 * and reports the death.
 */
#include "enemies/Enemy.h"

#include "enemies/EnemyDeath.h"
#include "enemies/EnemyLife.h"
#include "engine/math/Random.h"
#include "engine/scene/World.h"

namespace brakk {

BRAKK_COMPONENT(Enemy, Character);

Enemy::~Enemy() = default;

void Enemy::InitializeSpecific() {
    if (CharacterMotor* motor = characterMotor.Get()) motor->jumping.enabled = false;
    // It appears at the spawner and walks from there to the spawn point.
    if (eng::GameObject* from = spawnData.gameObject.Get()) transform().SetPosition(from->transform().position());
    targetLocation = spawnData.position;

    currentWeapon = characterData.weapon;
    // Must follow the move and targetLocation above: the controller reads both while it starts.
    weapon = EnemyLife::Start(*this, tHand.Get());
    previousWeapon = currentWeapon;
}

void Enemy::Update() {
    CharacterInputController* input = EnemyLife::Steer(*this);
    if (!input) return;
    if (input->primaryFire) {
        eng::Vec3 from = spine ? spine->transform().position() : transform().position();
        EnemyLife::Aim(*this, *input, from, weapon ? weapon->bulletOrigin() : from);
        input->hitData = hitData;
    }
    // Runs without fire too, with the hit data of the last aim.
    if (weapon) weapon->Update(input->primaryFire, hitData);
}

bool Enemy::Damage(const ProjectileData& projectileData, const HitData& hit) {
    if (!characterData.godMode) characterData.health -= projectileData.damage;
    // The dead flag keeps further hits on the falling body from killing, and reporting, it twice.
    if (characterData.health <= 0 && !characterData.playerDead) {
        Kill(projectileData, hit);
        return true;
    }
    if (eng::Animator* a = animator.Get(); a && a->isActiveAndEnabled()) {
        // Lowers the last reaction first, so one hit flag at most is up.
        for (int n = 1; n <= 4; ++n) a->SetBool("Hit" + std::to_string(n), false);
        a->SetBool("Hit" + std::to_string(eng::Random::RangeInclusive(1, 4)), true);
    }
    return false;
}

void Enemy::Kill(const ProjectileData& projectileData, const HitData& /*hit*/) {
    characterData.playerDead = true;
    // The character is still read below, so this relies on Destroy marking it rather than freeing
    // it at once.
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

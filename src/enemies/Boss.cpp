/*
 * Turns the controller's input into jumps and shots, and takes damage until the boss dies.
 * InitializeSpecific creates the shared route record and the weapon; Update and Damage both cope
 * with these not being there yet. Damage hands over to Kill once health is used up.
 */
#include "enemies/Boss.h"

#include "audio/AudioManager.h"
#include "core/data/Scripts.h"
#include "enemies/EnemyDeath.h"
#include "enemies/EnemyLife.h"
#include "engine/math/Random.h"
#include "engine/scene/World.h"

namespace brakk {

BRAKK_COMPONENT(Boss, Character);

Boss::~Boss() = default;

void Boss::InitializeSpecific() {
    // Its controller reads the route into this record at its start.
    bossData = std::make_shared<CharacterBossData>();
    // The taunt is the voice the template gives it, if any.
    bossData->tauntSound = gameObject().GetComponentInChildren<eng::AudioSource>(true);
    currentWeapon = characterData.weapon;
    weapon = EnemyLife::Start(*this, tHand.Get());
}

void Boss::Update() {
    CharacterInputController* input = EnemyLife::Steer(*this);
    if (!input) return;
    if (CharacterMotor* motor = characterMotor.Get()) motor->inputJump = input->jump;
    if (!weapon) return;
    if (!input->primaryFire) {
        // The weapon is updated with the trigger released too, with an empty hit since nothing is
        // aimed at.
        weapon->Update(false, HitData{});
        return;
    }
    eng::Vec3 origin = weapon->bulletOrigin();
    EnemyLife::Aim(*this, *input, origin, origin);
    weapon->Update(true, hitData);
}

bool Boss::Damage(const ProjectileData& projectileData, const HitData& hit) {
    if (!bossData || !bossData->active) return false;
    // In god mode the health stays, but the hit is still heard and shown.
    if (!characterData.godMode) characterData.health -= projectileData.damage;
    if (characterData.health <= 0 && !characterData.playerDead) {
        Kill(projectileData, hit);
        return true;
    }
    // One number picks both sound and animation: 3 plays EnemyHit3 and sets Hit3.
    int n = characterData.prefab == "EnemyMirva" ? eng::Random::RangeInclusive(1, 4) : 1;
    if (AudioManager* audio = Scripts::state().audioManager)
        audio->PlaySFX3D("Characters/Enemies/EnemyHit" + std::to_string(n), &gameObject());
    if (eng::Animator* a = animator.Get()) a->SetBool("Hit" + std::to_string(n), true);
    return false;
}

void Boss::Kill(const ProjectileData& projectileData, const HitData& /*hit*/) {
    // Set first, since Damage tests it to keep a dead boss from being killed again by further
    // hits.
    characterData.playerDead = true;
    EnemyDeath::StripBody(*this);
    if (!EnemyDeath::IsStrong(projectileData)) {
        if (eng::Animator* a = animator.Get()) EnemyDeath::PlayDeath(*a);
    } else if (transform().children().size() > 1) {
        // The second child is the body that a strong hit throws; with fewer children nothing is
        // thrown.
        EnemyDeath::ThrowBody(*this, transform().children()[1]->gameObject(), projectileData);
    }
    eng::Destroy(&gameObject(), kBodyLifetime);
    EnemyDeath::Report(*this);
}

}  // namespace brakk

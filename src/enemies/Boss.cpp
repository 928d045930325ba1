#include "enemies/Boss.h"

#include "audio/AudioManager.h"
#include "core/data/Data.h"
#include "core/data/Scripts.h"
#include "enemies/EnemyDeath.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/scene/World.h"

namespace brakk {

BRAKK_COMPONENT(Boss, Character);

namespace {

constexpr float kAimRay = 500;

}  // namespace

Boss::~Boss() = default;

void Boss::InitializeSpecific() {
    allowInput = true;
    characterData.AI = true;
    bossData = std::make_shared<CharacterBossData>();
    // The taunt is the voice the template gives it, if any.
    bossData->tauntSound = gameObject().GetComponentInChildren<eng::AudioSource>(true);
    if (eng::CharacterController* capsule = characterController.Get()) capsule->slopeLimit = 45;
    gameObject().SetLayerRecursively(eng::layer::Enemies);

    if (CharacterInputController* input = controller.Get()) {
        input->SetEnabled(true);
        input->Initialize();
        input->SetEnabled(false);
    }
    currentWeapon = characterData.weapon;
    weapon = eng::ClassRegistry::Create<Weapon>("EnemyWeapon");
    if (weapon) weapon->Initialize(characterData, gameObject(), animator.Get(), tHand.Get());
}

void Boss::Update() {
    CharacterMotor* motor = characterMotor.Get();
    CharacterInputController* input = controller.Get();
    bool paused = Data::state().pause;
    if (motor) motor->SetEnabled(!paused);
    if (input) input->SetEnabled(!paused);
    if (paused || !input) return;
    input->SetEnabled(allowInput);
    if (motor) motor->inputJump = input->jump;

    if (eng::Animator* a = animator.Get()) {
        a->SetFloat("Horizontal", input->horAxis);
        a->SetFloat("Vertical", input->verAxis);
    }
    if (!weapon) return;
    if (!input->primaryFire) {
        weapon->Update(false, HitData{});
        return;
    }
    eng::Vec3 origin = weapon->bulletOrigin();
    ray = eng::Ray(origin, input->GetBulletDirection(origin));
    hitData.position = eng::Vec3::Zero();
    hitData.distance = 0;
    hitData.gameObject = nullptr;
    hitData.result = eng::Physics::Raycast(ray, rayCastHit, kAimRay, layerMask);
    if (hitData.result) {
        hitData.position = rayCastHit.point;
        hitData.distance = (rayCastHit.point - origin).Length();
        hitData.gameObject = rayCastHit.gameObject();
    }
    weapon->Update(true, hitData);
}

bool Boss::Damage(const ProjectileData& projectileData, const HitData& hit) {
    if (!bossData || !bossData->active) return false;
    if (!characterData.godMode) characterData.health -= projectileData.damage;
    if (characterData.health <= 0 && !characterData.playerDead) {
        Kill(projectileData, hit);
        return true;
    }
    int n = characterData.prefab == "EnemyMirva" ? eng::Random::RangeInclusive(1, 4) : 1;
    if (AudioManager* audio = Scripts::state().audioManager)
        audio->PlaySFX3D("Characters/Enemies/EnemyHit" + std::to_string(n), &gameObject());
    if (eng::Animator* a = animator.Get()) a->SetBool("Hit" + std::to_string(n), true);
    return false;
}

void Boss::Kill(const ProjectileData& projectileData, const HitData& /*hit*/) {
    characterData.playerDead = true;
    EnemyDeath::StripBody(*this);
    if (!EnemyDeath::IsStrong(projectileData)) {
        if (eng::Animator* a = animator.Get()) EnemyDeath::PlayDeath(*a);
    } else if (transform().children().size() > 1) {
        EnemyDeath::ThrowBody(*this, transform().children()[1]->gameObject(), projectileData);
    }
    eng::Destroy(&gameObject(), kBodyLifetime);
    EnemyDeath::Report(*this);
}

}  // namespace brakk

#include "characters/Weapon.h"

#include "camera/CameraManager.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace brakk {

BRAKK_CLASS(Weapon, eng::Object);

void Weapon::Initialize(const CharacterData& data, eng::GameObject& owner, eng::Animator* ownerAnimator,
                        eng::GameObject* hand) {
    characterData = data;
    parent = &owner;
    animator = ownerAnimator;
    type = std::string(ClassName());
    if (!tHand) tHand = hand;
    if (!characterData.AI) SetWeaponActive(true);
    InitializeSpecific();
    initialized = true;
}

bool Weapon::Update(bool fire, const HitData& /*hit*/) {
    // Shots go through the projectiles, which a weapon kind brings with it; the plain weapon
    // only lets the animator know the trigger is up.
    if (!fire || ammo < 1)
        if (eng::Animator* a = animator.Get(); a && a->HasParameter("Fire1")) a->SetBool("Fire1", false);
    return false;
}

void Weapon::SetWeaponActive(bool state) {
    if (eng::GameObject* model = weaponModel.Get()) model->SetActive(state);
    if (eng::Animator* a = animator.Get(); a && a->isActiveAndEnabled() && a->HasParameter(type)) a->SetBool(type, state);
}

void Weapon::Destroy() {
    if (eng::Animator* a = animator.Get()) {
        if (a->HasParameter("Fire1")) a->SetBool("Fire1", false);
        if (!characterData.AI && a->HasParameter(type)) a->SetBool(type, false);
    }
    eng::GameObject* model = weaponModel.Get();
    if (!model) return;
    model->transform().SetParent(nullptr);
    model->AddComponent<eng::BoxCollider>();
    auto* body = model->AddComponent<eng::Rigidbody>();
    eng::Vec3 push = model->transform().forward() * 500;
    if (eng::GameObject* camera = CameraManager::state().activeCamera.Get()) push += camera->transform().right() * 150;
    body->AddForce(push);
    eng::Destroy(model, 3);
}

eng::Vec3 Weapon::bulletOrigin() const {
    if (eng::GameObject* muzzle = muzzleObject.Get()) return muzzle->transform().position();
    if (eng::GameObject* hand = tHand.Get()) return hand->transform().position();
    if (eng::GameObject* owner = parent.Get()) return owner->transform().position();
    return eng::Vec3::Zero();
}

eng::Vec3 Weapon::bulletDirection() const {
    if (eng::GameObject* muzzle = muzzleObject.Get()) return muzzle->transform().forward();
    if (eng::GameObject* owner = parent.Get()) return owner->transform().forward();
    return eng::Vec3::Forward();
}

}  // namespace brakk

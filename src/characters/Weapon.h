#pragma once
// A hand-held gun of a walking character, a plain object its owner makes by the kind's class name,
// sets up and drives once a frame with the fire flag and the aim result. A new Weapon is an empty
// slot: its type is "None" and it fires nothing.
#include <string>

#include "characters/CharacterData.h"
#include "engine/anim/Animator.h"
#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"
#include "world/HitData.h"

namespace brakk {

class Weapon : public eng::Object {
public:
    eng::Ref<eng::GameObject> tHand;  // the hand the model hangs from
    CharacterData characterData;      // the owner's record
    eng::Ref<eng::GameObject> parent;  // the owner
    eng::Ref<eng::Animator> animator;  // the owner's
    eng::Ref<eng::GameObject> weaponModel;
    eng::Ref<eng::GameObject> muzzleObject;  // shots start here
    bool initialized = false;
    std::string type = "None";  // the record's name, and the animator boolean of the kind
    int ammo = 30;

    // type becomes the class name the weapon was made as.
    void Initialize(const CharacterData& data, eng::GameObject& owner, eng::Animator* ownerAnimator,
                    eng::GameObject* hand);
    virtual void InitializeSpecific() {}
    // True when a shot left this frame.
    bool Update(bool fire, const HitData& hit);
    // Shows or hides the model and tells the animator which kind is held.
    void SetWeaponActive(bool state);
    // Throws the model away.
    void Destroy();
    // Where shots start and which way they leave: the muzzle, else the hand, else the owner.
    eng::Vec3 bulletOrigin() const;
    eng::Vec3 bulletDirection() const;
};

}  // namespace brakk

#pragma once
// A hand-held gun of a walking character, a plain object its owner makes by the kind's class name,
// sets up and drives once a frame with the fire flag and the aim result: it paces its shots and
// bursts, spreads them, spends ammunition, fires through the projectile manager, flashes, ejects
// shells, sounds and shakes the player's camera. A new Weapon is an empty slot: its type is "None"
// and it fires nothing.
#include <string>
#include <vector>

#include "characters/CharacterData.h"
#include "characters/WeaponData.h"
#include "engine/anim/Animator.h"
#include "engine/math/Vec.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "world/HitData.h"

namespace brakk {

class Weapon : public eng::Object {
public:
    eng::Ref<eng::GameObject> tHand;  // the hand the model hangs from
    CharacterData characterData;      // the owner's record
    eng::Ref<eng::GameObject> parent;  // the owner
    eng::Ref<eng::Animator> animator;  // the owner's
    eng::Ref<eng::GameObject> camera;  // the active camera when set up
    eng::Ref<eng::GameObject> weaponModel;
    eng::Ref<eng::GameObject> muzzleObject;  // shots start here
    std::vector<eng::Ref<eng::ParticleSystem>> muzzleFlashEmitters;
    bool muzzleFlashAvailable = true;
    eng::Ref<eng::GameObject> shellObject;
    std::vector<eng::Ref<eng::ParticleSystem>> shellEmitters;
    bool shellAvailable = true;
    WeaponData weaponData;
    eng::Vec3 direction;  // of the current shot
    float accuracyAngle = 35;  // the widest spread, in degrees, before the accuracy scales it
    bool initialized = false;
    std::string type = "None";  // the record's name, and the animator boolean of the kind
    std::string prefab = "None";
    bool searchModel = false;  // the model is found below the hand rather than loaded
    float rof = 0.1f;          // time left until the next shot may leave
    float sourceRof = 0;
    float rofTime = 0;  // the time step of this frame
    std::string projectile = "DefaultBullet";
    int amount = 1;
    int burst = 1;  // shots left in this burst
    int sourceBurst = 1;
    float burstRof = 0.1f;
    bool burstFire = false;  // a burst is under way
    float accuracy = 1;
    float recoil = 0;
    float shake = 1;
    int ammo = 30;
    bool unlimitedAmmo = false;
    std::string muzzleFlash;
    std::string shell;
    std::string sound = "Default";

    // type becomes the class name the weapon was made as (an enemy's weapon name for EnemyWeapon).
    // A kind without a record logs it and stays an empty slot.
    void Initialize(const CharacterData& data, eng::GameObject& owner, eng::Animator* ownerAnimator,
                    eng::GameObject* hand);
    virtual void InitializeSpecific() {}
    // Flash, shell and the player's camera shake of one shot.
    virtual void UpdateEffects();
    // The projectiles of one shot.
    virtual void FireWeapon(const HitData& hit);
    // True when a shot left this frame.
    bool Update(bool fire, const HitData& hit);
    // Shows or hides the model and tells the animator which kind is held.
    void SetWeaponActive(bool state);
    // A full load (state true), or one more load on top.
    void ResetWeapon(bool state);
    // Throws the model away.
    void Destroy();
    // Where shots start and which way they leave: the muzzle, else the hand, else the owner.
    eng::Vec3 bulletOrigin() const;
    eng::Vec3 bulletDirection() const;

private:
    // The effect Effects/<name>_Prefab placed at point, and its particle systems; none when either is missing.
    static eng::GameObject* AttachEffect(const std::string& name, eng::GameObject& point,
                                         std::vector<eng::Ref<eng::ParticleSystem>>& emitters);
};

}  // namespace brakk

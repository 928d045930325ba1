#pragma once
// The player's commando on foot. Once a frame it turns the input controller's state into jumps,
// weapon switches, shots, throws, the power, bullet time, auto-aim and vehicle entry; it owns the
// weapon slots, the explosive, the power and the gadgets, casts the aiming ray every weapon uses,
// and takes damage, dies, respawns and is put back when it falls out of the world. Registers
// itself as Scripts::state().brakk.
#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/CharacterVehicleData.h"
#include "characters/Explosive.h"
#include "characters/Gadget.h"
#include "characters/Power.h"
#include "characters/Weapon.h"
#include "characters/WeaponManager.h"
#include "engine/math/Quat.h"

namespace brakk {

class CameraScript;

class Brakk : public Character {
public:
    static constexpr float kBulletTimeScale = 0.1f;
    static constexpr float kBulletTimeStep = 0.002f;  // keeps 50 physics steps a real second
    static constexpr float kFallOutHeight = -25;
    static constexpr float kCrouchSpeed = 0.45f;  // of his running speed
    static constexpr float kCrouchHeight = 1.2f;  // the capsule's, feet where they stand

    CharacterVehicleData vehicleData;
    int amountOfWeapons = 0;  // filled slots
    // One slot per entry of availableWeapons; an empty slot holds a plain Weapon of type "None".
    std::vector<std::unique_ptr<Weapon>> weapons;
    eng::Ref<Weapon> weapon;  // in hand
    std::unique_ptr<Explosive> explosive;
    std::unique_ptr<Power> power;
    std::vector<std::unique_ptr<Gadget>> gadgets;
    WeaponManager::WEAPONS currentWeapon = WeaponManager::WEAPONS::DesertEagle;
    std::vector<std::string> availableWeapons;
    std::string currentExplosive, previousExplosive;
    std::string currentPower, previousPower;
    bool isInBulletTime = false;
    bool isCrouching = false;
    eng::Ref<eng::GameObject> cameraObject;
    eng::Ref<CameraScript> cameraScript;
    eng::Ref<eng::GameObject> spine;  // the upper-body bone, set on the template
    eng::Ref<eng::GameObject> tHand;  // the weapon hand, set on the template
    eng::Quat spineSourceRotation;
    eng::Ref<eng::GameObject> jumpSmoke, landSmoke;

    ~Brakk() override;

    void InitializeSpecific() override;
    void Update() override;
    void LateUpdate() override;
    void OnEnable() override;
    // Leaving the level puts time back as it was.
    void OnDestroy() override;

    void AddWeapon(WeaponManager::WEAPONS kind);
    void RemoveWeapon(WeaponManager::WEAPONS kind);
    void NextWeapon();
    void PreviousWeapon();
    void CountWeapons();
    void EnterBulletTime();
    void ExitBulletTime();
    // Crouches while wanted and on the ground; stands again only where there is room overhead.
    void UpdateCrouch(bool wanted);
    void AddGadget(const std::string& gadgetName);
    bool Damage(const ProjectileData& projectileData, const HitData& hit) override;
    void Kill(const ProjectileData& projectileData, const HitData& hit);
    void Kill2();
    void Respawn();
    void Relocate();
    void UpdateVehicleData();
    void ChangeSkin(const std::string& skinName);
    void PlaySFX(const std::string& soundEffect) override;

    // The slot of a weapon kind; -1 when it has none this level.
    int SlotOf(WeaponManager::WEAPONS kind) const;

    template <class V>
    void Reflect(V& v) {
        Character::Reflect(v);
        v("spine", spine);
        v("tHand", tHand);
    }

private:
    // Makes the weapon of that kind and sets it up in hand; none when no such kind is built.
    std::unique_ptr<Weapon> MakeWeapon(WeaponManager::WEAPONS kind);
    // The first filled slot from first on, stepping by step: once round all the slots when wrap
    // is set, else up to the end it steps toward; fallback when none is filled.
    int FindFilledSlot(int first, int step, bool wrap, int fallback) const;
    void SwitchTo(int slot);
    bool HasHeadroom() const;
    void CastAimingRay();
    void PlayEffect(eng::GameObject* effect);
    static void Sound(const std::string& name);

    // The spine's pose before the look tilt, and the pose the tilt left, so the tilt never
    // piles up on a bone the animation does not move.
    float standingHeight_ = 0;
    eng::Vec3 standingCenter_;
    eng::Quat spineBase_;
    eng::Quat spineTilted_;
    bool spineTiltApplied_ = false;
};

}  // namespace brakk

#pragma once
// An enemy soldier: a character that walks to its spawn point, takes its controller's axes and
// fire flag to its gun and animator, reacts to hits, and at death falls (or is thrown by a strong
// blast), leaves what it carries and its spawners behind and is counted by the mission.
#include <memory>
#include <string>

#include "characters/Character.h"
#include "characters/Weapon.h"

namespace brakk {

class Enemy : public Character {
public:
    static constexpr float kBodyLifetime = 1.5f;

    std::string currentWeapon, previousWeapon;
    std::unique_ptr<Weapon> weapon;
    eng::Vec3 targetLocation;  // the spawn point it walks to
    eng::Ref<eng::GameObject> spine;  // shots start here
    eng::Ref<eng::GameObject> bip;    // the body's root bone, thrown by a strong kill
    eng::Ref<eng::GameObject> tHand;  // the gun hand

    ~Enemy() override;

    void InitializeSpecific() override;
    void Update() override;
    bool Damage(const ProjectileData& projectileData, const HitData& hit) override;
    void Kill(const ProjectileData& projectileData, const HitData& hit);

    template <class V>
    void Reflect(V& v) {
        Character::Reflect(v);
        v("spine", spine);
        v("bip", bip);
        v("tHand", tHand);
    }
};

}  // namespace brakk

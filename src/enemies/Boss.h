#pragma once
// The boss: a character that sleeps until the player walks into its trigger, then fights along
// the route its controller reads from the mission's scene; it fires from its gun's muzzle, groans
// at hits, jumps where the route says, and dies like a soldier, only slower to go.
#include <memory>
#include <string>

#include "characters/Character.h"
#include "characters/Weapon.h"
#include "enemies/CharacterBossData.h"

namespace brakk {

class Boss : public Character {
public:
    static constexpr float kBodyLifetime = 5;

    std::shared_ptr<CharacterBossData> bossData;
    std::string currentWeapon;
    std::unique_ptr<Weapon> weapon;
    eng::Ref<eng::GameObject> tHand;  // the gun hand

    ~Boss() override;

    void InitializeSpecific() override;
    void Update() override;
    bool Damage(const ProjectileData& projectileData, const HitData& hit) override;
    void Kill(const ProjectileData& projectileData, const HitData& hit);

    template <class V>
    void Reflect(V& v) {
        Character::Reflect(v);
        v("tHand", tHand);
    }
};

}  // namespace brakk

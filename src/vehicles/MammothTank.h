#pragma once
// The heavy tank: the tank's hull and tracks with twin cannons and, on the same turret, a twin
// grenade launcher that lobs its shells at the point under the camera centre.
#include <string>

#include "vehicles/Tank.h"

namespace brakk {

// What the heavy tank adds to the tank's record (bound from the same Shared "TankSettings"
// entry): the grenade launcher, and the second cannon and launcher muzzles.
struct MammothTankData {
    float rof2 = 0;  // seconds between grenades
    std::string projectile2;
    std::string muzzleFlashImage2;
    std::string sound2;
    eng::Ref<eng::GameObject> launcher;
    eng::Ref<eng::GameObject> muzzleFlash2;
    eng::Ref<eng::GameObject> muzzleFlash3;
    eng::Ref<eng::GameObject> muzzleFlash4;
    float currentRof2 = 0;

    template <class V>
    void Reflect(V& v) {
        v("rof2", rof2);
        v("projectile2", projectile2);
        v("muzzleFlashImage2", muzzleFlashImage2);
        v("sound2", sound2);
    }
};

class MammothTank : public Tank {
public:
    MammothTankData mammothTankData;

    const TankLayout& layout() const override;
    void InitializeSpecific() override;
    // A cannon shell from muzzle along the cannons.
    void FireCannon(eng::GameObject& muzzle);
    // A grenade of type from muzzle, lobbed at target.
    void FireGrenade(const std::string& type, eng::GameObject& muzzle, eng::GameObject* target);
};

}  // namespace brakk

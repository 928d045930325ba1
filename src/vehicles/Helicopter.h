#pragma once
// The light helicopter: the shared rotor-craft flight with twin forward guns on one barrel group
// that the player points at the point under the camera centre.
#include "vehicles/Rotorcraft.h"
#include "vehicles/RotorcraftData.h"

namespace brakk {

class Helicopter : public Rotorcraft {
public:
    HelicopterData helicopterData;
    eng::Vec3 SetVec;

    RotorcraftData& rotorData() override { return helicopterData; }
    const RotorLayout& rotorLayout() const override;
    // Both muzzles look at the point; the barrel group pitches with them.
    void Aim(const eng::Vec3& targetPosition);
    // One shot from the flash along its forward; a target is handed to the projectile.
    void Fire(eng::GameObject& muzzleFlash, eng::GameObject* target = nullptr);

protected:
    void BindRecord() override;
    void InitializeWeapons() override;
};

}  // namespace brakk

#pragma once
// The gunship: the shared rotor-craft flight with a chin gun that turns to the point under the
// camera centre and four rocket pods, two on each stub wing, fired along the gun's line.
#include "vehicles/Rotorcraft.h"
#include "vehicles/RotorcraftData.h"

namespace brakk {

class Apache : public Rotorcraft {
public:
    ApacheData apacheData;

    RotorcraftData& rotorData() override { return apacheData; }
    const RotorLayout& rotorLayout() const override;
    // One chin-gun round along the gun.
    void Fire1();
    // One rocket from the pod's muzzle along the gun.
    void Fire2(eng::GameObject& muzzleFlash);

protected:
    void BindRecord() override;
    void InitializeWeapons() override;
};

}  // namespace brakk

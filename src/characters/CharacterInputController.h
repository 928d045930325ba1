#pragma once
// The input state a character reads each step, and the base of every source that writes it: the
// player's devices and the computer's soldiers alike only fill these fields.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "world/HitData.h"

namespace brakk {

class CharacterInputController : public eng::Component {
public:
    float verAxis = 0;  // forward and back, -1..1
    float horAxis = 0;  // left and right, -1..1
    bool primaryFire = false;
    bool secondaryFire = false;  // throw the explosive
    bool powerOn = false;
    bool use = false;  // enter or leave a vehicle
    bool jump = false;
    bool crouch = false;  // held
    bool dive = false;
    bool bulletTime = false;
    bool nextPrimary = false;
    bool previousPrimary = false;
    HitData hitData;  // the controller's aim result
    bool targetInSight = true;
    bool verticallyInRange = false;
    int selectedVehicle = 0;  // which vehicle the player asks to have built
    bool buildVehicle = false;

    // Not virtual: every controller starts through its own InitializeSpecific.
    void Initialize() { InitializeSpecific(); }
    virtual void InitializeSpecific() {}
    // Where a shot fired from position should fly; none by default.
    virtual eng::Vec3 GetBulletDirection(const eng::Vec3& position);
    // Clears the input state (each controller knows which of its fields are input).
    virtual void Reset() {}

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("verAxis", verAxis);
        v("horAxis", horAxis);
        v("primaryFire", primaryFire);
        v("secondaryFire", secondaryFire);
        v("powerOn", powerOn);
        v("use", use);
        v("jump", jump);
        v("crouch", crouch);
        v("dive", dive);
        v("bulletTime", bulletTime);
        v("nextPrimary", nextPrimary);
        v("previousPrimary", previousPrimary);
        v("targetInSight", targetInSight);
        v("verticallyInRange", verticallyInRange);
        v("selectedVehicle", selectedVehicle);
        v("buildVehicle", buildVehicle);
    }
};

}  // namespace brakk

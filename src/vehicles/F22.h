#pragma once
// The jet fighter: a body without gravity that flies along its nose, two exhaust plumes, four
// missile launch points under the wings and an engine loop. Its controllers do the flying.
#include "vehicles/F22Data.h"
#include "vehicles/FlightBounds.h"
#include "vehicles/Vehicle.h"

namespace brakk {

class F22 : public Vehicle {
public:
    F22Data f22Data;
    eng::Vec3 SetVec3;

    void InitializeSpecific() override;
    void UpdateSpecific() override;
    void ActivateRearThrust();
    void DeactivateRearThrust();

private:
    FlightBounds bounds_;
};

}  // namespace brakk

#pragma once
// The player at the wheel of a car: throttle, steering, drift on "Jump", and "Use" to get out.
#include <cstdint>

#include "vehicles/VehicleInputController.h"

namespace brakk {

class Car;

class CarUserController : public VehicleInputController {
public:
    eng::Ref<Car> car;

    void Initialize() override;
    void Update() override;
    void UserInput();
    void Destroy() override;

private:
    // "Use" pressed in the frame the player got in was that getting in.
    uint64_t attachedFrame_ = 0;
};

}  // namespace brakk

#pragma once
// The player in the tank: drive with the movement axes, turn the turret with the look axis, aim
// the barrel where the camera looks, fire with "Fire1", get out with "Use".
#include "vehicles/VehicleInputController.h"

namespace brakk {

class Tank;

class TankUserController : public VehicleInputController {
public:
    eng::Ref<Tank> tank;
    bool continuesX = true;  // the turret follows the look axis; on phones the stick sets an offset
    float storedY = 0;       // the turret's yaw when the stick was last let go
    float maxAngle = 45;
    float lerpFactor = 0.7f;

    void Initialize() override;
    void Update() override;
    void UserInput();
    void Aim();
    void Fire();

private:
    uint64_t attachedFrame_ = 0;  // "Use" in the frame he got in was that getting in
};

}  // namespace brakk

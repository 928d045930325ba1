#pragma once
// An enemy tank: idle until the player comes within range, then it slews the turret and barrel
// onto him, fires a volley of five, and cools down turning the turret home while it rocks
// back and forth.
#include "enemies/TargetData.h"
#include "engine/reflect/EnumInfo.h"
#include "vehicles/VehicleInputController.h"

namespace brakk {

class Tank;
struct TankData;

class TankAIController : public VehicleInputController {
public:
    enum class State { INACTIVE, IDLE, AIM, FIRE, COOLDOWN };

    eng::Ref<Tank> tank;
    TargetData targetData;
    State state = State::IDLE;
    float driveTimer = 5;
    int driveDirection = 1;
    int cooldown = 5;  // shots left in the volley
    float deltaTime = 0;

    void Initialize() override;
    void Update() override;
    void Aim();
    void Fire();
};

BRAKK_ENUM(TankAIController::State, INACTIVE, IDLE, AIM, FIRE, COOLDOWN)

}  // namespace brakk

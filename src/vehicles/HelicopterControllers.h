#pragma once
// Who flies the light helicopter. The player flies it as every rotor-craft and fires the twin
// guns, one after the other, at the point under the camera centre with "Fire1"; the computer
// fires volleys of five paired shots, cools down, and after two volleys flies on to the next way
// point.
#include "engine/reflect/EnumInfo.h"
#include "vehicles/RotorcraftControllers.h"

namespace brakk {

class Helicopter;
struct HelicopterData;

class HelicopterUserController : public RotorcraftUserController {
public:
    eng::Ref<Helicopter> helicopter;
    int currentBarrel = 0;  // shots fired: odd ones leave the second gun

    void Initialize() override;
    void Update() override;
};

class HelicopterAIController : public RotorcraftAIController {
public:
    enum class State { INACTIVE, IDLE, AIM, FIRE, COOLDOWN, MOVING, LIFTOFF };
    static constexpr float kCooldown = 3;

    eng::Ref<Helicopter> helicopter;
    State state = State::LIFTOFF;

    void Initialize() override;
    void Update() override;
    void Fire();
};

BRAKK_ENUM(HelicopterAIController::State, INACTIVE, IDLE, AIM, FIRE, COOLDOWN, MOVING, LIFTOFF)

}  // namespace brakk

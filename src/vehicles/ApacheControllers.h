#pragma once
// Who flies the gunship. The player flies it as every rotor-craft, turns the chin gun to the point
// under the camera centre and fires it with "Fire1", and ripples the four pods with "Fire2"; the
// computer fires two volleys of five from the chin gun, then a rocket from each pod, two by two,
// and moves on to the next way point, riding up and down a little wherever it hovers.
#include "engine/reflect/EnumInfo.h"
#include "vehicles/RotorcraftControllers.h"

namespace brakk {

class Apache;

class ApacheUserController : public RotorcraftUserController {
public:
    eng::Ref<Apache> apache;
    int currentLauncher = 1;  // rockets fired so far, from 1: the pod that fires is the next one round

    void Initialize() override;
    void Update() override;
    // The chin gun looks at the point under the camera centre.
    void Aim();
};

class ApacheAIController : public RotorcraftAIController {
public:
    enum class State { INACTIVE, IDLE, AIM, FIRE, FIRE2, COOLDOWN, MOVING, LIFTOFF };
    static constexpr float kCooldown = 1;

    eng::Ref<Apache> apache;
    State state = State::LIFTOFF;
    float currentRof2 = 0;     // time left to the next pod pair
    int currentLauncher = -1;  // its sign flips: 1 fires the inner pods, -1 the outer ones

    void Initialize() override;
    void Update() override;
};

BRAKK_ENUM(ApacheAIController::State, INACTIVE, IDLE, AIM, FIRE, FIRE2, COOLDOWN, MOVING, LIFTOFF)

}  // namespace brakk

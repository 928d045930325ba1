#pragma once
// Who drives the heavy tank. The player drives and swings the turret as in the tank, fires the
// cannons with "Fire1" and lobs grenades at the marker under the camera centre with "Fire2"; the
// computer fires five cannon shots, then six grenades, then cools down for five seconds.
#include <cstdint>

#include "enemies/TargetData.h"
#include "engine/reflect/EnumInfo.h"
#include "vehicles/VehicleInputController.h"

namespace brakk {

class MammothTank;

class MammothTankUserController : public VehicleInputController {
public:
    eng::Ref<MammothTank> mammothTank;
    float deltaTime = 0;
    eng::Ref<eng::GameObject> grenadeTarget;  // the marker every heavy tank lobs at
    int currentBarrel1 = 0;                   // cannon shots fired
    int currentBarrel2 = 0;                   // grenades fired
    bool continuesX = true;
    float storedY = 0;
    float maxAngle = 45;
    float lerpFactor = 0.7f;

    void Initialize() override;
    void Update() override;
    void UserInput();
    void Aim();
    void Fire1(eng::GameObject& muzzleFlash);
    void Fire2(eng::GameObject& muzzleFlash, eng::GameObject* target);

private:
    uint64_t attachedFrame_ = 0;  // "Use" in the frame he got in was that getting in
};

class MammothTankAIController : public VehicleInputController {
public:
    enum class State { INACTIVE, IDLE, AIM, FIRE1, FIRE2, COOLDOWN };

    eng::Ref<MammothTank> mammothTank;
    TargetData targetData;
    State state = State::IDLE;
    int currentWeaponSide = -1;  // its sign alternates the muzzles of both weapons
    float cooldownTimer = 5;
    int cooldown = 6;  // shot pairs left in the cycle
    float deltaTime = 0;

    void Initialize() override;
    void Update() override;
    void Aim();
    void Fire1(eng::GameObject& muzzleFlash);
    void Fire2(eng::GameObject& muzzleFlash, eng::GameObject* target);
};

BRAKK_ENUM(MammothTankAIController::State, INACTIVE, IDLE, AIM, FIRE1, FIRE2, COOLDOWN)

}  // namespace brakk

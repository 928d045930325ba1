#pragma once
// What the player's and the computer's controllers of both rotor-craft share. The player's levels
// the craft, holds its heading on the look axis, climbs on "Jump", sinks on "Crouch" and aims at
// the point under the camera centre; the computer's lifts off, lays out a cross of five way points
// round its hover point, faces the target, and flies from point to point between volleys.
#include <array>
#include <cstdint>

#include "enemies/TargetData.h"
#include "engine/physics/RaycastHit.h"
#include "vehicles/TurretAiming.h"
#include "vehicles/VehicleInputController.h"

namespace brakk {

class Rotorcraft;
struct RotorcraftData;

class RotorcraftUserController : public VehicleInputController {
public:
    eng::RaycastHit rayCastHit;  // the last aim ray's hit
    float deltaTime = 0;
    bool continuesX = true;  // the look axis turns it; on phones the stick sets an offset
    float storedY = 0;
    float maxAngle = 25;
    float lerpFactor = 0.7f;
    float heading = 0;  // the yaw it flies at, applied each physics step

    void Initialize() override;
    void FixedUpdate() override;
    void Destroy() override;
    // Axes and buttons, the heading, and getting out on "Use".
    void UserInput();
    // The point under the camera centre, beyond the craft itself.
    eng::Vec3 AimPoint();

protected:
    Rotorcraft* craft() const;

private:
    void Leave();
    eng::Ref<Rotorcraft> rotorcraft_;
    uint64_t attachedFrame_ = 0;  // "Use" in the frame he got in was that getting in
};

class RotorcraftAIController : public VehicleInputController {
public:
    static constexpr int kVolley = 5;

    TargetData targetData;
    int fired = 0;          // volleys since the last move
    int cooldown = kVolley;  // shots left in the volley
    float cooldownTimer = 2;
    bool clearPath = false;
    int currentPosition = 0;  // way-point index
    std::array<eng::Vec3, 5> movingPositions;
    float movementTimer = 0;
    float upAndDownTimer = 0;
    float upAndDownMovement = 0.25f;
    eng::Vec3 startPosition;
    float deltaTime = 0;

    void Initialize() override;
    // The cross round where it hovers: here, then 25 east, north, west and south of here.
    void SetPositions();
    // The next way point, and whether the way there is clear.
    void CalculateNewPosition();

protected:
    Rotorcraft* craft() const;
    // The target and this frame's time; false when there is nothing to fight.
    bool BeginFrame();
    // Spins the rotor up, then climbs 25 above where it stood; true once it is up there.
    bool LiftOff();
    // One frame of the flight to the next way point; true on arrival.
    bool MoveToNextPosition();
    // Turns the model and gun toward the target; true when on target.
    bool AimAI(eng::GameObject* gun);
    // Rides up and down a little about its hover height.
    void Bob();
    void StartMoving();
    // One frame of the pause after a volley; true, the next volley loaded, once it is over.
    bool CoolDown(float pause);
    // One frame of the move to the next way point, aiming on the way while the path is clear;
    // true on arrival, with the pause before the next volley set.
    bool MoveOn(float pause, eng::GameObject* gun);

private:
    eng::Ref<Rotorcraft> rotorcraft_;
};

}  // namespace brakk

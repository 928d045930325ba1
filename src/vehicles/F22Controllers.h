#pragma once
// Who flies the jet. The player pitches it on the vertical axis and rolls it on the horizontal,
// holds a cruise speed that "Jump" boosts and "Crouch" brakes, launches missiles in turn from the
// four launch points at what lies under the camera centre and drops bombs on what lies below. The
// computer climbs to its cruise height, circles after a marker that flies a circle of its own,
// banks round a target in range until it lies ahead, makes a level bombing run of four bombs, flies
// on and patrols again; a short ray ahead of its nose ends it against the ground or a building.
#include <cstdint>

#include "enemies/TargetData.h"
#include "engine/math/Quat.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/scene/Layers.h"
#include "vehicles/VehicleInputController.h"

namespace brakk {

class F22;
struct F22Data;

class F22UserController : public VehicleInputController {
public:
    eng::Ref<F22> f22;
    bool boost = false;
    bool brake = false;
    float multiply = 1;  // the engine loop's pitch
    float rof2 = 2;      // seconds between bombs
    float currentRof2 = 0;
    int currentLauncher = 1;  // the next launch point, 1 to 4
    float maxSpeed = 65;      // cruise speed; boost adds 35, braking takes 35 off
    float rotX = 0;           // roll step, degrees per frame at 60 frames a second
    float rotY = 0;           // pitch step
    float deltaTime = 0;

    void Initialize() override;
    void Update() override;
    void FixedUpdate() override;
    void UserInput();
    void Fire1(eng::GameObject& launchPoint);
    void Fire2();
    // The launch point whose turn it is; the turn passes on.
    eng::GameObject* GetCurrentLauncher();
    eng::GameObject* GetBombTarget() const;
    eng::GameObject* GetMissileTarget() const;
    void Destroy() override;
    // The speed it holds with the buttons as they are.
    float TargetSpeed() const;
    // Whether it stands or rolls on the ground or a roof.
    bool OnTheGround() const;

private:
    void Leave();
    eng::Quat pendingTurn_ = eng::Quat::Identity();  // the turn since the last physics step
    uint64_t attachedFrame_ = 0;
};

class F22AIController : public VehicleInputController {
public:
    enum class State { INACTIVE, FIRE, PATROL, LIFTOFF };
    static constexpr int kMissionFlyingThroughEverything = 25;

    eng::Ref<F22> f22;
    TargetData targetData;
    State state = State::LIFTOFF;
    int fired = 0;  // bombs dropped in this run
    float returnToPatrolDistance = 250;
    float rotateTimer = 3;
    float rotateDirection = -1;  // +1 circles to the right
    float thrustSpeed = 50;
    eng::Vec3 attackPosition;  // where the run began
    eng::Vec3 targetPosition;  // the target's position when it began
    eng::Vec3 groundPosition;  // the jet over the ground, at the target's height
    bool targetInRange = false;
    eng::RaycastHit rayCastHit;
    eng::LayerMask layerMask = 0;
    float deltaTime = 0;

    void Initialize() override;
    void Update() override;
    void Fire(eng::GameObject* target);
    void Attack();
    bool TargetInSight() const;
    void RotatePlaneInCircle();
    void ResetAngle();
    // Circles toward the side of the nose the target lies on.
    void CalculateTargetSideOfForward(const eng::Vec3& position, const eng::Vec3& targetPosition);
    // The patrol marker goes with it.
    void Destroy() override;

private:
    // Where the pose the jet was placed in sends it, on the first frame it flies.
    void SetOut();
    bool Crashed();
    void Patrol();
    void PatrolInRange();
    bool setOut_ = false;
};

BRAKK_ENUM(F22AIController::State, INACTIVE, FIRE, PATROL, LIFTOFF)

}  // namespace brakk

#pragma once
// Who mans a gun emplacement. The player swings it with the look axis, points its guns where the
// camera looks and fires alternate muzzles; the computer swings the head onto the player, fires
// volleys of alternating pairs and swings back to rest between them.
#include <cstdint>

#include "enemies/TargetData.h"
#include "engine/reflect/EnumInfo.h"
#include "vehicles/VehicleInputController.h"
#include "world/HitData.h"

namespace brakk {

class Emplacement;
struct TurretData;

class EmplacementUserController : public VehicleInputController {
public:
    eng::Ref<Emplacement> turret;
    float deltaTime = 0;
    int currentBarrel = 0;  // shots fired: odd ones leave the second muzzle
    HitData hitData;        // the machine gun's last aim hit
    bool continuesX = true; // false on phones: the stick sets an offset from the resting heading
    float storedY = 0;
    float maxAngle = 35;
    float lerpFactor = 0.7f;

    void Initialize() override;
    void Update() override;
    void UserInput();
    void Aim();
    // What the launcher locks onto: what lies under the camera centre, but never a launcher.
    eng::GameObject* GetTarget() const;
    void Fire(eng::GameObject& muzzleFlash, eng::GameObject* target);
    void Destroy() override;

private:
    uint64_t attachedFrame_ = 0;  // "Use" in the frame he got in was that getting in
};

class TurretUserController : public EmplacementUserController {};
class MissileTurretUserController : public EmplacementUserController {};

class EmplacementAIController : public VehicleInputController {
public:
    enum class State { INACTIVE, IDLE, AIM, FIRE, COOLDOWN };

    eng::Ref<Emplacement> turret;
    TargetData targetData;
    State state = State::IDLE;
    int currentBarrel = -1;  // its sign alternates the muzzles
    int cooldown = 0;        // shot pairs left in the volley
    float cooldownTimer = 0;
    float deltaTime = 0;

    void Initialize() override;
    void Update() override;
    void Aim();
    void Fire(eng::GameObject& muzzleFlash, eng::GameObject* target);
};

class TurretAIController : public EmplacementAIController {};
class MissileTurretAIController : public EmplacementAIController {};

BRAKK_ENUM(EmplacementAIController::State, INACTIVE, IDLE, AIM, FIRE, COOLDOWN)

}  // namespace brakk

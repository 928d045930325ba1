#pragma once
// The boss's computer controller: it works through the route of dummies the mission's scene lays
// out in stages ("BossMission" + m + "/BossDummies/Stage" + s, dummies "Dummy" + k + behaviour),
// walking, jumping, firing, starting spawners, waiting for a sight of the player and taunting as
// each dummy's name says, and moves to the next stage's route when its health falls to the
// running stage's threshold.
#include <memory>
#include <string>

#include "characters/CharacterInputController.h"
#include "characters/CharacterMotor.h"
#include "enemies/CharacterBossData.h"
#include "enemies/TargetData.h"
#include "engine/math/Geometry.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/scene/Layers.h"

namespace brakk {

class Boss;

class CharacterBossInput : public CharacterInputController {
public:
    // DODGE is never entered.
    enum class States { IDLE, MOVE, DODGE, ATTACK, SPAWNENEMIES, STAGESWITCH, TAUNT, WAIT };

    static constexpr float kArrival = 0.5f;
    static constexpr float kReach = 1.5f;  // a dummy nearer than this is worked on where the boss stands
    static constexpr float kAttackTime = 5;
    static constexpr float kTauntTime = 5;
    static constexpr eng::LayerMask kGroundMask = 0x6001;
    static constexpr eng::LayerMask kSightMask = 0xE401;

    eng::Ref<Boss> boss;
    std::shared_ptr<CharacterBossData> bossData;
    TargetData targetData;
    eng::Ref<CharacterMotor> characterMotor;
    States state = States::IDLE;
    float deltaTime = 0;
    eng::Ray ray;
    eng::RaycastHit rayCastHit;
    eng::LayerMask layerMask = kGroundMask;

    void InitializeSpecific() override;
    void Update() override;
    eng::Vec3 GetBulletDirection(const eng::Vec3& position) override;
    void Reset() override;

    // The dummy's behaviour: its name less "Dummy" and its number, "Attack" for any attack.
    std::string GetBehaviourFromDummy(const eng::GameObject& dummy) const;
    bool LineOfSightWithPlayer();

private:
    void GetStages();
    void GetDummys();
    void CheckDummy();
    void SetState(const std::string& behaviour);
    void StageStep(float health);
    void SetSpawnersInDummysActive(eng::GameObject& dummy, bool enabled);
    eng::Vec3 TargetPosition(const eng::GameObject& dummy);
    void RotateToTarget(const eng::Vec3& position);
    void Jump();
    bool GroundedCheck();
    void SwitchTaunt(bool on);
    // The route has nothing left to work on: the stage had no dummies or ran past its last.
    bool RouteEnded() const;
};

BRAKK_ENUM(CharacterBossInput::States, IDLE, MOVE, DODGE, ATTACK, SPAWNENEMIES, STAGESWITCH, TAUNT, WAIT)

}  // namespace brakk

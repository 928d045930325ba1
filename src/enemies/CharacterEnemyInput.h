#pragma once
// A soldier's computer controller: walks from where it appeared to its spawn point, stands, closes
// in on the player within its home radius and stops to shoot within its attack radius; it writes
// only the walk axis and the fire flag and turns the soldier toward where it goes.
#include "characters/CharacterInputController.h"
#include "enemies/CharacterEnemyData.h"
#include "enemies/TargetData.h"
#include "engine/reflect/EnumInfo.h"

namespace brakk {

class Enemy;

class CharacterEnemyInput : public CharacterInputController {
public:
    // SPAWNHOME is never entered.
    enum class States { SPAWN, IDLE, SPAWNHOME, HOME, ATTACK };

    static constexpr float kArrival = 0.5f;
    static constexpr float kVerticalReach = 0.5f;
    static constexpr float kLedgeReach = 3;  // how much farther a soldier at an edge shoots

    eng::Ref<Enemy> enemy;  // set on the template
    States state = States::SPAWN;
    CharacterEnemyData AIData;
    TargetData targetData;
    eng::Vec3 sourceLocation;  // the ground under the soldier when it was set up
    eng::Vec3 targetLocation;  // where the walk from the spawn object ends
    float speed = 0;
    float targetLocationTimer = 0;  // seconds the walk may still take

    void InitializeSpecific() override;
    void Update() override;
    eng::Vec3 GetBulletDirection(const eng::Vec3& position) override;
    void Reset() override;

    template <class V>
    void Reflect(V& v) {
        CharacterInputController::Reflect(v);
        v("enemy", enemy);
    }

private:
    void RotateToPosition(const eng::Vec3& position);
    eng::Vec3 CheckSourceLocation(const eng::Vec3& position) const;
    eng::Vec3 CheckTargetLocation(const eng::Vec3& spawnPoint) const;
    // False at a drop one step ahead of from, which also widens the attack radius.
    bool CheckFutureVerticalOffset(const eng::Vec3& from);
    void Walk(bool forward) {
        verAxis = forward ? 1.0f : 0.0f;
        primaryFire = false;
    }
};

BRAKK_ENUM(CharacterEnemyInput::States, SPAWN, IDLE, SPAWNHOME, HOME, ATTACK)

}  // namespace brakk

/*
 * Registers the power kinds by class name and applies each one step per frame: two move the global
 * time scale, the third the avatar's jump height.
 */
#include "missions/Powers.h"

#include <algorithm>

#include "characters/Brakk.h"
#include "characters/CharacterMotor.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/time/Time.h"

namespace brakk {

BRAKK_CLASS(PowerNone, Power);
BRAKK_CLASS(PowerSlowMo, Power);
BRAKK_CLASS(PowerFastMo, Power);
BRAKK_CLASS(PowerSuperJump, Power);

// The factors apply per frame, so the ramps follow the frame rate.
bool PowerSlowMo::Update(bool powerOn) {
    // Holding takes 1 to 0.9, 0.81 and on down to 0.3; releasing climbs back and stops at 1.
    eng::Time::SetTimeScale(std::clamp(eng::Time::timeScale() * (powerOn ? 0.9f : 1.1f), kSlowest, 1.0f));
    return powerOn;
}

bool PowerFastMo::Update(bool powerOn) {
    eng::Time::SetTimeScale(std::clamp(eng::Time::timeScale() * (powerOn ? 1.1f : 0.9f), 1.0f, kFastest));
    return powerOn;
}

void PowerSuperJump::InitializeSpecific(eng::GameObject& parent) { parentScript = parent.GetComponent<Brakk>(); }

bool PowerSuperJump::Update(bool powerOn) {
    jumpboost = powerOn ? jumpboost * 1.15f + 0.001f : jumpboost * 0.9f;
    jumpboost = std::clamp(jumpboost, kMinimum, kMaximum);
    Brakk* brakk = parentScript.Get();
    CharacterMotor* motor = brakk ? brakk->characterMotor.Get() : nullptr;
    if (motor) {
        // previousOn is still set only in the first frame after release, so one charge triggers
        // one jump. The boost has already decayed once by then: a charge of 10 adds 9.
        if (!powerOn && previousOn) motor->inputJump = true;
        motor->jumping.baseHeight = jumpboost + brakk->characterData.jumpHeight;
    }
    previousOn = powerOn;
    return powerOn;
}

}  // namespace brakk

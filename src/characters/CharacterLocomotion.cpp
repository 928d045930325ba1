#include "characters/CharacterLocomotion.h"

#include <algorithm>

#include "characters/CharacterMotor.h"
#include "characters/Jetpack.h"
#include "engine/anim/Animator.h"

namespace brakk {

BRAKK_COMPONENT(CharacterLocomotion, eng::Component);

namespace {

// The share of the motor's top speed a full stick asks for (the character's physics step scales
// its axes so): the figure's full run.
constexpr float kFullStick = 0.7f;

}  // namespace

void CharacterLocomotion::Update() {
    eng::Animator* animator = GetComponent<eng::Animator>();
    if (!animator) return;
    // Without a motor (a body left by death) it stands still.
    eng::Vec3 local;
    if (const CharacterMotor* motor = GetComponent<CharacterMotor>()) {
        eng::Vec3 v = motor->movement.velocity;
        float run = std::max(motor->movement.maxForwardSpeed * kFullStick, 0.1f);
        local = transform().InverseTransformDirection({v.x, 0, v.z}) / run;
    }
    animator->SetFloat("Horizontal", local.x);
    animator->SetFloat("Vertical", local.z);
    const Jetpack* pack = GetComponent<Jetpack>();
    animator->SetBool("Jetpack", pack && pack->jetpackState);
}

}  // namespace brakk

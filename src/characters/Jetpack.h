#pragma once
// The jet pack the shop sells: while the jump button is held the avatar climbs, up to a ceiling
// speed, with a flame and a roar.
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"

namespace brakk {

class Brakk;

class Jetpack : public eng::Component {
public:
    static constexpr float kThrustPerStep = 3;  // metres a second gained each physics step
    static constexpr float kClimbSpeed = 15;

    eng::Ref<Brakk> brakk;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::GameObject> jetpack;  // the pack with its flame
    bool jetpackOn = false;     // the input this frame
    bool jetpackState = false;  // as of the last physics step

    // Straps the pack on the avatar's back.
    void Initialize();
    void Update() override;
    void FixedUpdate() override;

private:
    void SetFlame(bool on);
};

}  // namespace brakk

/*
 * Spins and bobs a model through its local transform, scaled by frame time.
 */
#include "missions/PickUpSpin.h"

#include <cmath>
#include <numbers>

#include "engine/time/Time.h"

namespace brakk {

BRAKK_COMPONENT(PickUpSpin, eng::Component);

void PickUpSpin::Update() {
    float dt = eng::Time::deltaTime();
    phase_ += dt * bobsPerSecond;
    transform().SetLocalRotation(transform().localRotation() * eng::Quat::AngleAxis(degreesPerSecond * dt, eng::Vec3::Up()));
    eng::Vec3 p = transform().localPosition();
    // phase_ counts whole bobs, so 0.25 gives the full bobHeight. The local height is overwritten,
    // not added to.
    p.y = bobHeight * std::sin(phase_ * 2 * std::numbers::pi_v<float>);
    transform().SetLocalPosition(p);
}

}  // namespace brakk

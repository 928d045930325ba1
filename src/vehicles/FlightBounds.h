#pragma once
// Keeps the aircraft in play: one the player flies meets an invisible wall where the ground below
// it ends and a ceiling above the tallest towers; one nobody flies that falls off the world is
// destroyed rather than left falling.
#include "engine/math/Vec.h"
#include "engine/physics/Rigidbody.h"

namespace brakk {

class Vehicle;

class FlightBounds {
public:
    static constexpr float kCeiling = 260;

    // Once a frame, after the aircraft moved.
    void Keep(Vehicle& aircraft, eng::Rigidbody* body);

private:
    eng::Vec3 lastOverGround_;
    bool known_ = false;
};

}  // namespace brakk

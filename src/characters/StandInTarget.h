#pragma once
// Stands in for the player's avatar until it exists: a small figure that walks the streets on the
// "Horizontal" (turn) and "Vertical" (forward and back) axes, starts at the mission's spawn point
// and is what the camera follows.
#include "engine/scene/Component.h"

namespace brakk {

class StandInTarget : public eng::Component {
public:
    float walkSpeed = 7;     // metres a second
    float turnSpeed = 140;   // degrees a second
    float gravity = 20;      // metres a second squared

    bool placed() const { return placed_; }

    void Update() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("walkSpeed", walkSpeed);
        v("turnSpeed", turnSpeed);
        v("gravity", gravity);
    }

private:
    // Moves to the spawn point once the mission has one and hands itself to the camera.
    bool Place();
    bool placed_ = false;
    float fallSpeed_ = 0;
};

}  // namespace brakk

#pragma once
// Stands in for the player's avatar until it exists: a small figure that walks the streets on the
// "Horizontal" (turn) and "Vertical" (forward and back) axes once the mission has placed it at its
// spawn point, and is what the camera follows. Fallen out of the world, it is put back there.
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace brakk {

class StandInTarget : public eng::Component {
public:
    float walkSpeed = 7;     // metres a second
    float turnSpeed = 140;   // degrees a second
    float gravity = 20;      // metres a second squared
    float killHeight = -25;  // below this it has left the world

    bool placed() const { return placed_; }
    // Moves to the spawn point and hands itself to the camera.
    void Place(const eng::GameObject& spawn);

    void Update() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("walkSpeed", walkSpeed);
        v("turnSpeed", turnSpeed);
        v("gravity", gravity);
        v("killHeight", killHeight);
    }

private:
    bool placed_ = false;
    eng::Vec3 spawnPosition_;
    eng::Quat spawnRotation_;
    float fallSpeed_ = 0;
};

}  // namespace brakk

#pragma once
// What a contact callback receives: the other side, the touching points and how fast they met.
#include <vector>

#include "engine/math/Vec.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vec3 point;
    // Points from the other collider toward this one.
    Vec3 normal;
    // Negative while the shapes overlap.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Valid during the callback it is handed to: keep a Ref of the collider or body to hold on to it.
struct Collision {
    // The other side's collider (a child collider of its body for compound shapes) and body (none
    // for static level geometry).
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::vector<ContactPoint> contacts;
    // Velocity of the other side minus that of this one, taken before the step that brought them
    // together (so the impact speed survives the bounce).
    Vec3 relativeVelocity;

    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace eng

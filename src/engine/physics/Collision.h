#pragma once
// What a contact callback receives: the other side, the touching points and how fast they met. It
// is handed over for the callback only, but a copy may be kept: colliders and bodies are held by
// weak handles and read as none once destroyed; the points and velocities are as of the step.
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Object.h"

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
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

struct Collision {
    // The other side's collider (a child collider of its body for compound shapes) and body (none
    // for static level geometry).
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    std::vector<ContactPoint> contacts;
    // Velocity of the other side minus that of this one, taken before the step that brought them
    // together (so the impact speed survives the bounce).
    Vec3 relativeVelocity;

    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace eng

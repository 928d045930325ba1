#pragma once
// The result of a ray or shape cast. Its collider is a plain pointer, valid until the end of the
// frame in which the cast ran (destroys happen at the end of a frame); whatever keeps a hit longer
// (a weapon's aim, a projectile's target) keeps `Ref<Collider>(hit.collider)` and tests it.
#include "engine/math/Vec.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;

    // The body the collider belongs to; none for static geometry.
    Rigidbody* rigidbody() const;
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace eng

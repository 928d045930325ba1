#pragma once
// The result of a ray or shape cast. A hit may be kept across frames (a weapon's last target): it
// holds its collider by a weak handle, so once the collider is destroyed, collider, gameObject,
// transform and rigidbody read as none, while point, normal and distance stay as they were cast.
#include "engine/math/Vec.h"
#include "engine/scene/Object.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Ref<Collider> collider;

    // The body the collider belongs to now; none for static geometry.
    Rigidbody* rigidbody() const;
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace eng

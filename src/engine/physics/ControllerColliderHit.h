#pragma once
// One touch of a collider during a character controller's move. Handed over for the callback; a
// copy may be kept, since the collider and controller are weak handles that read as none once
// destroyed.
#include "engine/math/Vec.h"
#include "engine/scene/Object.h"

namespace eng {

class CharacterController;
class Collider;
class GameObject;
class Transform;

struct ControllerColliderHit {
    Vec3 point;
    // The touched surface's normal, pointing toward the capsule.
    Vec3 normal;
    // Unit direction of the part of the move that touched (up, sideways or down).
    Vec3 moveDirection;
    // How far the capsule had travelled in this move when it touched.
    float moveLength = 0;
    Ref<Collider> collider;
    Ref<CharacterController> controller;

    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace eng

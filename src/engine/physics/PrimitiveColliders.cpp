#include "engine/physics/PrimitiveColliders.h"

namespace eng {

Collider::Shape BoxCollider::DescribeShape() const {
    Shape s;
    s.kind = Shape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

Collider::Shape SphereCollider::DescribeShape() const {
    Shape s;
    s.kind = Shape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

Collider::Shape CapsuleCollider::DescribeShape() const {
    Shape s;
    s.kind = Shape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

BRAKK_CLASS(Collider, Component);
BRAKK_COMPONENT(BoxCollider, Collider);
BRAKK_COMPONENT(SphereCollider, Collider);
BRAKK_COMPONENT(CapsuleCollider, Collider);

}  // namespace eng

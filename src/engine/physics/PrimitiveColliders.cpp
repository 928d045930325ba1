/*
 * Describes the box, sphere and capsule to the collider base as Shape values built from their
 * public fields. A box can also take its size from the object's mesh: Awake records whether its
 * fields are still at their defaults, and the next PrepareShape does the fitting if they still
 * are.
 */
#include "engine/physics/PrimitiveColliders.h"

#include "engine/render/MeshFilter.h"

namespace eng {

bool BoxCollider::FitToMesh() {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->hasMesh()) return false;
    const Bounds& b = filter->sharedMesh()->bounds();
    center = b.center;
    size = b.Size();
    return true;
}

void BoxCollider::Awake() { fitPending_ = size == Vec3::One() && center == Vec3::Zero(); }

void BoxCollider::PrepareShape() {
    // Only if nobody set a size since it was added.
    if (fitPending_ && size == Vec3::One() && center == Vec3::Zero()) FitToMesh();
    // Cleared even when no mesh was found, so a box set back to unit size later is not fitted
    // behind its owner's back.
    fitPending_ = false;
}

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

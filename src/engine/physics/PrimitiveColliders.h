#pragma once
// The primitive colliders: box, sphere and capsule, each with a centre in the object's own frame.
#include "engine/physics/Collider.h"

namespace eng {

// A box left at its default size when it is added fits the object's mesh, if it has one.
class BoxCollider : public Collider {
public:
    Vec3 center;
    Vec3 size{1, 1, 1};

    // Sizes and centres the box to the bounds of the object's mesh; false when there is none.
    bool FitToMesh();

    void Awake() override;
    Shape DescribeShape() const override;
    template <class V>
    void Reflect(V& v) {
        Collider::Reflect(v);
        v("center", center);
        v("size", size);
    }

protected:
    void PrepareShape() override;

private:
    bool fitPending_ = false;
};

class SphereCollider : public Collider {
public:
    Vec3 center;
    float radius = 0.5f;

    Shape DescribeShape() const override;
    template <class V>
    void Reflect(V& v) {
        Collider::Reflect(v);
        v("center", center);
        v("radius", radius);
    }
};

class CapsuleCollider : public Collider {
public:
    Vec3 center;
    float radius = 0.5f;
    float height = 2;   // end to end, caps included
    int direction = 1;  // axis: 0 x, 1 y, 2 z

    Shape DescribeShape() const override;
    template <class V>
    void Reflect(V& v) {
        Collider::Reflect(v);
        v("center", center);
        v("radius", radius);
        v("height", height);
        v("direction", direction);
    }
};

}  // namespace eng

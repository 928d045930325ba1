#pragma once
// A collider from a triangle mesh. Static mesh colliders collide with their triangles; a convex one,
// or any mesh collider on a body, is the convex hull of the mesh's vertices. Without a mesh of its
// own it takes the mesh of the object's MeshFilter.
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

class Mesh;

class MeshCollider : public Collider {
public:
    bool convex = false;

    // Copies the mesh; indices come three per triangle.
    void SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
    void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
    void SetMesh(const Mesh& mesh);
    const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }

    Shape DescribeShape() const override;
    template <class V>
    void Reflect(V& v) {
        Collider::Reflect(v);
        v("convex", convex);
    }

protected:
    void PrepareShape() override;

private:
    std::shared_ptr<const CollisionMesh> mesh_;
    uint32_t meshVersion_ = 0;
};

}  // namespace eng

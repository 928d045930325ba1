/*
 * Holds a shared triangle mesh, set by a caller or taken from the MeshFilter, and describes it to
 * the physics world.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace eng {

void MeshCollider::SetMesh(const Mesh& mesh) { SetMesh(mesh.vertices(), mesh.triangles()); }

void MeshCollider::PrepareShape() {
    if (mesh_) return;
    if (const MeshFilter* filter = GetComponent<MeshFilter>(); filter && filter->hasMesh()) SetMesh(*filter->sharedMesh());
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
    auto m = std::make_shared<CollisionMesh>();
    m->vertices = std::move(vertices);
    m->indices = std::move(indices);
    SetMesh(std::shared_ptr<const CollisionMesh>(std::move(m)));
}

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    // Bumped on every assignment, so the described shape compares unequal even if a new mesh lands
    // at a freed one's address.
    ++meshVersion_;
}

Collider::Shape MeshCollider::DescribeShape() const {
    Shape s;
    s.kind = Shape::Kind::Mesh;
    // Borrowed, not owned: valid only while the mesh data stays alive, and null when none is set.
    s.mesh = mesh_.get();
    s.meshVersion = meshVersion_;
    s.convex = convex;
    return s;
}

BRAKK_COMPONENT(MeshCollider, Collider);

}  // namespace eng

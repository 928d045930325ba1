#pragma once
// Base of every collider. A collider belongs to the nearest live rigid body above it (its own
// object's included) and becomes part of that body's compound shape; without a body it is static
// level geometry. Fields may be changed at any time: the physics world picks up those of triggers,
// controllers and colliders on bodies before its next step or the next frame's first query. Static
// level geometry is read again only when it moves, is enabled, gains or loses a body, or on
// Physics::SyncTransforms, so a step costs nothing for the scenery that stays as it is.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Component.h"

namespace eng {

class Rigidbody;
struct ColliderBinding;

// Triangle mesh data shared between a mesh collider and whoever built it.
struct CollisionMesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // Touches report enter and exit but never push.
    bool isTrigger = false;

    // The body this collider moves with; none for static colliders.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider (its transform's pose when it is not in the world).
    Bounds bounds() const;

    // Friction and bounciness; the default material when none is set.
    const std::shared_ptr<const PhysicsMaterial>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<const PhysicsMaterial> material);
    const PhysicsMaterial& effectiveMaterial() const {
        return material_ ? *material_ : PhysicsMaterial::Default();
    }

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        v("isTrigger", isTrigger);
        v("material", materialPath_);
    }

    // What the physics world builds; sizes are in the collider's own frame before scale.
    struct Shape {
        enum class Kind { Box, Sphere, Capsule, Mesh, Controller } kind = Kind::Box;
        Vec3 center;
        Vec3 size;          // box
        float radius = 0;   // sphere, capsule
        float height = 0;   // capsule
        int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
        const CollisionMesh* mesh = nullptr;
        uint32_t meshVersion = 0;
        bool convex = false;
        bool operator==(const Shape&) const = default;
    };
    virtual Shape DescribeShape() const = 0;

protected:
    // Called before the shape is first built, once every component of the object is awake.
    virtual void PrepareShape() {}

private:
    friend class PhysicsWorld;
    friend class CharacterController;
    std::string materialPath_;
    std::shared_ptr<const PhysicsMaterial> material_;
    std::unique_ptr<ColliderBinding> binding_;
};

}  // namespace eng

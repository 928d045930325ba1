/*
 * Ties a collider's lifetime to the physics world: enabling adds it, disabling or destroying
 * removes it, and each step is skipped when no world exists. Body lookup walks the transform tree,
 * while bounds come from the built Bullet shape. The hit and contact accessors go through their
 * collider and give null without one.
 */
#include "engine/physics/Collider.h"

#include "engine/app/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/PhysicsBinding.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

Collider::Collider() : binding_(std::make_unique<ColliderBinding>(*this)) {}

Collider::~Collider() {
    // The binding is still alive here, since members are destroyed after this body runs.
    if (PhysicsWorld* w = System<PhysicsWorld>()) w->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // A controller moves itself, so it reports no body even with one on its own object.
    if (dynamic_cast<const CharacterController*>(this)) return nullptr;
    // Climbs from the collider's own object; an inactive body is passed over and the search
    // continues upward.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject().components())
            if (auto* b = dynamic_cast<Rigidbody*>(comp.get()); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

Bounds Collider::bounds() const {
    PhysicsWorld* w = System<PhysicsWorld>();
    // Applies pending changes first, or the box could come from an outdated shape.
    if (w && isActiveAndEnabled()) w->SyncForQuery();
    if (!binding_->shape) return Bounds(transform().position(), Vec3{});
    btVector3 lo, hi;
    binding_->shape->getAabb(PhysicsWorld::ShapePose(*this), lo, hi);
    return Bounds::FromMinMax(FromBt(lo), FromBt(hi));
}

void Collider::SetMaterial(std::shared_ptr<const PhysicsMaterial> material) { material_ = std::move(material); }

void Collider::OnEnable() {
    // A material already set wins over the path. A bare "Ice" loads "PhysicMaterials/Ice"; a name
    // containing a slash is used unchanged.
    if (!material_ && !materialPath_.empty()) {
        material_ = PhysicsMaterial::Load(materialPath_.find('/') == std::string::npos ? "PhysicMaterials/" + materialPath_
                                                                                       : materialPath_);
    }
    if (PhysicsWorld* w = System<PhysicsWorld>()) w->Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = System<PhysicsWorld>()) w->Remove(*this);
}

GameObject* Collision::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? &collider->transform() : nullptr; }
GameObject* ControllerColliderHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* ControllerColliderHit::transform() const { return collider ? &collider->transform() : nullptr; }
// Looked up at call time, so reparenting after the cast can change the answer.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace eng

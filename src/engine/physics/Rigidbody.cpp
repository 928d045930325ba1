/*
 * Passes a body's motion requests on to Bullet and reads its motion back. Calls that change motion
 * fetch the Bullet body through Body(), which has the physics world build it if needed; reads take
 * the body as it is and fall back to zero or to the transform when there is none. Non-finite input
 * is logged and dropped before it can reach the simulation. Changes of the centre of mass only
 * mark the compound dirty, and moves only write the transform, so both take effect when the world
 * next syncs.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsBinding.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {

// The body once the world has built it (building it now if this body is new).
btRigidBody* Body(Rigidbody& r, BodyBinding& b) {
    // Still null afterwards for a disabled body or without a physics world, so callers must test
    // the result.
    if (!b.body && r.isActiveAndEnabled())
        if (PhysicsWorld* w = System<PhysicsWorld>()) w->SyncForQuery();
    return b.body.get();
}

// World inertia tensor times v.
btVector3 InertiaTimes(const btRigidBody& rb, const btVector3& v) {
    // The inertia is diagonal only in the body's own frame, so v is rotated into it, scaled per
    // axis and rotated back. Bullet stores inverses: with an inverse of 0.5, a component of 3
    // becomes 6. An inverse of 0 means the axis cannot turn, and yields 0 instead of a division by
    // zero.
    const btMatrix3x3& basis = rb.getWorldTransform().getBasis();
    btVector3 local = basis.transpose() * v;
    const btVector3& inv = rb.getInvInertiaDiagLocal();
    for (int i = 0; i < 3; ++i) local[i] = inv[i] > 0 ? local[i] / inv[i] : 0;
    return basis * local;
}

}  // namespace

Rigidbody::Rigidbody() : binding_(std::make_unique<BodyBinding>(*this)) {}

Rigidbody::~Rigidbody() {
    // Also runs after OnDisable has removed the body, so Remove must accept one it no longer
    // holds.
    if (PhysicsWorld* w = System<PhysicsWorld>()) w->Remove(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = System<PhysicsWorld>()) w->Add(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = System<PhysicsWorld>()) w->Remove(*this);
}

bool Rigidbody::Refuse(const char* what, const Vec3& v) const {
    if (v.IsFinite()) return false;
    Log::Error("[Physics] '" + gameObject().name() + "': Rigidbody " + what + " refused: not finite");
    return true;
}

// Does not build the body, so a newly enabled one reads zero until something syncs the world.
Vec3 Rigidbody::velocity() const {
    return binding_->body ? FromBt(binding_->body->getLinearVelocity()) : Vec3{};
}

void Rigidbody::SetVelocity(const Vec3& v) {
    if (Refuse("velocity", v)) return;
    if (btRigidBody* rb = Body(*this, *binding_); rb && !isKinematic) {
        rb->setLinearVelocity(ToBt(v));
        // Setting a zero velocity leaves a sleeping body asleep.
        if (v.SqrLength() > 0) rb->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    return binding_->body ? FromBt(binding_->body->getAngularVelocity()) : Vec3{};
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (Refuse("angular velocity", w)) return;
    if (btRigidBody* rb = Body(*this, *binding_); rb && !isKinematic) {
        rb->setAngularVelocity(ToBt(w));
        if (w.SqrLength() > 0) rb->activate(true);
    }
}

Vec3 Rigidbody::centerOfMass() const {
    if (customCenterOfMass_) return centerOfMass_;
    // autoCenter includes the object's scale, which is divided out to give a point in the object's
    // own frame: 3 at scale 2 gives 1.5. An axis scaled to 0 gives 0.
    Vec3 s = transform().lossyScale();
    const Vec3& c = binding_->autoCenter;
    return {s.x != 0 ? c.x / s.x : 0, s.y != 0 ? c.y / s.y : 0, s.z != 0 ? c.z / s.z : 0};
}

void Rigidbody::SetCenterOfMass(const Vec3& localPoint) {
    if (Refuse("centre of mass", localPoint)) return;
    centerOfMass_ = localPoint;
    customCenterOfMass_ = true;
    binding_->compoundDirty = true;
}

void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass_ = false;
    binding_->compoundDirty = true;
}

Vec3 Rigidbody::worldCenterOfMass() const {
    // Bullet puts a body's origin at its centre of mass. While the compound is dirty that origin
    // still reflects the old centre, so the point is worked out from the transform instead.
    if (binding_->body && !binding_->compoundDirty) return FromBt(binding_->body->getWorldTransform().getOrigin());
    return transform().TransformPoint(centerOfMass());
}

void Rigidbody::SetDensity(float density) {
    if (!std::isfinite(density) || !(density > 0)) {
        Log::Error("[Physics] '" + gameObject().name() + "': Rigidbody density must be positive (" +
                   std::to_string(density) + ")");
        return;
    }
    // Brings totalVolume up to date with colliders that came or went. Without any volume the mass
    // stays as it was; a density of 1000 and a volume of 0.002 give a mass of 2.
    if (PhysicsWorld* w = System<PhysicsWorld>(); w && isActiveAndEnabled()) w->SyncForQuery();
    if (binding_->totalVolume > 0) mass = density * binding_->totalVolume;
}

bool Rigidbody::IsSleeping() const { return binding_->body && !binding_->body->isActive(); }

void Rigidbody::Sleep() {
    if (btRigidBody* rb = Body(*this, *binding_); rb && !isKinematic) {
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        rb->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* rb = Body(*this, *binding_); rb && !isKinematic) rb->activate(true);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (Refuse("force", force)) return;
    btRigidBody* rb = Body(*this, *binding_);
    if (!rb || isKinematic || rb->getInvMass() <= 0) return;
    // Bullet divides by the mass, so the two modes that ignore mass multiply by it first: at mass
    // 4, a VelocityChange of 3 is an impulse of 12 and adds 3 to the velocity. The mass comes from
    // the built body rather than the field, which may have changed since the last sync.
    const btScalar m = 1 / rb->getInvMass();
    switch (mode) {
        case ForceMode::Force: rb->applyCentralForce(ToBt(force)); break;
        case ForceMode::Acceleration: rb->applyCentralForce(ToBt(force) * m); break;
        case ForceMode::Impulse: rb->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: rb->applyCentralImpulse(ToBt(force) * m); break;
    }
    rb->activate(true);
}

void Rigidbody::AddRelativeForce(const Vec3& localForce, ForceMode mode) {
    if (Refuse("force", localForce)) return;
    AddForce(transform().TransformDirection(localForce), mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    if (Refuse("force", force) || Refuse("force position", worldPoint)) return;
    btRigidBody* rb = Body(*this, *binding_);
    if (!rb || isKinematic || rb->getInvMass() <= 0) return;
    const btScalar m = 1 / rb->getInvMass();
    // Bullet expects the point as an offset from the centre of mass, in world axes.
    const btVector3 rel = ToBt(worldPoint) - rb->getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force: rb->applyForce(ToBt(force), rel); break;
        case ForceMode::Acceleration: rb->applyForce(ToBt(force) * m, rel); break;
        case ForceMode::Impulse: rb->applyImpulse(ToBt(force), rel); break;
        case ForceMode::VelocityChange: rb->applyImpulse(ToBt(force) * m, rel); break;
    }
    rb->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (Refuse("torque", torque)) return;
    btRigidBody* rb = Body(*this, *binding_);
    if (!rb || isKinematic || rb->getInvMass() <= 0) return;
    switch (mode) {
        case ForceMode::Force: rb->applyTorque(ToBt(torque)); break;
        // The counterpart of multiplying by the mass in AddForce: the inertia cancels the one
        // Bullet divides by.
        case ForceMode::Acceleration: rb->applyTorque(InertiaTimes(*rb, ToBt(torque))); break;
        case ForceMode::Impulse: rb->applyTorqueImpulse(ToBt(torque)); break;
        case ForceMode::VelocityChange: rb->applyTorqueImpulse(InertiaTimes(*rb, ToBt(torque))); break;
    }
    rb->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vec3& localTorque, ForceMode mode) {
    if (Refuse("torque", localTorque)) return;
    AddTorque(transform().TransformDirection(localTorque), mode);
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
    const btRigidBody* rb = binding_->body.get();
    if (!rb) return {};
    return FromBt(rb->getVelocityInLocalPoint(ToBt(worldPoint) - rb->getWorldTransform().getOrigin()));
}

Vec3 Rigidbody::position() const {
    const btRigidBody* rb = binding_->body.get();
    if (!rb) return transform().position();
    Quat r = FromBt(rb->getWorldTransform().getRotation());
    // The simulated origin is the centre of mass, so its rotated offset is taken off to get the
    // object's position: an unrotated body at height 5 with an offset of 1 upwards has its object
    // at height 4.
    return FromBt(rb->getWorldTransform().getOrigin()) - r * binding_->comOffset;
}

Quat Rigidbody::rotation() const {
    const btRigidBody* rb = binding_->body.get();
    return rb ? FromBt(rb->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::MovePosition(const Vec3& p) {
    if (Refuse("position", p)) return;
    transform().SetPosition(p);
}

void Rigidbody::MoveRotation(const Quat& q) {
    if (!q.IsFinite()) {
        Log::Error("[Physics] '" + gameObject().name() + "': Rigidbody rotation refused: not finite");
        return;
    }
    transform().SetRotation(q);
}

BRAKK_COMPONENT(Rigidbody, Component);

}  // namespace eng

#pragma once
// The Bullet side of colliders and bodies; only the physics facility sees it.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TransformWatch.h"

namespace eng {

class CharacterController;

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// What a Bullet collision object stands for (its user pointer).
struct PhysicsProxy {
    enum class Kind : uint8_t { StaticCollider, Trigger, Body, Controller };
    Kind kind = Kind::StaticCollider;
    uint64_t serial = 0;               // creation order: keys contact pairs in a stable order
    Collider* collider = nullptr;      // the collider of a standalone object
    Rigidbody* body = nullptr;         // the body (Body), or the body a trigger moves with
};

struct ColliderBinding {
    explicit ColliderBinding(Collider& c) : watch(c) {}
    size_t index = 0;  // in the world's collider list
    TransformWatch<Collider> watch;
    int pendingIndex = -1;   // in the world's list of colliders that came or lost their body
    int changingIndex = -1;  // in the world's list of colliders whose fields are read every step
    bool findOwner = false;  // a body above it came or went
    bool woken = false;      // a static collider kept awake for the next step
    PhysicsProxy proxy;
    std::unique_ptr<btCollisionShape> shape;        // built with the transform's scale
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btCollisionObject> object;      // standalone: static, trigger or controller
    Rigidbody* owner = nullptr;                     // body it moves with
    int childIndex = -1;                            // in the owner's compound
    Collider::Shape built;
    Vec3 builtScale{1, 1, 1};
    bool builtTrigger = false;
    bool valid = false;       // the shape was accepted
    bool refused = false;     // the current shape was refused (logged once)
    bool needsRebuild = true;
    bool isController = false;
    uint32_t poseSeen = 0;
    float volume = 0;
    Vec3 shapeCenter;  // world-scaled centre offset, in the object's rotated frame
};

struct BodyBinding {
    explicit BodyBinding(Rigidbody& b) : watch(b) {}
    size_t index = 0;  // in the world's body list
    TransformWatch<Rigidbody> watch;
    PhysicsProxy proxy;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> children;
    std::vector<Collider*> riders;  // triggers that move with the body
    bool compoundDirty = true;
    bool toBuild = false;  // on the world's list of bodies to build before the next query
    bool inWorld = false;
    // Settings the body was built with.
    float mass = -1, drag = -1, angularDrag = -1;
    bool useGravity = true, isKinematic = false;
    int constraints = -1;
    Vec3 comOffset;  // object origin to centre of mass, in the object's rotated frame
    Vec3 autoCenter;
    float totalVolume = 0;
    uint32_t poseSeen = 0;
    Vec3 preStepVelocity;
    int depth = 0;  // bodies above it in the tree (ragdoll bones): written back after them
    // The last two stepped poses, for interpolation.
    Vec3 previousPosition, currentPosition;
    Quat previousRotation, currentRotation;
    bool hasPoses = false;
};

}  // namespace eng

#include "engine/physics/PhysicsWorld.h"

namespace eng {

inline PhysicsProxy* ProxyOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsProxy*>(o->getUserPointer()) : nullptr;
}

// Storage the queries reuse, so the common query allocates nothing.
struct PhysicsWorld::QueryScratch {
    btAlignedObjectArray<const btDbvtNode*> stack;
    std::vector<const btCollisionObject*> candidates;
    btCollisionObject piece;  // stands in for one part of a compound body
};

// A pair of collision objects that touched, with what each side is told.
struct PhysicsWorld::Pair {
    uint64_t keyA = 0, keyB = 0;  // serials, keyA < keyB
    const btCollisionObject* a = nullptr;
    const btCollisionObject* b = nullptr;
    bool trigger = false;
    bool wasTouching = false;
    bool touching = false;
    bool dead = false;
    Ref<Collider> colliderA, colliderB;
    Ref<GameObject> receiverA, receiverB;
    Collision forA, forB;
    size_t contactsA = 0, contactsB = 0;  // filled this step
};

}  // namespace eng

#pragma once
// The physics world of the running engine over Bullet: keeps the simulation in step with the
// colliders, bodies and controllers of live objects, steps it in each physics step and delivers
// contact and trigger callbacks afterwards, in the creation order of the objects involved.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/TransformWatch.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btTransform;

namespace eng {

class CharacterController;
class Collider;
class Engine;
class GameObject;
class Rigidbody;
class Transform;
struct PhysicsProxy;

class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;


    void BeginFrame() override;
    void PhysicsStep(float dt) override;
    // Applies every pending change now, field changes of static colliders included (a step reads
    // those only when the collider moves, comes back or gains or loses a body).
    void Sync();
    // What queries and moves call: the changes a step applies once per frame and step, and in
    // between only the objects that moved, came or went.
    void SyncForQuery();

    Vec3 gravity() const { return gravity_; }
    void SetGravity(const Vec3& g);

    bool LayersCollide(int a, int b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    LayerMask CollisionMask(int layer) const;

    // Queries; see Physics.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask, bool hitTriggers,
                 RaycastHit* hit);
    int RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask, bool hitTriggers,
                   std::vector<RaycastHit>& out);
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, LayerMask mask,
                    bool hitTriggers, RaycastHit* hit);
    int OverlapSphere(const Vec3& center, float radius, LayerMask mask, bool hitTriggers, std::vector<Collider*>& out);

    // Registration by the components' OnEnable and OnDisable.
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);

    // For the character controller and the queries.
    btDiscreteDynamicsWorld& bullet() { return *world_; }
    // The collider a hit on o stands for (childIndex picks the part of a compound body).
    static Collider* ColliderOf(const btCollisionObject* o, int childIndex);
    static GameObject* ReceiverOf(const PhysicsProxy& p);
    // The layer a collision object answers to.
    static int LayerOf(const btCollisionObject* o, int childIndex);
    // Where a collider's shape sits in the world: its transform with the centre offset applied.
    static btTransform ShapePose(const Collider& c);
    // Moves a standalone object (controller) to a new pose and refreshes its broadphase entry.
    void Place(btCollisionObject& o, const btTransform& t);

    size_t bodyCount() const { return bodies_.size(); }

private:
    class Dispatcher;
    struct Pair;
    struct QueryScratch;

    // How far a sync looks: moved, come and gone objects only; those and the fields of everything
    // but static colliders (a step); everything.
    enum class Scope { Moved, Changes, Everything };
    void Apply(Scope scope);
    void Visit(Collider& c);
    void Pend(Collider& c);
    void Unpend(Collider& c);
    void SetChanging(Collider& c, bool changing);
    void NeedsBuild(Rigidbody& b);
    void Wake(Collider& c);
    // Sync of one collider or body; see PhysicsWorld.cpp.
    void SyncCollider(Collider& c);
    void SyncBody(Rigidbody& b);
    bool BuildShape(Collider& c, const Vec3& scale, bool onBody);
    void DetachCollider(Collider& c);
    void AttachStandalone(Collider& c);
    void RebuildCompound(Rigidbody& b);
    void ApplyBodySettings(Rigidbody& b);
    void AddBodyToWorld(Rigidbody& b);
    void RemoveBodyFromWorld(Rigidbody& b);
    void WriteBack();
    void UpdateDepth(Rigidbody& b);
    void Interpolate(float blend);
    void ForgetPairs(const btCollisionObject* o);
    uint64_t NextSerial() { return ++serial_; }

    // Contacts; see PhysicsContacts.cpp.
    void CollectContacts();
    void DeliverContacts();

    Vec3 gravity_{0, -9.81f, 0};
    std::array<LayerMask, 32> matrix_;
    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<Collider*> colliders_;
    // What a sync looks at besides the bodies: colliders that came or lost their body, those whose
    // objects moved, and those whose fields a step reads (triggers, controllers, colliders on bodies
    // and refused ones). Static level geometry is on none of them while it stays as it is.
    std::vector<Collider*> pending_;
    TransformWatchList<Collider> moved_;
    std::vector<Collider*> changing_;
    std::vector<Collider*> changingScratch_;
    // Static colliders sleep, so that a step neither recomputes their bounds nor looks at their
    // pairs with sleeping bodies; one placed since the last step is awake for the next.
    std::vector<Collider*> woken_;
    std::vector<Rigidbody*> bodies_;
    TransformWatchList<Rigidbody> movedBodies_;
    std::vector<Rigidbody*> bodiesToBuild_;
    std::vector<Pair> pairs_;
    std::unique_ptr<QueryScratch> scratch_;
    std::vector<uint64_t> pairOrder_;
    bool depthsDirty_ = false;  // a body came or went: nesting depths are counted again
    uint64_t syncedFrame_ = ~0ull, syncedStep_ = ~0ull;  // of the last sync that read fields
    bool delivering_ = false;
    uint64_t serial_ = 0;
    int maxDepth_ = 0;
    // Mirrors the engine's step accumulator, to know the frame's last step and how far past it
    // the frame ends.
    double accumulator_ = 0;
    int stepsLeft_ = 0;
    float blend_ = 1;  // how far the frame ends between the last two steps
    uint64_t steps_ = 0;
};

}  // namespace eng

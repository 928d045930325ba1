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
    // Applies field, activation and transform changes to the simulation.
    void Sync();
    // What queries and moves call: a full sync once per frame and step, and in between only the
    // objects whose transforms moved or that came or went (field changes wait for the next one).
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
    // Beside each collider, its transform and the pose version last synced: the quick scan of a
    // query touches nothing else.
    struct Watch {
        const Transform* transform;
        uint32_t seen;
    };
    std::vector<Watch> watches_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Pair> pairs_;
    std::unique_ptr<QueryScratch> scratch_;
    std::vector<uint64_t> pairOrder_;
    bool ownersDirty_ = false;
    bool membersChanged_ = true;  // colliders or bodies came or went since the last sync
    uint64_t syncedFrame_ = ~0ull, syncedStep_ = ~0ull;  // a body came or went: colliders look for their owner again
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

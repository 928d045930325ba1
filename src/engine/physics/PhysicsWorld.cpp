/*
 * Keeps a Bullet world in step with the scene's colliders and rigid bodies and carries simulated
 * poses back to their transforms. Adding a component only queues work. Apply later visits
 * colliders, which build shapes and mark bodies, and then bodies, which gather those shapes into a
 * compound. A step runs Apply, Bullet, WriteBack and then the contacts, in that order. Pose
 * versions stored in the bindings tell moves made by other code from the world's own writes.
 * Bullet holds raw pointers to shapes and proxies in those bindings, so the order of teardown
 * matters throughout.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsBinding.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace eng {

namespace {

// False for a NaN or infinite origin or rotation. SyncCollider asks this before a standalone
// collider's pose reaches the broadphase.
bool FinitePose(const btTransform& t) {
    return FromBt(t.getOrigin()).IsFinite() && FromBt(t.getRotation()).IsFinite();
}

std::string Describe(const Vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

Vec3 Abs(const Vec3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Friction and bounciness of a contact from the two colliders' materials.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    // The index selects a child when the object is a body; ColliderOf ignores it for standalone
    // objects. A side without a collider uses the default material. The results overwrite what
    // Bullet computed for this contact point.
    Collider* c0 = PhysicsWorld::ColliderOf(w0->getCollisionObject(), index0);
    Collider* c1 = PhysicsWorld::ColliderOf(w1->getCollisionObject(), index1);
    const PhysicsMaterial& m0 = c0 ? c0->effectiveMaterial() : PhysicsMaterial::Default();
    const PhysicsMaterial& m1 = c1 ? c1->effectiveMaterial() : PhysicsMaterial::Default();
    cp.m_combinedFriction =
        PhysicsMaterial::Combine(m0.dynamicFriction, m0.frictionCombine, m1.dynamicFriction, m1.frictionCombine);
    cp.m_combinedRestitution =
        PhysicsMaterial::Combine(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
    return true;
}

// Kinematic bodies count as movable too, while a trigger counts only when it rides a body.
// needsCollision uses this to drop two standalone triggers, or one against static geometry.
bool IsMovable(const PhysicsProxy& p) {
    switch (p.kind) {
        case PhysicsProxy::Kind::Body:
        case PhysicsProxy::Kind::Controller: return true;
        case PhysicsProxy::Kind::Trigger: return p.body != nullptr;
        case PhysicsProxy::Kind::StaticCollider: return false;
    }
    return false;
}

}  // namespace

// Decides which pairs of objects the narrow phase looks at.
class PhysicsWorld::Dispatcher final : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* config, PhysicsWorld& world) : btCollisionDispatcher(config), world_(world) {}

    // Replaces Bullet's own test without calling the base class. Both sides need a proxy, one must
    // be awake and their layers must collide. The child index of -1 picks the body's own layer, so
    // a child collider's layer plays no part here.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        const PhysicsProxy* pa = ProxyOf(a);
        const PhysicsProxy* pb = ProxyOf(b);
        if (!pa || !pb) return false;
        // Static colliders sleep between changes, so a sleeping body resting on one costs nothing.
        // Wake rouses the collider for one step when it is placed or moved, which lets the pair
        // through again.
        if (!a->isActive() && !b->isActive()) return false;
        if (!world_.LayersCollide(LayerOf(a, -1), LayerOf(b, -1))) return false;
        using K = PhysicsProxy::Kind;
        if (pa->kind == K::Trigger || pb->kind == K::Trigger) {
            const Rigidbody* ba = pa->body;
            const Rigidbody* bb = pb->body;
            if (ba && ba == bb) return false;  // a trigger riding on the body it touches
            return IsMovable(*pa) || IsMovable(*pb);
        }
        // Triggers were settled above. What is left for a controller is dynamic bodies; static
        // geometry, kinematic bodies and other controllers are turned away.
        if (pa->kind == K::Controller || pb->kind == K::Controller) {
            const btCollisionObject* other = pa->kind == K::Controller ? b : a;
            const PhysicsProxy* po = pa->kind == K::Controller ? pb : pa;
            return po->kind == K::Body && !other->isStaticOrKinematicObject();
        }
        // One side must be dynamic, since the solver cannot push a static or kinematic object.
        return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
    }

private:
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(Engine&) {
    matrix_.fill(kAllLayers);
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<Dispatcher>(config_.get(), *this);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world keeps raw pointers to these four parts and deletes none of them, so they must
    // exist first and outlive it.
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(ToBt(gravity_));
    // Static objects only move when we move them, and then we refresh their bounds ourselves.
    world_->setForceUpdateAllAabbs(false);
    // A process-wide Bullet hook. It fires only for objects flagged CF_CUSTOM_MATERIAL_CALLBACK,
    // which AttachStandalone and RebuildCompound set.
    gContactAddedCallback = &CombineMaterials;
    scratch_ = std::make_unique<QueryScratch>();
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders go before bodies: detaching a child rebuilds its body's compound, so the body must
    // still be there.
    for (Collider* c : colliders_) {
        DetachCollider(*c);
        c->binding_->watch.Stop();
        // The bindings belong to the components, not to this world, so they must not keep slots in
        // lists that vanish with it.
        c->binding_->pendingIndex = c->binding_->changingIndex = -1;
    }
    for (Rigidbody* b : bodies_) {
        RemoveBodyFromWorld(*b);
        b->binding_->watch.Stop();
        b->binding_->toBuild = false;
    }
}

void PhysicsWorld::SetGravity(const Vec3& g) {
    // A refused vector leaves the previous gravity in force.
    if (!g.IsFinite()) {
        Log::Error("[Physics] gravity refused: not a finite vector");
        return;
    }
    gravity_ = g;
    world_->setGravity(ToBt(g));
    for (Rigidbody* b : bodies_)
        if (b->binding_->body) b->binding_->body->activate(true);
}

// Row a alone is enough because IgnoreLayerCollision writes both rows. A layer outside 0 to 31
// collides with everything.
bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (matrix_[a] & Layers::Mask(b)) != 0;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Error("[Physics] IgnoreLayerCollision: layer out of range (" + std::to_string(a) + ", " +
                   std::to_string(b) + ")");
        return;
    }
    // Ignoring layers 3 and 5 clears Mask(5) in row 3 and Mask(3) in row 5, so the answer does not
    // depend on which layer is named first.
    if (ignore) {
        matrix_[a] &= ~Layers::Mask(b);
        matrix_[b] &= ~Layers::Mask(a);
    } else {
        matrix_[a] |= Layers::Mask(b);
        matrix_[b] |= Layers::Mask(a);
    }
}

// An out-of-range layer gives an empty mask here, whereas LayersCollide answers true for it.
LayerMask PhysicsWorld::CollisionMask(int layer) const {
    return layer >= 0 && layer < 32 ? matrix_[layer] : 0u;
}

// Reads shapeCenter, so BuildShape must have run. A controller stays upright: its centre is scaled
// but not rotated, and the object's rotation is dropped. A centre of (0, 1, 0) at scale 2 sits 2
// units above the position however the object is turned.
btTransform PhysicsWorld::ShapePose(const Collider& c) {
    const Transform& t = c.transform();
    const Vec3& center = c.binding_->shapeCenter;
    if (c.binding_->isController)
        return btTransform(btQuaternion::getIdentity(), ToBt(t.position() + Vec3::Scale(center, Abs(t.lossyScale()))));
    return ToBt(t.TransformPoint(center), t.rotation());
}

// For a body, childIndex is a slot in children, which matches the compound because RebuildCompound
// adds the shapes in that order. A negative or too large index falls back to the first child, or
// to null if there is none.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) {
    const PhysicsProxy* p = ProxyOf(o);
    if (!p) return nullptr;
    if (p->kind == PhysicsProxy::Kind::Body) {
        const auto& children = p->body->binding_->children;
        if (childIndex >= 0 && childIndex < static_cast<int>(children.size())) return children[childIndex];
        return children.empty() ? nullptr : children.front();
    }
    return p->collider;
}

// For a body this is the object holding the Rigidbody, not the child whose collider was touched.
GameObject* PhysicsWorld::ReceiverOf(const PhysicsProxy& p) {
    if (p.kind == PhysicsProxy::Kind::Body) return &p.body->gameObject();
    return p.collider ? &p.collider->gameObject() : nullptr;
}

// A negative childIndex asks about the body as a whole and gives the layer of the Rigidbody's
// object; otherwise the collider's own layer counts. A body without colliders still answers with
// its layer, and an object without a proxy with 0.
int PhysicsWorld::LayerOf(const btCollisionObject* o, int childIndex) {
    if (Collider* c = ColliderOf(o, childIndex)) {
        const PhysicsProxy* p = ProxyOf(o);
        if (childIndex < 0 && p->kind == PhysicsProxy::Kind::Body) return p->body->gameObject().layer();
        return c->gameObject().layer();
    }
    const PhysicsProxy* p = ProxyOf(o);
    return p && p->body ? p->body->gameObject().layer() : 0;
}

// Setting both transforms leaves no gap between them that could read as motion. The bounds are
// refreshed by hand because, with forced updates off, Bullet skips sleeping objects.
void PhysicsWorld::Place(btCollisionObject& o, const btTransform& t) {
    o.setWorldTransform(t);
    o.setInterpolationWorldTransform(t);
    if (o.getBroadphaseHandle()) world_->updateSingleAabb(&o);
}

// ---- registration ----

void PhysicsWorld::Add(Collider& c) {
    // Nothing is built yet; that happens at the next Apply. The index is the slot in colliders_
    // that lets Remove work without a search.
    ColliderBinding& cb = *c.binding_;
    cb.index = colliders_.size();
    cb.needsRebuild = true;
    cb.poseSeen = 0;
    cb.isController = dynamic_cast<CharacterController*>(&c) != nullptr;
    colliders_.push_back(&c);
    moved_.Start(cb.watch, c.transform());
    Pend(c);
}

void PhysicsWorld::Remove(Collider& c) {
    ColliderBinding& cb = *c.binding_;
    // A second removal, or one for a collider that was never added, ends here without touching the
    // lists.
    if (cb.index >= colliders_.size() || colliders_[cb.index] != &c) return;
    DetachCollider(c);
    // The last entry takes the freed slot and has its index corrected. If c is the last entry
    // itself, this changes nothing.
    colliders_[cb.index] = colliders_.back();
    colliders_[cb.index]->binding_->index = cb.index;
    colliders_.pop_back();
    cb.watch.Stop();
    Unpend(c);
    SetChanging(c, false);
    cb.needsRebuild = true;
}

// pendingIndex keeps a collider to one slot however often it is queued before the next Apply.
void PhysicsWorld::Pend(Collider& c) {
    ColliderBinding& cb = *c.binding_;
    if (cb.pendingIndex >= 0) return;
    cb.pendingIndex = static_cast<int>(pending_.size());
    pending_.push_back(&c);
}

void PhysicsWorld::Unpend(Collider& c) {
    ColliderBinding& cb = *c.binding_;
    // The slot is blanked, not erased: erasing would shift the slots of other colliders, and Apply
    // may be walking the list at this moment.
    if (cb.pendingIndex >= 0) pending_[cb.pendingIndex] = nullptr;
    cb.pendingIndex = -1;
}

// changing_ holds the colliders that a step looks at even if they did not move. Leaving it swaps
// the last entry into the gap, so the order is not kept.
void PhysicsWorld::SetChanging(Collider& c, bool changing) {
    ColliderBinding& cb = *c.binding_;
    if (changing == (cb.changingIndex >= 0)) return;
    if (changing) {
        cb.changingIndex = static_cast<int>(changing_.size());
        changing_.push_back(&c);
        return;
    }
    Collider* last = changing_.back();
    changing_[cb.changingIndex] = last;
    last->binding_->changingIndex = cb.changingIndex;
    changing_.pop_back();
    // Has to come last: if c was the final entry, the lines above have just written its old index
    // back.
    cb.changingIndex = -1;
}

// Rouses a static object for the next step, so that sleeping bodies touching it are tested against
// it again. It is listed once, and PhysicsStep puts it back to sleep. cb.object must exist.
void PhysicsWorld::Wake(Collider& c) {
    ColliderBinding& cb = *c.binding_;
    if (cb.woken) return;
    cb.woken = true;
    cb.object->forceActivationState(ACTIVE_TAG);
    woken_.push_back(&c);
}

// Marks the compound stale and queues the body once. Apply works through the queue after visiting
// the colliders, so ten children added together cost one rebuild.
void PhysicsWorld::NeedsBuild(Rigidbody& b) {
    BodyBinding& bb = *b.binding_;
    bb.compoundDirty = true;
    if (bb.toBuild) return;
    bb.toBuild = true;
    bodiesToBuild_.push_back(&b);
}

void PhysicsWorld::Add(Rigidbody& b) {
    BodyBinding& bb = *b.binding_;
    bb.index = bodies_.size();
    bodies_.push_back(&b);
    movedBodies_.Start(bb.watch, b.transform());
    NeedsBuild(b);
    depthsDirty_ = true;
    // The colliders below may belong to it now.
    b.gameObject().VisitSubtree(false, [&](GameObject& g) {
        // The slot test passes over colliders that are not registered with this world.
        for (Collider* c : g.GetComponents<Collider>())
            if (c->binding_->index < colliders_.size() && colliders_[c->binding_->index] == c) {
                c->binding_->findOwner = true;
                Pend(*c);
            }
        return true;
    });
}

void PhysicsWorld::Remove(Rigidbody& b) {
    BodyBinding& bb = *b.binding_;
    if (bb.index >= bodies_.size() || bodies_[bb.index] != &b) return;
    // The children keep their shapes until the next Apply builds them anew, under another body or
    // on their own. Clearing owner now keeps DetachCollider from reaching back into this body
    // then.
    for (Collider* c : bb.children) {
        c->binding_->owner = nullptr;
        c->binding_->childIndex = -1;
        c->binding_->needsRebuild = true;
        c->binding_->findOwner = true;
        Pend(*c);
    }
    bb.children.clear();
    // Triggers riding on the body become static.
    for (Collider* c : bb.riders) {
        c->binding_->owner = nullptr;
        // The rider's object stays in the world until it is rebuilt, so its proxy must let go of
        // this body at once.
        c->binding_->proxy.body = nullptr;
        c->binding_->needsRebuild = true;
        c->binding_->findOwner = true;
        Pend(*c);
    }
    bb.riders.clear();
    RemoveBodyFromWorld(b);
    bodies_[bb.index] = bodies_.back();
    bodies_[bb.index]->binding_->index = bb.index;
    bodies_.pop_back();
    bb.watch.Stop();
    // The queue holds raw pointers, so a body that leaves must not stay in it.
    if (bb.toBuild) std::erase(bodiesToBuild_, &b);
    bb.toBuild = false;
    depthsDirty_ = true;
}

// ---- building ----

bool PhysicsWorld::BuildShape(Collider& c, const Vec3& scale, bool onBody) {
    // Returns false on refusal and leaves cb.shape empty. The old shape is freed right here, so it
    // must be out of the world already; SyncCollider sees to that with DetachCollider. The scale
    // is expected to be absolute.
    ColliderBinding& cb = *c.binding_;
    cb.shape.reset();
    cb.meshInterface.reset();
    cb.volume = 0;
    const Collider::Shape s = c.DescribeShape();
    cb.shapeCenter = s.center;
    // Logs the first refusal only. Later ones, even for another reason, stay quiet until a build
    // succeeds and clears the flag.
    auto refuse = [&](const std::string& why) {
        if (!cb.refused)
            Log::Error("[Physics] '" + c.gameObject().name() + "': " + std::string(c.ClassName()) + " refused: " + why);
        cb.refused = true;
        return false;
    };
    if (!s.center.IsFinite()) return refuse("centre is not finite");
    using K = Collider::Shape::Kind;
    const float kPi = 3.14159265f;
    switch (s.kind) {
        case K::Box: {
            Vec3 half = Vec3::Scale(s.size, scale) * 0.5f;
            if (!s.size.IsFinite() || !(s.size.x > 0 && s.size.y > 0 && s.size.z > 0))
                return refuse("size must be positive " + Describe(s.size));
            // Catches an axis scaled to zero. The negated form refuses NaN as well, for which the
            // comparisons are false.
            if (!(half.x > 0 && half.y > 0 && half.z > 0)) return refuse("scaled to nothing");
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // The margin is a fifth of the smallest half extent, capped at 0.04. A half extent of
            // 0.05 gives 0.01, and from 0.2 upwards the cap applies.
            box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.2f));
            cb.shape = std::move(box);
            cb.volume = 8 * half.x * half.y * half.z;
            break;
        }
        case K::Sphere: {
            // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 2,
            // 3) becomes 1.5.
            float r = s.radius * std::max({scale.x, scale.y, scale.z});
            if (!std::isfinite(s.radius) || !(s.radius > 0)) return refuse("radius must be positive (" + std::to_string(s.radius) + ")");
            if (!(r > 0)) return refuse("scaled to nothing");
            cb.shape = std::make_unique<btSphereShape>(r);
            cb.volume = 4.0f / 3.0f * kPi * r * r * r;
            break;
        }
        case K::Capsule:
        case K::Controller: {
            // A controller stands along Y whatever its direction says.
            int axis = s.kind == K::Controller ? 1 : s.direction;
            if (axis < 0 || axis > 2) return refuse("direction must be 0, 1 or 2");
            if (!std::isfinite(s.radius) || !std::isfinite(s.height) || !(s.radius > 0) || !(s.height > 0))
                return refuse("radius and height must be positive (" + std::to_string(s.radius) + ", " +
                              std::to_string(s.height) + ")");
            // The radius follows the larger of the two axes across the capsule, the height the
            // axis along it.
            float across = axis == 0 ? std::max(scale.y, scale.z) : axis == 1 ? std::max(scale.x, scale.z)
                                                                               : std::max(scale.x, scale.y);
            float r = s.radius * across;
            float h = s.height * scale[axis];
            if (!(r > 0) || !(h > 0)) return refuse("scaled to nothing");
            // Bullet wants the length between the cap centres, while h is the full height: h 2
            // with r 0.5 gives 1. When h is below 2 * r the length is 0 and the capsule becomes a
            // ball, taller than h.
            float cylinder = std::max(0.0f, h - 2 * r);
            if (axis == 0) cb.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 1) cb.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            else cb.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            cb.volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
            break;
        }
        case K::Mesh: {
            if (!s.mesh || s.mesh->vertices.empty() || s.mesh->indices.size() < 3) return refuse("no mesh");
            const CollisionMesh& m = *s.mesh;
            if (m.indices.size() % 3 != 0) return refuse("index count is not a multiple of three");
            // Bullet reads the vertices through raw pointers, so a bad index would read past the
            // array.
            for (uint32_t i : m.indices)
                if (i >= m.vertices.size()) return refuse("index out of range");
            for (const Vec3& v : m.vertices)
                if (!v.IsFinite()) return refuse("vertex is not finite");
            Vec3 lo = Vec3::Scale(m.vertices[0], scale), hi = lo;
            // Bullet's triangle mesh shape is meant for static objects only, so a collider with an
            // owning body gets a hull, riding triggers included.
            if (s.convex || onBody) {
                auto hull = std::make_unique<btConvexHullShape>();
                for (const Vec3& v : m.vertices) {
                    Vec3 p = Vec3::Scale(v, scale);
                    // Passing false puts off the bounds update for each point; recalcLocalAabb
                    // does it once after the loop.
                    hull->addPoint(ToBt(p), false);
                    lo = Vec3::Min(lo, p);
                    hi = Vec3::Max(hi, p);
                }
                hull->recalcLocalAabb();
                cb.shape = std::move(hull);
                Vec3 e = hi - lo;
                // The bounding box stands in for the hull. This is the weight RebuildCompound uses
                // for the automatic centre of mass, so a perfectly flat, axis-aligned mesh weighs
                // 0.
                cb.volume = e.x * e.y * e.z;
            } else {
                // The mesh interface keeps pointers and copies nothing, so the scaled vertices and
                // the indices live in the binding and must stay put as long as the shape exists.
                cb.meshVertices.clear();
                for (const Vec3& v : m.vertices) {
                    Vec3 p = Vec3::Scale(v, scale);
                    cb.meshVertices.insert(cb.meshVertices.end(), {p.x, p.y, p.z});
                }
                cb.meshIndices.assign(m.indices.begin(), m.indices.end());
                btIndexedMesh part;
                part.m_numTriangles = static_cast<int>(cb.meshIndices.size() / 3);
                part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(cb.meshIndices.data());
                part.m_triangleIndexStride = 3 * sizeof(int);
                part.m_numVertices = static_cast<int>(m.vertices.size());
                part.m_vertexBase = reinterpret_cast<const unsigned char*>(cb.meshVertices.data());
                part.m_vertexStride = 3 * sizeof(btScalar);
                part.m_indexType = PHY_INTEGER;
                part.m_vertexType = PHY_FLOAT;
                cb.meshInterface = std::make_unique<btTriangleIndexVertexArray>();
                cb.meshInterface->addIndexedMesh(part, PHY_INTEGER);
                // The constructor builds its tree from the arrays at once, so they must be filled
                // by now.
                cb.shape = std::make_unique<btBvhTriangleMeshShape>(cb.meshInterface.get(), true);
            }
            if (!s.convex && onBody && !cb.refused)
                Log::Info("[Physics] '" + c.gameObject().name() + "': mesh collider on a body uses its convex hull");
            break;
        }
    }
    cb.refused = false;
    cb.shape->setUserPointer(&c);
    return true;
}

// Takes out what the collider has in Bullet and frees its shape, but leaves it registered in
// colliders_. With nothing attached it only clears fields.
void PhysicsWorld::DetachCollider(Collider& c) {
    ColliderBinding& cb = *c.binding_;
    if (cb.object) {
        ForgetPairs(cb.object.get());
        world_->removeCollisionObject(cb.object.get());
        cb.object.reset();
        if (cb.owner) std::erase(cb.owner->binding_->riders, &c);
        // PhysicsStep uses the object of each entry in woken_, so no entry may outlive its object.
        if (cb.woken) std::erase(woken_, &c);
        cb.woken = false;
    }
    if (cb.owner && cb.childIndex >= 0) {
        BodyBinding& bb = *cb.owner->binding_;
        std::erase(bb.children, &c);
        cb.childIndex = -1;
        // The compound still points at this shape: rebuild it before the shape goes.
        if (bb.body) RebuildCompound(*cb.owner);
    }
    cb.owner = nullptr;
    // A triangle mesh shape points at meshInterface, so the shape goes first.
    cb.shape.reset();
    cb.meshInterface.reset();
    cb.valid = false;
}

void PhysicsWorld::AttachStandalone(Collider& c) {
    // Gives a controller, a trigger or static geometry its own Bullet object. The shape, its
    // centre and the owner must be set beforehand, as the owner decides whether a trigger rides a
    // body. Being a controller outranks isTrigger.
    ColliderBinding& cb = *c.binding_;
    using K = PhysicsProxy::Kind;
    const bool controller = cb.isController;
    cb.proxy.kind = controller ? K::Controller : (c.isTrigger ? K::Trigger : K::StaticCollider);
    cb.proxy.collider = &c;
    cb.proxy.body = cb.owner;
    cb.proxy.serial = NextSerial();
    cb.object = std::make_unique<btCollisionObject>();
    cb.object->setCollisionShape(cb.shape.get());
    cb.object->setUserPointer(&cb.proxy);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    int group = 0, mask = 0;
    switch (cb.proxy.kind) {
        case K::Controller:
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            group = btBroadphaseProxy::CharacterFilter;
            // AllFilter has all bits set, so XOR with a group takes that group out. Bullet pairs
            // two objects only if each one's mask admits the other's group; here static geometry
            // and other controllers drop out.
            mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^ btBroadphaseProxy::CharacterFilter;
            // Staying awake gets the controller through the activity test in needsCollision even
            // against a sleeping body.
            cb.object->setActivationState(DISABLE_DEACTIVATION);
            break;
        case K::Trigger:
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            if (cb.owner) {
                // Riding on a body, it senses static geometry too; the spare Debris group marks it.
                flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
                group = btBroadphaseProxy::DebrisFilter;
                mask = btBroadphaseProxy::AllFilter;
                cb.object->setActivationState(DISABLE_DEACTIVATION);
            } else {
                flags |= btCollisionObject::CF_STATIC_OBJECT;
                group = btBroadphaseProxy::SensorTrigger;
                // A standalone trigger and static geometry leave each other out of their masks,
                // since no event can come from two things that stand still.
                mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
            }
            break;
        default:
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            group = btBroadphaseProxy::StaticFilter;
            mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^ btBroadphaseProxy::SensorTrigger;
            break;
    }
    // Replaces the whole set, including the CF_STATIC_OBJECT flag a new btCollisionObject starts
    // with. Otherwise controllers and riding triggers would count as static.
    cb.object->setCollisionFlags(flags);
    btTransform pose = ShapePose(c);
    cb.object->setWorldTransform(pose);
    cb.object->setInterpolationWorldTransform(pose);
    world_->addCollisionObject(cb.object.get(), group, mask);
    // Sleeping bodies next to a new static object get one step to notice it. Controllers and
    // riding triggers never sleep, so they need no waking.
    if (!cb.owner && !controller) Wake(c);
}

void PhysicsWorld::AddBodyToWorld(Rigidbody& b) {
    BodyBinding& bb = *b.binding_;
    if (bb.inWorld) return;
    int group = btBroadphaseProxy::DefaultFilter, mask = btBroadphaseProxy::AllFilter;
    // Kinematic bodies pair neither with static geometry nor with each other. Group and mask are
    // fixed on entry, so a change of isKinematic, or between some colliders and none, means
    // leaving the world and coming back.
    if (b.isKinematic) {
        group = btBroadphaseProxy::KinematicFilter;
        mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^ btBroadphaseProxy::KinematicFilter;
    }
    if (bb.children.empty()) mask = 0;  // a body without colliders touches nothing
    world_->addRigidBody(bb.body.get(), group, mask);
    bb.inWorld = true;
}

// Destroys the Bullet body, and its velocity with it, but leaves the Rigidbody registered. The
// body goes before the compound it points at.
void PhysicsWorld::RemoveBodyFromWorld(Rigidbody& b) {
    BodyBinding& bb = *b.binding_;
    if (!bb.body) return;
    if (bb.inWorld) {
        ForgetPairs(bb.body.get());
        world_->removeRigidBody(bb.body.get());
        bb.inWorld = false;
    }
    bb.body.reset();
    bb.compound.reset();
    bb.mass = -1;  // settings are applied again when the body comes back
}

// Builds the compound from the children, and the Bullet body too if there is none. Bullet puts the
// centre of mass at a body's origin, so the shapes are shifted back by comOffset and the body is
// placed at the centre of mass instead of the transform's position. SyncBody and WriteBack convert
// with the same offset.
void PhysicsWorld::RebuildCompound(Rigidbody& b) {
    BodyBinding& bb = *b.binding_;
    const Transform& t = b.transform();
    const Vec3 origin = t.position();
    const Quat rot = t.rotation();
    const Quat inv = rot.Inverse();

    struct Part {
        Vec3 pos;
        Quat rot;
    };
    std::vector<Part> parts;
    parts.reserve(bb.children.size());
    Vec3 weighted;
    float volume = 0;
    for (Collider* c : bb.children) {
        btTransform pose = ShapePose(*c);
        // The child's pose in the body's frame, still measured from the transform; the centre of
        // mass is subtracted once it is known.
        Part p{inv * (FromBt(pose.getOrigin()) - origin), inv * FromBt(pose.getRotation())};
        parts.push_back(p);
        // Weighted by volume: a volume of 1 at x = 0 and one of 3 at x = 4 give 12 / 4 = 3, which
        // puts the shapes at -3 and 1 around the centre.
        weighted += p.pos * c->binding_->volume;
        volume += c->binding_->volume;
    }
    bb.totalVolume = volume;
    bb.autoCenter = volume > 0 ? weighted / volume : Vec3{};
    bb.comOffset = b.customCenterOfMass_ ? Vec3::Scale(b.centerOfMass_, t.lossyScale()) : bb.autoCenter;

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(bb.children.size()));
    for (size_t i = 0; i < bb.children.size(); ++i) {
        ColliderBinding& cb = *bb.children[i]->binding_;
        // Must equal the child's place in the compound, because ColliderOf and SyncCollider look
        // children up by it.
        cb.childIndex = static_cast<int>(i);
        compound->addChildShape(ToBt(parts[i].pos - bb.comOffset, parts[i].rot), cb.shape.get());
    }
    if (bb.children.empty()) {
        // Keeps the bounds sane; the body's broadphase mask is empty, so it touches nothing.
        static btSphereShape placeholder(0.01f);
        compound->addChildShape(btTransform::getIdentity(), &placeholder);
    }

    btTransform pose = ToBt(origin + rot * bb.comOffset, rot);
    // AddBodyToWorld gives a body without colliders a zero mask, so the mask tells what the body
    // had when it was added.
    const bool hadChildren = bb.inWorld && bb.body->getBroadphaseHandle() &&
                             bb.body->getBroadphaseHandle()->m_collisionFilterMask != 0;
    // True if the body had colliders and now has none, or the reverse. The btRigidBody itself
    // survives with its velocity, and AddBodyToWorld below enters it with the new mask.
    if (bb.inWorld && hadChildren == bb.children.empty()) {
        // The broadphase mask changes with having colliders at all.
        ForgetPairs(bb.body.get());
        world_->removeRigidBody(bb.body.get());
        bb.inWorld = false;
    }
    if (!bb.body) {
        // Mass and inertia of 1 are provisional; ApplyBodySettings sets the real ones before the
        // body enters the world.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, compound.get(), btVector3(1, 1, 1));
        bb.body = std::make_unique<btRigidBody>(info);
        bb.proxy.kind = PhysicsProxy::Kind::Body;
        bb.proxy.body = &b;
        bb.proxy.collider = nullptr;
        bb.proxy.serial = NextSerial();
        bb.body->setUserPointer(&bb.proxy);
        bb.body->setCollisionFlags(bb.body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        bb.body->setWorldTransform(pose);
        bb.body->setInterpolationWorldTransform(pose);
        // Says that no settings were applied yet, so ApplyBodySettings sees no kinematic switch.
        bb.mass = -1;
    } else {
        // Existing pairs cache algorithms made for the old child shapes. Cleaning them makes
        // Bullet create fresh ones for the new compound.
        if (bb.inWorld && bb.body->getBroadphaseHandle())
            world_->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(bb.body->getBroadphaseHandle(),
                                                                                    dispatcher_.get());
        bb.body->setCollisionShape(compound.get());
        bb.body->setWorldTransform(pose);
        bb.body->setInterpolationWorldTransform(pose);
    }
    // The old compound is freed here, once the body no longer points at it. This must precede
    // ApplyBodySettings, which takes the inertia from bb.compound.
    bb.compound = std::move(compound);
    bb.compoundDirty = false;
    bb.poseSeen = t.poseVersion();
    ApplyBodySettings(b);
    AddBodyToWorld(b);
    if (bb.inWorld) world_->updateSingleAabb(bb.body.get());
}

// Pushes the Rigidbody's fields into the Bullet body, which must exist along with its compound. An
// invalid value is replaced in the component itself by the one last applied; a mass with none
// applied yet becomes 1. The body is awake afterwards.
void PhysicsWorld::ApplyBodySettings(Rigidbody& b) {
    BodyBinding& bb = *b.binding_;
    btRigidBody& rb = *bb.body;
    if (!std::isfinite(b.mass) || !(b.mass > 0)) {
        Log::Error("[Physics] '" + b.gameObject().name() + "': Rigidbody mass must be positive (" +
                   std::to_string(b.mass) + ")");
        b.mass = bb.mass > 0 ? bb.mass : 1;
    }
    if (!std::isfinite(b.drag) || b.drag < 0) {
        Log::Error("[Physics] '" + b.gameObject().name() + "': Rigidbody drag must not be negative");
        b.drag = std::max(0.0f, bb.drag);
    }
    if (!std::isfinite(b.angularDrag) || b.angularDrag < 0) {
        Log::Error("[Physics] '" + b.gameObject().name() + "': Rigidbody angular drag must not be negative");
        b.angularDrag = std::max(0.0f, bb.angularDrag);
    }
    // The filter group and Bullet's own sorting of bodies are settled on entry, so a switch takes
    // the body out of the world and the last line adds it again.
    const bool kinematicChanged = bb.mass > 0 && bb.isKinematic != b.isKinematic;
    if (kinematicChanged && bb.inWorld) {
        world_->removeRigidBody(&rb);
        ForgetPairs(&rb);
        bb.inWorld = false;
    }
    // Bullet multiplies velocity by (1 - damping) to the power of dt, so this yields a decay of
    // exp(-drag * dt). Drag 1 becomes a damping of about 0.632 and leaves about 37% of the speed
    // after one second.
    rb.setDamping(1 - std::exp(-b.drag), 1 - std::exp(-b.angularDrag));
    if (b.isKinematic) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        // setMassProps with mass 0 sets CF_STATIC_OBJECT, so the flag has to be cleared after that
        // call.
        rb.setCollisionFlags((rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                             ~btCollisionObject::CF_STATIC_OBJECT);
        rb.setActivationState(DISABLE_DEACTIVATION);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        bb.compound->calculateLocalInertia(b.mass, inertia);
        rb.setCollisionFlags(rb.getCollisionFlags() &
                             ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
        // setActivationState cannot leave DISABLE_DEACTIVATION, only forceActivationState can.
        // Without it a body that was once kinematic would never sleep.
        if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
        rb.setMassProps(b.mass, inertia);
    }
    if (b.useGravity) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Bullet turns this into a force using the current mass, so it comes after setMassProps.
        rb.setGravity(ToBt(gravity_));
    } else {
        // The flag keeps the world from handing its gravity to the body again when the body is
        // added.
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    using namespace RigidbodyConstraints;
    const int c = b.constraints;
    // A factor of 0 cancels motion along or around that world axis, 1 leaves it free.
    rb.setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    rb.setAngularFactor(btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    rb.updateInertiaTensor();
    rb.activate(true);
    // SyncBody compares the fields with these copies, and the checks above fall back on them.
    bb.mass = b.mass;
    bb.drag = b.drag;
    bb.angularDrag = b.angularDrag;
    bb.useGravity = b.useGravity;
    bb.isKinematic = b.isKinematic;
    bb.constraints = b.constraints;
    if (kinematicChanged) AddBodyToWorld(b);
}

// ---- keeping up with the scene ----

void PhysicsWorld::UpdateDepth(Rigidbody& b) {
    // Counts active rigid bodies among the ancestors: 0 with none above, 2 for a hand under an arm
    // under a torso if all three have one. maxDepth_ can only grow here; Apply resets it before a
    // full recount.
    int depth = 0;
    for (const Transform* t = b.transform().parent(); t; t = t->parent())
        if (const Rigidbody* above = t->gameObject().GetComponent<Rigidbody>(); above && above->isActiveAndEnabled())
            ++depth;
    b.binding_->depth = depth;
    maxDepth_ = std::max(maxDepth_, depth);
}

// Also finds an edited field on static geometry, which a step passes over until the collider moves
// or is queued.
void PhysicsWorld::Sync() { Apply(Scope::Everything); }

// Later queries in the same frame and step take queued, moved and stale objects into account but
// do not go looking for edited fields.
void PhysicsWorld::SyncForQuery() {
    // The first query of a frame or step reads fields as a step would.
    Apply(syncedFrame_ != Time::frameCount() || syncedStep_ != steps_ ? Scope::Changes : Scope::Moved);
}

void PhysicsWorld::Visit(Collider& c) {
    // Must run first, since the test below judges by what it leaves in the binding.
    SyncCollider(c);
    const ColliderBinding& cb = *c.binding_;
    // Only level geometry that was built as it is waits for a move to be looked at again.
    SetChanging(c, cb.isController || cb.builtTrigger || cb.owner || !cb.valid || cb.needsRebuild);
}

// Queued and moved colliders are handled in each scope; the scope decides what else is visited.
// Loops that go by index reread the size, since a visit can add entries.
void PhysicsWorld::Apply(Scope scope) {
    // Colliders first: they mark the bodies whose compound shapes changed.
    for (size_t i = 0; i < pending_.size(); ++i)
        if (Collider* c = pending_[i]) {
            pending_[i] = nullptr;
            c->binding_->pendingIndex = -1;
            Visit(*c);
        }
    pending_.clear();
    moved_.TakeChanged([&](Collider& c) { Visit(c); });
    if (scope == Scope::Everything) {
        for (size_t i = 0; i < colliders_.size(); ++i) Visit(*colliders_[i]);
    } else if (scope == Scope::Changes) {
        // A visit may take colliders off the list or put them on.
        changingScratch_.assign(changing_.begin(), changing_.end());
        for (Collider* c : changingScratch_)
            if (c->binding_->changingIndex >= 0) Visit(*c);
    }

    // Waiting until here lets many added or removed bodies share one recount, and starting from 0
    // lets maxDepth_ shrink.
    if (depthsDirty_) {
        maxDepth_ = 0;
        for (Rigidbody* b : bodies_) UpdateDepth(*b);
        depthsDirty_ = false;
    }
    if (scope == Scope::Moved) {
        movedBodies_.TakeChanged([&](Rigidbody& b) { SyncBody(b); });
    } else {
        movedBodies_.TakeChanged([](Rigidbody&) {});  // every body is looked at below
        for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
    }
    // Catches bodies that need building but did not move. Those the loops above already rebuilt
    // fail the test.
    for (size_t i = 0; i < bodiesToBuild_.size(); ++i) {
        Rigidbody& b = *bodiesToBuild_[i];
        b.binding_->toBuild = false;
        if (b.binding_->compoundDirty || !b.binding_->body) SyncBody(b);
    }
    bodiesToBuild_.clear();
    if (scope != Scope::Moved) {
        syncedFrame_ = Time::frameCount();
        syncedStep_ = steps_;
    }
}

// Compares the collider with what was last built. A different shape, scale, owner or trigger state
// leads to a rebuild, a mere move to a new pose, and otherwise nothing happens.
void PhysicsWorld::SyncCollider(Collider& c) {
    ColliderBinding& cb = *c.binding_;
    const Transform& t = c.transform();
    const bool poseChanged = t.poseVersion() != cb.poseSeen;
    const bool controller = cb.isController;
    Rigidbody* owner = cb.owner;
    if (cb.needsRebuild) c.PrepareShape();
    // A body on the collider's own object stays its owner until bodies come or go.
    const bool ownBody = owner && &owner->gameObject() == &c.gameObject();
    // A move can mean a new parent, so the owner is looked up again. A controller never belongs to
    // a body.
    if ((poseChanged && !ownBody) || cb.findOwner || cb.needsRebuild) owner = controller ? nullptr : c.attachedRigidbody();
    cb.findOwner = false;
    const bool trigger = c.isTrigger && !controller;
    const bool onBody = owner && !trigger;
    // Relies on a change of scale raising the pose version.
    const Vec3 scale = poseChanged || cb.needsRebuild ? Abs(t.lossyScale()) : cb.builtScale;
    const Collider::Shape shape = c.DescribeShape();
    if (cb.needsRebuild || owner != cb.owner || trigger != cb.builtTrigger || !(shape == cb.built) ||
        !(scale == cb.builtScale)) {
        if (cb.refused && !cb.needsRebuild && owner == cb.owner && shape == cb.built && scale == cb.builtScale &&
            trigger == cb.builtTrigger)
            return;  // still refused; logged already
        DetachCollider(c);
        // Recorded before BuildShape can refuse, so later visits compare with the inputs last
        // tried.
        cb.built = shape;
        cb.builtScale = scale;
        cb.builtTrigger = trigger;
        cb.needsRebuild = false;
        cb.poseSeen = t.poseVersion();
        cb.valid = BuildShape(c, scale, owner != nullptr);
        if (!cb.valid) return;
        // Colliders that join a compound are left out, as SyncBody checks the body's own pose
        // before building.
        if (!onBody && !FinitePose(ShapePose(c))) {
            Log::Error("[Physics] '" + c.gameObject().name() + "': position is not finite; collider not placed");
            DetachCollider(c);
            cb.needsRebuild = true;  // again once it moves somewhere real
            return;
        }
        // DetachCollider has cleared the owner, and AttachStandalone reads it, so it is set in
        // between.
        cb.owner = owner;
        if (onBody) {
            owner->binding_->children.push_back(&c);
            NeedsBuild(*owner);
        } else {
            if (owner) owner->binding_->riders.push_back(&c);
            AttachStandalone(c);
        }
        return;
    }
    if (!poseChanged || !cb.valid) return;
    cb.poseSeen = t.poseVersion();
    if (cb.object) {
        btTransform pose = ShapePose(c);
        if (!FinitePose(pose)) {
            Log::Error("[Physics] '" + c.gameObject().name() + "': position is not finite; collider left in place");
            return;
        }
        Place(*cb.object, pose);
        if (!cb.owner && !cb.isController) Wake(c);
    } else if (onBody && &owner->gameObject() != &c.gameObject()) {
        // A child that moved against its body (a turret turning) reshapes the body.
        BodyBinding& bb = *owner->binding_;
        // A rebuild that is already due will pick up the new pose anyway.
        if (bb.compoundDirty || !bb.compound || cb.childIndex < 0 || cb.childIndex >= bb.compound->getNumChildShapes())
            return;
        const Transform& bt = owner->transform();
        btTransform pose = ShapePose(c);
        const Quat inv = bt.rotation().Inverse();
        Vec3 rel = inv * (FromBt(pose.getOrigin()) - bt.position()) - bb.comOffset;
        Quat relRot = inv * FromBt(pose.getRotation());
        const btTransform& had = bb.compound->getChildTransform(cb.childIndex);
        // A child's pose version also changes when the whole body moves, so only a shift against
        // the body counts: more than 0.0001 units, whose square is 1e-8, or about 0.16 degrees, as
        // the dot product is the cosine of half the angle. fabs is needed because q and -q are the
        // same rotation.
        if ((FromBt(had.getOrigin()) - rel).SqrLength() > 1e-8f ||
            std::fabs(Quat::Dot(FromBt(had.getRotation()), relRot)) < 1 - 1e-6f)
            NeedsBuild(*owner);
    }
}

// Builds the body if it is missing or stale; otherwise applies edited fields and then a pose set
// from outside. WriteBack and Interpolate record the pose version after writing, so their own
// poses do not count as such.
void PhysicsWorld::SyncBody(Rigidbody& b) {
    BodyBinding& bb = *b.binding_;
    if (!bb.body || bb.compoundDirty) {
        const Transform& t = b.transform();
        if (!t.position().IsFinite() || !t.rotation().IsFinite()) {
            // Logs once per pose version. The body stays missing or stale, so a later visit tries
            // again.
            if (bb.poseSeen != t.poseVersion())
                Log::Error("[Physics] '" + b.gameObject().name() + "': position is not finite; body not built");
            bb.poseSeen = t.poseVersion();
            return;
        }
        RebuildCompound(b);
        return;
    }
    if (bb.mass != b.mass || bb.drag != b.drag || bb.angularDrag != b.angularDrag || bb.useGravity != b.useGravity ||
        bb.isKinematic != b.isKinematic || bb.constraints != b.constraints)
        ApplyBodySettings(b);
    const Transform& t = b.transform();
    if (t.poseVersion() == bb.poseSeen) return;
    bb.poseSeen = t.poseVersion();
    UpdateDepth(b);  // it may have been re-parented
    const Vec3 pos = t.position();
    const Quat rot = t.rotation();
    if (!pos.IsFinite() || !rot.IsFinite()) {
        Log::Error("[Physics] '" + b.gameObject().name() + "': position is not finite; body left in place");
        return;
    }
    btTransform pose = ToBt(pos + rot * bb.comOffset, rot);
    bb.body->setWorldTransform(pose);
    bb.hasPoses = false;  // a teleport is not smoothed
    // A kinematic body keeps its old interpolation pose: Bullet derives its velocity from the gap
    // between the two, and with it the push on bodies it touches.
    if (!b.isKinematic) {
        bb.body->setInterpolationWorldTransform(pose);
        bb.body->activate(true);
    }
    if (bb.inWorld) world_->updateSingleAabb(bb.body.get());
}

void PhysicsWorld::WriteBack() {
    // Parents first: writing a parent's pose moves the transforms below it.
    for (int depth = 0; depth <= maxDepth_; ++depth)
    for (Rigidbody* b : bodies_) {
        BodyBinding& bb = *b->binding_;
        // A kinematic body follows its transform, not the other way round, and a sleeping one has
        // not moved.
        if (bb.depth != depth || !bb.body || b->isKinematic || !bb.body->isActive()) continue;
        const btTransform& pose = bb.body->getWorldTransform();
        Quat rot = FromBt(pose.getRotation());
        // Undoes the placement in RebuildCompound, from the centre of mass back to the transform's
        // position.
        Vec3 pos = FromBt(pose.getOrigin()) - rot * bb.comOffset;
        if (!pos.IsFinite() || !rot.IsFinite()) continue;
        b->transform().SetPositionAndRotation(pos, rot);
        if (b->interpolation == RigidbodyInterpolation::Interpolate) {
            // Without a history both ends start at the same pose, so nothing slides in from before
            // a teleport.
            bb.previousPosition = bb.hasPoses ? bb.currentPosition : pos;
            bb.previousRotation = bb.hasPoses ? bb.currentRotation : rot;
            bb.currentPosition = pos;
            bb.currentRotation = rot;
            bb.hasPoses = true;
        }
    }
    // Waits for the last write, since moving a parent also changes the poses of bodies below it.
    // SyncBody would otherwise take these writes for teleports.
    for (Rigidbody* b : bodies_) b->binding_->poseSeen = b->transform().poseVersion();
}

// A blend of 0 gives the pose before the latest step, 1 the latest. Only the transform changes;
// the Bullet body keeps its true pose, and recording the version stops SyncBody from copying the
// smoothed one into it.
void PhysicsWorld::Interpolate(float blend) {
    for (Rigidbody* b : bodies_) {
        BodyBinding& bb = *b->binding_;
        if (b->interpolation != RigidbodyInterpolation::Interpolate || !bb.hasPoses || b->isKinematic) continue;
        if (b->transform().poseVersion() != bb.poseSeen) continue;  // moved by code since the step
        b->transform().SetPositionAndRotation(Vec3::Lerp(bb.previousPosition, bb.currentPosition, blend),
                                              Quat::Slerp(bb.previousRotation, bb.currentRotation, blend));
        bb.poseSeen = b->transform().poseVersion();
    }
}

// Foretells this frame's steps but leaves accumulator_ alone, since PhysicsStep subtracts each
// step as it runs. With a step of 0.02 and 0.05 accumulated there are 2 steps, 0.01 is left and
// the blend is 0.5. If the next frame adds 0.005, no step is due and the blend is 0.015 / 0.02 =
// 0.75.
void PhysicsWorld::BeginFrame() {
    const float step = Time::fixedDeltaTime();
    accumulator_ += Time::deltaTime();
    double left = accumulator_;
    stepsLeft_ = 0;
    // The limit bounds the loop after a long stall or with a tiny step; the blend is then clamped
    // to 1.
    while (step > 0 && left >= step && stepsLeft_ < 1000) {
        left -= step;
        ++stepsLeft_;
    }
    blend_ = step > 0 ? static_cast<float>(std::clamp(left / step, 0.0, 1.0)) : 1.0f;
    // Per-frame code sees the smoothed pose; the physics steps start from the true one.
    Interpolate(stepsLeft_ == 0 ? blend_ : 1.0f);
}

// ---- stepping ----

void PhysicsWorld::PhysicsStep(float dt) {
    // Turns away zero, negative and NaN alike.
    if (!(dt > 0)) return;
    Apply(Scope::Changes);
    // Taken before the solver alters the velocities, as contacts are collected only after the
    // step.
    for (Rigidbody* b : bodies_)
        if (b->binding_->body) b->binding_->preStepVelocity = FromBt(b->binding_->body->getLinearVelocity());
    // With no substeps allowed, Bullet advances once by exactly dt and keeps no remainder;
    // BeginFrame does that accounting.
    world_->stepSimulation(dt, 0);
    // One step awake is enough. Asleep again, these objects no longer pair with sleeping bodies.
    for (Collider* c : woken_) {
        c->binding_->woken = false;
        c->binding_->object->forceActivationState(ISLAND_SLEEPING);
    }
    woken_.clear();
    // The new count makes the next SyncForQuery look for edited fields again.
    ++steps_;
    WriteBack();
    accumulator_ = std::max(0.0, accumulator_ - dt);  // a step the engine did not count (a tool) must not drift it
    // After the frame's last counted step the transforms go from the true pose to the smoothed
    // one. A step outside that count finds stepsLeft_ at 0 and leaves the true pose.
    if (stepsLeft_ > 0 && --stepsLeft_ == 0) Interpolate(blend_);
    CollectContacts();
    DeliverContacts();
}

BRAKK_ENGINE_SYSTEM(PhysicsWorld, SystemOrder::Physics);

}  // namespace eng

// Ray casts, sphere casts and overlaps, and the static front game code calls.
#include <algorithm>
#include <string>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBinding.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {

// Casts longer than this are cut to it: nothing in a level is farther, and Bullet stays precise.
constexpr float kLongest = 100000.0f;
// Length of the first leg of a ray. A ray of 200 is cast from 0 to 50 and, if that finds nothing,
// from 49.99 to 200.
constexpr float kNearLeg = 50.0f;
// A surface exactly at 50 is no hit for the near leg, which needs a fraction below 1, so the far
// leg has to find it. On the longest ray it lies at about 0.01 / 99950, barely above
// kStartsInside; a smaller overlap or a larger kLongest would lose it.
constexpr float kLegOverlap = 0.01f;

// Filters in two stages: AcceptObject looks at the whole object before any exact test, and Accept
// decides on the collider once a hit tells which part was met. Mask and trigger flag wait for the
// second stage because they belong to the collider, not to the Bullet object.
struct QueryFilter {
    LayerMask mask;
    bool hitTriggers;

    bool AcceptObject(const btCollisionObject* o) const {
        return ProxyOf(o) != nullptr;
    }
    // The collider of the part hit, if its layer is in the mask.
    Collider* Accept(const btCollisionObject* o, int childIndex) const {
        return Accept(PhysicsWorld::ColliderOf(o, childIndex));
    }
    // Layer and trigger flag are read live: both may change between syncs.
    Collider* Accept(Collider* c) const {
        if (!c || !Layers::InMask(c->gameObject().layer(), mask)) return nullptr;
        if (!hitTriggers && c->isTrigger) return nullptr;
        return c;
    }
};

// For a compound shape Bullet puts the index of the child into m_triangleIndex. Without shape info
// the result is -1, meaning that no part is known.
int PartOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// A cast that starts inside a collider (or exactly on it) does not report that collider.
constexpr btScalar kStartsInside = 1e-7f;

// Bullet's convex casts lose a box hundreds of metres wide (a level's ground slab) at some points
// of it, so a ray meets a plain box here, exactly, in the box's own frame: the fraction along
// from..to where it enters and the outward normal there, none when it starts inside.
bool RayEntersBox(const btCollisionObject& o, const btVector3& from, const btVector3& to, btScalar& fraction,
                  btVector3& normal) {
    // The cast holds only for box shapes, so callers ask IsPlainBox first.
    const auto& box = static_cast<const btBoxShape&>(*o.getCollisionShape());
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btTransform toLocal = o.getWorldTransform().inverse();
    // Goes in as the upper limit of the search and comes back as the entry fraction. For a box
    // reaching from -1 to 1, a ray from x = -5 to x = 5 enters at 0.4. A start inside gives 0 and
    // is turned down.
    btScalar enter = 1;
    btVector3 inward;
    if (!btRayAabb(toLocal * from, toLocal * to, -half, half, enter, inward) || enter <= kStartsInside) return false;
    fraction = enter;
    normal = -inward;
    return true;
}

// True only for an object whose whole shape is one box. A box that is a child of a compound goes
// through Bullet's own ray test.
bool IsPlainBox(const btCollisionObject& o) { return o.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE; }

// Keeps the nearest accepted hit of a ray. Bullet asks needsCollision for the objects its
// broadphase finds and hands hits to addSingleResult; plain boxes are settled in needsCollision
// itself and enter through the same addSingleResult, so both kinds compete by fraction.
class ClosestRay final : public btCollisionWorld::RayResultCallback {
public:
    ClosestRay(QueryFilter f, const btVector3& from, const btVector3& to) : filter_(f), from_(from), to_(to) {
        // Selects Bullet's GJK cast for convex shapes in place of its default sub-simplex cast.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!filter_.AcceptObject(o)) return false;
        if (!IsPlainBox(*o)) return true;
        btScalar fraction = 1;
        btVector3 n;
        if (RayEntersBox(*o, from_, to_, fraction, n)) {
            btCollisionWorld::LocalRayResult r(o, nullptr, n, fraction);
            // needsCollision is const in Bullet's interface, yet a box hit must be recorded here.
            // The cast is valid because the callback object itself is created non-const.
            const_cast<ClosestRay*>(this)->addSingleResult(r, true);
        }
        // The box has been dealt with above, hit or not, so Bullet must not test it a second time.
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Returning the old fraction means "not taken". A collider refused by layer or trigger
        // flag therefore does not shorten the ray, and what lies behind it can still be found.
        if (r.m_hitFraction >= m_closestHitFraction || r.m_hitFraction <= kStartsInside) return m_closestHitFraction;
        Collider* c = filter_.Accept(r.m_collisionObject, PartOf(r.m_localShapeInfo));
        if (!c) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        collider = c;
        return r.m_hitFraction;
    }
    btVector3 normal;
    Collider* collider = nullptr;

private:
    QueryFilter filter_;
    btVector3 from_, to_;
};

// Collects the hits along a ray, one per collider. m_closestHitFraction is never lowered, so
// Bullet goes on reporting objects behind those already found. dir must have unit length, since
// distances are fractions times length_.
class AllRay final : public btCollisionWorld::RayResultCallback {
public:
    AllRay(QueryFilter f, std::vector<RaycastHit>& out, const Vec3& from, const Vec3& dir, float length)
        : filter_(f), out_(out), from_(from), dir_(dir), length_(length) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!filter_.AcceptObject(o)) return false;
        if (!IsPlainBox(*o)) return true;
        btScalar fraction = 1;
        btVector3 n;
        if (RayEntersBox(*o, ToBt(from_), ToBt(from_ + dir_ * length_), fraction, n)) {
            btCollisionWorld::LocalRayResult r(o, nullptr, n, fraction);
            const_cast<AllRay*>(this)->addSingleResult(r, true);
        }
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction <= kStartsInside) return m_closestHitFraction;
        Collider* c = filter_.Accept(r.m_collisionObject, PartOf(r.m_localShapeInfo));
        if (!c) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        // A fraction of 0.25 on a ray of 80 is a distance of 20.
        float distance = r.m_hitFraction * length_;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // One hit per collider: a mesh reports each triangle it crosses.
        for (RaycastHit& h : out_)
            if (h.collider == c) {
                // Triangles may come in any order, so a nearer hit on the same collider replaces
                // the one stored.
                if (distance < h.distance) h = {from_ + dir_ * distance, FromBt(n), distance, c};
                return m_closestHitFraction;
            }
        out_.push_back({from_ + dir_ * distance, FromBt(n), distance, c});
        return m_closestHitFraction;
    }

private:
    QueryFilter filter_;
    std::vector<RaycastHit>& out_;
    Vec3 from_, dir_;
    float length_;
};

// The counterpart of ClosestRay for a swept shape, with the same rules for nearest hit and
// refusal. Boxes get no special treatment here and go through Bullet's convex sweep.
class ClosestSweep final : public btCollisionWorld::ConvexResultCallback {
public:
    explicit ClosestSweep(QueryFilter f) : filter_(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // A shape that already touches something at the start yields a fraction at or near 0, so
        // that collider is passed over.
        if (r.m_hitFraction >= m_closestHitFraction || r.m_hitFraction <= kStartsInside) return m_closestHitFraction;
        Collider* c = filter_.Accept(r.m_hitCollisionObject, PartOf(r.m_localShapeInfo));
        if (!c) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Despite its name, m_hitPointLocal is in world space for a convex sweep, so it needs no
        // transform.
        point = r.m_hitPointLocal;
        collider = c;
        return r.m_hitFraction;
    }
    btVector3 normal, point;
    Collider* collider = nullptr;

private:
    QueryFilter filter_;
};

// Collects the colliders that touch the probe, each of them once. It serves both whole objects,
// where the contact itself names the collider, and single parts of a body, where the caller names
// it through part.
class Overlap final : public btCollisionWorld::ContactResultCallback {
public:
    Overlap(QueryFilter f, const btCollisionObject* probe, std::vector<Collider*>& out)
        : filter_(f), probe_(probe), out_(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points that are still slightly apart; these are no overlap, while a
        // distance of exactly 0 is.
        if (cp.getDistance() > 0) return 0;
        // Bullet may put the probe on either side of the contact, so the object and index of the
        // other side are picked here.
        const bool firstIsProbe = w0->getCollisionObject() == probe_;
        Collider* c = part ? filter_.Accept(part) : filter_.Accept(firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject(),
                                     firstIsProbe ? index1 : index0);
        // Several contact points can belong to one collider, hence the search before adding.
        if (c && std::find(out_.begin(), out_.end(), c) == out_.end()) out_.push_back(c);
        return 0;
    }
    // Set while one part of a compound body is tested on its own.
    Collider* part = nullptr;

private:
    QueryFilter filter_;
    const btCollisionObject* probe_;
    std::vector<Collider*>& out_;
};

// Rejects queries that would feed Bullet a non-number.
bool ValidCast(const char* what, const Vec3& origin, const Vec3& direction, float maxDistance) {
    // An infinite maxDistance passes, since the callers cut it to kLongest; an infinite origin or
    // direction does not.
    if (!origin.IsFinite() || !direction.IsFinite() || std::isnan(maxDistance)) {
        Log::Error(std::string("[Physics] ") + what + " refused: origin, direction or distance is not a number");
        return false;
    }
    // A direction shorter than about 1e-6 or a distance of 0 or less is a plain miss without a log
    // line. This also keeps such directions away from Normalized.
    return direction.SqrLength() > 1e-12f && maxDistance > 0;
}

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                           bool hitTriggers, RaycastHit* hit) {
    if (!ValidCast("Raycast", origin, direction, maxDistance)) return false;
    SyncForQuery();
    const Vec3 dir = direction.Normalized();
    const float length = std::min(maxDistance, kLongest);
    // Bullet walks the broadphase along the whole ray whatever it meets first, so a long ray goes
    // in two legs, the near one nearly always enough (a shot at someone down the street). The far
    // leg starts a little inside the near one, so a surface at the seam is not taken for a start
    // inside it.
    auto leg = [&](float begin, float end) {
        const btVector3 from = ToBt(origin + dir * begin), to = ToBt(origin + dir * end);
        ClosestRay cb({mask, hitTriggers}, from, to);
        world_->rayTest(from, to, cb);
        // On a miss the caller's hit is left as it was.
        if (!cb.collider) return false;
        if (hit) {
            // The fraction counts within the leg, so it is scaled back to the whole ray: 0.5 on a
            // leg from 49.99 to 149.99 is a distance of 99.99.
            float distance = begin + cb.m_closestHitFraction * (end - begin);
            *hit = {origin + dir * distance, FromBt(cb.normal), distance, cb.collider};
        }
        return true;
    };
    if (leg(0, std::min(length, kNearLeg))) return true;
    // The far leg runs only after the near one found nothing, so the first leg to hit holds the
    // closest surface.
    return length > kNearLeg && leg(kNearLeg - kLegOverlap, length);
}

int PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                             bool hitTriggers, std::vector<RaycastHit>& out) {
    // Emptied before the checks, so a refused query leaves no hits of an earlier one behind.
    out.clear();
    if (!ValidCast("RaycastAll", origin, direction, maxDistance)) return 0;
    SyncForQuery();
    const Vec3 dir = direction.Normalized();
    const float length = std::min(maxDistance, kLongest);
    AllRay cb({mask, hitTriggers}, out, origin, dir, length);
    // Goes in a single leg, since a near hit does not end the search here.
    world_->rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
    // Bullet reports objects in the order of its trees, not by distance.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(out.size());
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                              LayerMask mask, bool hitTriggers, RaycastHit* hit) {
    if (!ValidCast("SphereCast", origin, direction, maxDistance)) return false;
    // A radius of 0 is refused with a log line here, whereas OverlapSphere quietly finds nothing
    // for it.
    if (!std::isfinite(radius) || !(radius > 0)) {
        Log::Error("[Physics] SphereCast refused: radius must be positive (" + std::to_string(radius) + ")");
        return false;
    }
    SyncForQuery();
    const Vec3 dir = direction.Normalized();
    const float length = std::min(maxDistance, kLongest);
    btSphereShape sphere(radius);
    ClosestSweep cb({mask, hitTriggers});
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    world_->convexSweepTest(&sphere, from, to, cb);
    if (!cb.collider) return false;
    // The distance is how far the centre of the sphere travels, not how far away the touched point
    // is: a sphere of radius 0.5 sent straight at a wall 10 away reports about 9.5.
    if (hit) *hit = {FromBt(cb.point), FromBt(cb.normal), cb.m_closestHitFraction * length, cb.collider};
    return true;
}

// Works in two passes: the broadphase trees give candidates by bounding box, then each accepted
// candidate is tested exactly against a sphere probe. Both passes use buffers in scratch_, so two
// of these queries must not run at the same time.
int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask mask, bool hitTriggers,
                                std::vector<Collider*>& out) {
    out.clear();
    if (!center.IsFinite() || !std::isfinite(radius)) {
        Log::Error("[Physics] OverlapSphere refused: centre or radius is not a number");
        return 0;
    }
    if (!(radius > 0)) return 0;
    SyncForQuery();
    btSphereShape sphere(radius);
    // The probe lives on the stack and is never added to the world; contactPairTest needs just its
    // shape and transform.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    // Walks the broadphase trees with our own stack (Bullet's own overlap test allocates one per call).
    struct Gather : btDbvt::ICollide {
        std::vector<const btCollisionObject*>& out;
        explicit Gather(std::vector<const btCollisionObject*>& o) : out(o) {}
        void Process(const btDbvtNode* leaf) override {
            out.push_back(static_cast<const btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject));
        }
    };
    scratch_->candidates.clear();
    Gather gather(scratch_->candidates);
    // This is the cube around the sphere, so candidates near its corners may still fail the exact
    // test.
    const btDbvtVolume volume = btDbvtVolume::FromCR(ToBt(center), radius);
    // Bullet keeps moving and resting objects in two separate trees, and both have to be searched.
    // The cast requires broadphase_ to be a btDbvtBroadphase.
    auto& trees = static_cast<btDbvtBroadphase&>(*broadphase_).m_sets;
    for (btDbvt& tree : trees) tree.collideTVNoStackAlloc(tree.m_root, volume, scratch_->stack, gather);
    Overlap cb({mask, hitTriggers}, &probe, out);
    for (const btCollisionObject* o : scratch_->candidates) {
        // The walk above goes round Bullet's own filtering, so the filter is asked by hand. It
        // also guarantees that the proxy read next is not null.
        if (!cb.needsCollision(const_cast<btBroadphaseProxy*>(o->getBroadphaseHandle()))) continue;
        const PhysicsProxy* p = ProxyOf(o);
        if (p->kind != PhysicsProxy::Kind::Body) {
            world_->contactPairTest(&probe, const_cast<btCollisionObject*>(o), cb);
            continue;
        }
        // Part by part: Bullet's compound test allocates its child list on every call.
        const auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
        // Runs parallel to the child shapes of the compound: entry i is the collider that child i
        // was made from. The loop stops at the shorter of the two lists.
        const auto& parts = p->body->binding_->children;
        for (int i = 0; i < compound->getNumChildShapes() && i < static_cast<int>(parts.size()); ++i) {
            btCollisionObject& piece = scratch_->piece;
            piece.setCollisionShape(const_cast<btCollisionShape*>(compound->getChildShape(i)));
            // The child's place in the world is the body's transform times the child's own, in
            // that order.
            piece.setWorldTransform(o->getWorldTransform() * compound->getChildTransform(i));
            cb.part = parts[i];
            world_->contactPairTest(&probe, &piece, cb);
        }
        // Without this reset, the next object tested whole would be reported as the last part of
        // this body.
        cb.part = nullptr;
    }
    return static_cast<int>(out.size());
}

// ---- the static front ----

namespace {
// Null while there is no physics world. The functions below then fall back to a neutral answer: no
// hit, an empty list, or nothing done.
PhysicsWorld* Active() { return System<PhysicsWorld>(); }
bool Triggers(QueryTriggers t) { return t == QueryTriggers::Collide; }
}  // namespace

Vec3 Physics::gravity() {
    PhysicsWorld* w = Active();
    // Without a world the answer is ordinary earth gravity rather than zero.
    return w ? w->gravity() : Vec3{0, -9.81f, 0};
}

void Physics::SetGravity(const Vec3& g) {
    if (PhysicsWorld* w = Active()) w->SetGravity(g);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask, QueryTriggers t) {
    PhysicsWorld* w = Active();
    return w && w->Raycast(origin, direction, maxDistance, mask, Triggers(t), nullptr);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggers t) {
    PhysicsWorld* w = Active();
    return w && w->Raycast(origin, direction, maxDistance, mask, Triggers(t), &hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask, QueryTriggers t) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, mask, t);
}

int Physics::RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& out, float maxDistance,
                        LayerMask mask, QueryTriggers t) {
    // Cleared here as well, because without a world the call that would clear it is not made.
    out.clear();
    PhysicsWorld* w = Active();
    return w ? w->RaycastAll(origin, direction, maxDistance, mask, Triggers(t), out) : 0;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggers t) {
    std::vector<RaycastHit> out;
    RaycastAll(ray.origin, ray.direction, out, maxDistance, mask, t);
    return out;
}

bool Physics::Linecast(const Vec3& start, const Vec3& end, LayerMask mask, QueryTriggers t) {
    // The direction may have any length, since Raycast normalises it; the length of the segment is
    // passed as the limit. Equal start and end points give a zero direction and so no hit.
    return Raycast(start, end - start, (end - start).Length(), mask, t);
}

bool Physics::Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, LayerMask mask, QueryTriggers t) {
    return Raycast(start, end - start, hit, (end - start).Length(), mask, t);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                         LayerMask mask, QueryTriggers t) {
    PhysicsWorld* w = Active();
    return w && w->SphereCast(origin, radius, direction, maxDistance, mask, Triggers(t), &hit);
}

int Physics::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, LayerMask mask,
                           QueryTriggers t) {
    out.clear();
    PhysicsWorld* w = Active();
    // Without a world the count is 0 and matches the list emptied above.
    return w ? w->OverlapSphere(center, radius, mask, Triggers(t), out) : 0;
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggers t) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, mask, t);
    return out;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* w = Active()) w->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = Active();
    // Without a world no layers count as ignored, which agrees with the full mask that
    // GetLayerCollisionMask returns in that case.
    return w && !w->LayersCollide(a, b);
}

LayerMask Physics::GetLayerCollisionMask(int layer) {
    PhysicsWorld* w = Active();
    return w ? w->CollisionMask(layer) : kAllLayers;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = Active()) w->Sync();
}

}  // namespace eng

#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/CapsuleBoxSweep.h"
#include "engine/physics/PhysicsBinding.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace eng {

namespace {

constexpr int kSlideIterations = 4;
constexpr int kMaxHits = 16;
constexpr float kDegToRad = 3.14159265f / 180.0f;

struct SweepResult {
    bool hit = false;
    float distance = 0;
    Vec3 point, normal;
    Collider* collider = nullptr;
};

struct PendingHit {
    Vec3 point, normal, direction;
    float moveLength = 0;
    Ref<Collider> collider;
};

// The nearest surface the capsule would run into; surfaces it is leaving or sliding along do not count.
// Plain boxes (the ground slab, walls, kerbs) are met exactly here instead of by Bullet's cast.
class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const btCollisionObject* self, int layer, const PhysicsWorld& world, const UprightCapsule& capsule,
                  const Vec3& direction, float length)
        : self_(self), layer_(layer), world_(world), capsule_(capsule), path_(direction * length),
          direction_(ToBt(direction)) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self_) return false;
        const PhysicsProxy* p = ProxyOf(o);
        if (!p || p->kind == PhysicsProxy::Kind::Trigger) return false;
        if (!world_.LayersCollide(layer_, PhysicsWorld::LayerOf(o, -1))) return false;
        if (o->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        const auto& shape = static_cast<const btBoxShape&>(*o->getCollisionShape());
        const btTransform& pose = o->getWorldTransform();
        const RoundedBox box{FromBt(pose.getOrigin()), FromBt(pose.getRotation()),
                             FromBt(shape.getHalfExtentsWithoutMargin()), shape.getMargin()};
        BoxSweepHit hit;
        switch (SweepCapsuleAgainstBox(capsule_, path_, box, hit)) {
            case BoxSweep::Tilted: return true;
            case BoxSweep::Miss: return false;
            case BoxSweep::Hit: break;
        }
        btCollisionWorld::LocalConvexResult r(o, nullptr, ToBt(hit.normal), ToBt(hit.point), hit.fraction);
        const_cast<SweepCallback*>(this)->addSingleResult(r, true);
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(direction_) > -1e-4f) return m_closestHitFraction;
        int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        m_closestHitFraction = r.m_hitFraction;
        result.normal = FromBt(n);
        result.point = FromBt(r.m_hitPointLocal);
        result.collider = PhysicsWorld::ColliderOf(r.m_hitCollisionObject, part);
        return r.m_hitFraction;
    }
    SweepResult result;

private:
    const btCollisionObject* self_;
    int layer_;
    const PhysicsWorld& world_;
    UprightCapsule capsule_;
    Vec3 path_;
    btVector3 direction_;
};

// The surface straight below a point, among what the capsule stands on.
class GroundRay final : public btCollisionWorld::ClosestRayResultCallback {
public:
    GroundRay(const btVector3& from, const btVector3& to, const btCollisionObject* self, int layer,
              const PhysicsWorld& world)
        : ClosestRayResultCallback(from, to), self_(self), layer_(layer), world_(world) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self_) return false;
        const PhysicsProxy* p = ProxyOf(o);
        if (!p || p->kind == PhysicsProxy::Kind::Trigger) return false;
        return world_.LayersCollide(layer_, PhysicsWorld::LayerOf(o, -1));
    }

private:
    const btCollisionObject* self_;
    int layer_;
    const PhysicsWorld& world_;
};

// Pushes the capsule out of solid level geometry and kinematic bodies it overlaps.
class PenetrationCallback final : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCallback(const btCollisionObject* self, int layer, const PhysicsWorld& world)
        : self_(self), layer_(layer), world_(world) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self_ || !o->isStaticOrKinematicObject()) return false;
        const PhysicsProxy* p = ProxyOf(o);
        if (!p || p->kind == PhysicsProxy::Kind::Trigger) return false;
        return world_.LayersCollide(layer_, PhysicsWorld::LayerOf(o, -1));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float depth = cp.getDistance();
        if (depth >= -1e-4f) return 0;
        // The normal points from the second object toward the first.
        btVector3 n = w0->getCollisionObject() == self_ ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        if (depth < deepest) {
            deepest = depth;
            push = n * -depth;
        }
        return 0;
    }
    btVector3 push{0, 0, 0};
    float deepest = 0;

private:
    const btCollisionObject* self_;
    int layer_;
    const PhysicsWorld& world_;
};

class Mover {
public:
    Mover(PhysicsWorld& world, btCollisionObject& self, const btCapsuleShape& shape, int layer, float skin,
          float walkableY)
        : world_(world), self_(self), shape_(shape), layer_(layer), skin_(skin), walkableY_(walkableY) {}

    // Looks a skin width beyond the move, so a surface the move would end against counts as touched.
    SweepResult Sweep(const Vec3& from, const Vec3& delta) {
        float moveLength = delta.Length();
        if (moveLength < 1e-7f) return {};
        const Vec3 dir = delta / moveLength;
        const float length = moveLength + skin_;
        SweepCallback cb(&self_, layer_, world_, {from, shape_.getHalfHeight(), shape_.getRadius()}, dir,
                         length);
        btTransform a(btQuaternion::getIdentity(), ToBt(from));
        btTransform b(btQuaternion::getIdentity(), ToBt(from + dir * length));
        world_.bullet().convexSweepTest(&shape_, a, b, cb);
        if (!cb.result.collider) return {};
        cb.result.hit = true;
        cb.result.distance = cb.m_closestHitFraction * length;
        return cb.result;
    }

    void Depenetrate(Vec3& p) {
        for (int i = 0; i < 4; ++i) {
            world_.Place(self_, btTransform(btQuaternion::getIdentity(), ToBt(p)));
            PenetrationCallback cb(&self_, layer_, world_);
            world_.bullet().contactTest(&self_, cb);
            if (cb.push.length2() < 1e-10f) return;
            p += FromBt(cb.push);
        }
    }

    struct Outcome {
        Vec3 position;
        CollisionFlags flags = CollisionFlags::None;
        bool grounded = false;
        Vec3 groundNormal;
        Vec3 groundPoint;
        int groundHit = -1;  // the touch of the way down, among hits
        bool metOnTheWay = false;  // the way up or across touched something
        int hitCount = 0;
        PendingHit hits[kMaxHits];
    };

    // One try of the move: up (jump and step-up), sideways with sliding, then down.
    Outcome Run(Vec3 p, const Vec3& offset, float stepUp) {
        Outcome o;
        float travelled = 0;
        const Vec3 horizontal{offset.x, 0, offset.z};
        const float up = std::max(offset.y, 0.0f);
        const float down = std::max(-offset.y, 0.0f);

        float raised = 0;
        if (up + stepUp > 0) {
            SweepResult r = Sweep(p, {0, up + stepUp, 0});
            float moved = r.hit ? std::clamp(r.distance - skin_, 0.0f, up + stepUp) : up + stepUp;
            p.y += moved;
            travelled += moved;
            if (r.hit) {
                Record(o, r, Vec3::Up(), travelled);
                o.metOnTheWay = true;
                if (up > 0) o.flags |= CollisionFlags::Above;
            }
            raised = std::max(0.0f, moved - up);
        }

        Vec3 remaining = horizontal;
        for (int i = 0; i < kSlideIterations && remaining.SqrLength() > 1e-12f; ++i) {
            SweepResult r = Sweep(p, remaining);
            const float length = remaining.Length();
            const Vec3 dir = remaining / length;
            if (!r.hit) {
                p += remaining;
                travelled += length;
                break;
            }
            o.metOnTheWay = true;
            // Back off far enough to keep the skin along the normal, not along the path.
            const float facing = std::max(-Vec3::Dot(dir, r.normal), 0.05f);
            const float moved = std::clamp(r.distance - skin_ / facing, 0.0f, length);
            p += dir * moved;
            travelled += moved;
            Record(o, r, dir, travelled);
            Vec3 left = dir * (length - moved);
            const Vec3& n = r.normal;
            if (n.y >= walkableY_) {
                left -= n * Vec3::Dot(left, n);  // up or along a walkable slope
            } else {
                o.flags |= CollisionFlags::Sides;
                Vec3 wall = Vec3{n.x, 0, n.z}.Normalized();
                if (wall.SqrLength() == 0) break;
                left -= wall * Vec3::Dot(left, wall);  // along the wall, never up it
                left.y = 0;
            }
            if (Vec3::Dot(left, horizontal) <= 0) break;  // a corner: do not bounce back
            remaining = left;
        }

        const float drop = down + raised;
        if (drop > 0) {
            SweepResult r = Sweep(p, {0, -drop, 0});
            // Ground nearer than the skin lifts the capsule back to the skin's gap.
            float moved = r.hit ? std::clamp(r.distance - skin_, -skin_, drop) : drop;
            p.y -= moved;
            travelled += std::max(moved, 0.0f);
            if (r.hit) {
                if (o.hitCount < kMaxHits) o.groundHit = o.hitCount;
                Record(o, r, Vec3::Down(), travelled);
                o.flags |= CollisionFlags::Below;
                o.grounded = true;
                o.groundNormal = r.normal;
                o.groundPoint = r.point;
            }
        }
        o.position = p;
        return o;
    }

    // A capsule that steps onto a ledge lands on its edge, which it touches with a steep normal:
    // the surface just beyond the touch, away from the capsule's axis, tells a ledge's flat top from
    // a steep slope.
    bool StandsOnWalkableGround(Outcome& o, const Vec3& axis) {
        Vec3 outward{o.groundPoint.x - axis.x, 0, o.groundPoint.z - axis.z};
        const float across = outward.Length();
        if (!(across > 1e-6f)) return false;
        const Vec3 above = o.groundPoint + outward * (0.05f / across) + Vec3{0, skin_ + 0.05f, 0};
        const btVector3 from = ToBt(above), to = ToBt(above - Vec3{0, 2 * skin_ + 0.1f, 0});
        GroundRay ray(from, to, &self_, layer_, world_);
        world_.bullet().rayTest(from, to, ray);
        if (!ray.hasHit() || ray.m_hitNormalWorld.y() < walkableY_) return false;
        o.groundNormal = FromBt(ray.m_hitNormalWorld);
        if (o.groundHit >= 0) o.hits[o.groundHit].normal = o.groundNormal;
        return true;
    }

private:
    static void Record(Outcome& o, const SweepResult& r, const Vec3& dir, float travelled) {
        if (o.hitCount >= kMaxHits) return;
        o.hits[o.hitCount++] = {r.point, r.normal, dir, travelled, r.collider};
    }

    PhysicsWorld& world_;
    btCollisionObject& self_;
    const btCapsuleShape& shape_;
    int layer_;
    float skin_;
    float walkableY_;
};

}  // namespace

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;

Collider::Shape CharacterController::DescribeShape() const {
    Shape s;
    s.kind = Shape::Kind::Controller;
    s.center = center;
    s.radius = radius;
    s.height = std::max(height, 2 * radius);
    return s;
}

CollisionFlags CharacterController::Move(const Vec3& offset) {
    if (!offset.IsFinite()) {
        Log::Error("[Physics] '" + gameObject().name() + "': CharacterController move refused: not finite");
        return CollisionFlags::None;
    }
    PhysicsWorld* world = System<PhysicsWorld>();
    if (!world || !isActiveAndEnabled()) return CollisionFlags::None;
    world->SyncForQuery();
    ColliderBinding& cb = *binding_;
    if (!cb.valid || !cb.object) return CollisionFlags::None;

    Transform& t = transform();
    const Vec3 start = t.position();
    if (!start.IsFinite()) {
        Log::Error("[Physics] '" + gameObject().name() + "': CharacterController position is not finite");
        return CollisionFlags::None;
    }
    const Vec3 centerOffset = FromBt(PhysicsWorld::ShapePose(*this).getOrigin()) - start;
    const float limit = std::clamp(slopeLimit, 0.0f, 89.0f);
    const float walkableY = std::cos(limit * kDegToRad);
    const float skin = std::max(skinWidth, 0.001f);
    Mover mover(*world, *cb.object, static_cast<const btCapsuleShape&>(*cb.shape), gameObject().layer(), skin,
                walkableY);

    Vec3 base = start + centerOffset;
    mover.Depenetrate(base);
    const bool horizontal = offset.x * offset.x + offset.z * offset.z > 1e-12f;
    const float stepUp = isGrounded() && offset.y <= 0 && horizontal ? std::max(stepOffset, 0.0f) : 0.0f;
    // The walk without a step first: on open ground it is the whole move, and the step is tried
    // only when the walk ran into something on its way.
    Mover::Outcome out = mover.Run(base, offset, 0);
    if (stepUp > 0 && out.metOnTheWay) {
        Mover::Outcome stepped = mover.Run(base, offset, stepUp);
        // A step that ends higher than the step offset above the ground it started from, or on
        // ground too steep to stand on, was a climb.
        bool climb = false;
        if (stepped.grounded && stepped.position.y > base.y + 1e-3f) {
            const auto& capsule = static_cast<const btCapsuleShape&>(*cb.shape);
            const float ground = base.y - capsule.getHalfHeight() - capsule.getRadius() - skin;
            climb = stepped.groundPoint.y > ground + stepUp + 1e-3f ||
                    (stepped.groundNormal.y < walkableY && !mover.StandsOnWalkableGround(stepped, stepped.position));
        }
        // Raised by the step, the capsule's top can catch on what the walk passes under (a low
        // ceiling, a crouch's height under a beam): then the walk that went farther counts.
        auto across = [&](const Mover::Outcome& o) {
            return Vec3{o.position.x - base.x, 0, o.position.z - base.z}.SqrLength();
        };
        bool caught = Any(stepped.flags & CollisionFlags::Sides) && across(out) > across(stepped) + 1e-8f;
        if (!climb && !caught) out = stepped;
    }

    const Vec3 end = out.position - centerOffset;
    if (!(end == start)) t.SetPosition(end);
    world->Place(*cb.object, btTransform(btQuaternion::getIdentity(), ToBt(out.position)));
    cb.poseSeen = t.poseVersion();
    const float dt = Time::deltaTime();
    velocity_ = dt > 0 ? (end - start) / dt : Vec3{};
    flags_ = out.flags;

    // Touches are reported once the capsule stands still, so a callback may move or destroy things.
    Ref<GameObject> self(&gameObject());
    Ref<Collider> me(this);
    for (int i = 0; i < out.hitCount; ++i) {
        Collider* other = out.hits[i].collider.Get();
        if (!other) continue;
        ControllerColliderHit hit{out.hits[i].point, out.hits[i].normal, out.hits[i].direction,
                                  out.hits[i].moveLength, other, this};
        GameObject& g = gameObject();
        for (size_t c = 0; c < g.components().size(); ++c) {
            if (!self || !me) return out.flags;
            Component* comp = g.components()[c].get();
            if (comp->isActiveAndEnabled()) comp->OnControllerColliderHit(hit);
        }
    }
    return out.flags;
}

BRAKK_COMPONENT(CharacterController, Collider);

}  // namespace eng

// Contact and trigger bookkeeping of the physics world: which pairs touch after a step, and the
// enter, stay and exit callbacks that follow from it.
#include <algorithm>

#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsBinding.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {

// Closer than this counts as touching (Bullet keeps points a little beyond contact).
constexpr float kTouching = 0.01f;

// Calls f on every live component of the object; stops if a callback destroys the object.
template <class F>
void Send(const Ref<GameObject>& receiver, F&& f) {
    // The raw pointer spares a lookup per use, but it is touched only after receiver has been
    // tested again, because a callback may have destroyed the object in the meantime.
    GameObject* g = receiver.Get();
    if (!g || !g->activeInHierarchy()) return;
    const auto& components = g->components();
    // Goes by index and reads the size anew each round, so a callback that adds components cannot
    // leave a stale iterator behind. The component pointer is not used again once f returns.
    for (size_t i = 0; i < components.size(); ++i) {
        if (!receiver || !g->activeInHierarchy()) return;
        Component* c = components[i].get();
        if (c->isActiveAndEnabled()) f(*c);
    }
}

// Points a handle at target; a handle that points there already is left alone, so that a contact
// that holds from step to step costs no reference counting.
template <class T>
void Aim(Ref<T>& handle, T* target) {
    if (handle.Get() != target) handle = target;
}

// The next contact of a list that is refilled every step, reusing what it held before.
void PutContact(std::vector<ContactPoint>& list, size_t& used, const Vec3& point, const Vec3& normal, float separation,
                Collider* self, Collider* other) {
    // Grows the list only when the old entries are used up. With 4 entries left from the last step
    // and 2 contacts now, entries 0 and 1 are overwritten and CollectContacts cuts the list to 2
    // at its end.
    if (used == list.size()) list.emplace_back();
    ContactPoint& cp = list[used++];
    cp.point = point;
    cp.normal = normal;
    cp.separation = separation;
    Aim(cp.thisCollider, self);
    Aim(cp.otherCollider, other);
}

}  // namespace

// Drops the pairs of an object without any exit callback. While DeliverContacts runs, it holds
// references into pairs_, so pairs are just marked dead here and erased when the delivery ends.
void PhysicsWorld::ForgetPairs(const btCollisionObject* o) {
    for (Pair& p : pairs_)
        if (p.a == o || p.b == o) {
            p.dead = true;
            p.a = p.b = nullptr;
        }
    if (!delivering_) std::erase_if(pairs_, [](const Pair& p) { return p.dead; });
}

void PhysicsWorld::CollectContacts() {
    // By the time contacts are collected the solver has already changed a body's velocity, so a
    // pair that begins to touch asks for the one from before the step.
    auto velocityOf = [](const PhysicsProxy& p, bool beforeStep) -> Vec3 {
        switch (p.kind) {
            case PhysicsProxy::Kind::Body: return beforeStep ? p.body->binding_->preStepVelocity : p.body->velocity();
            case PhysicsProxy::Kind::Controller: return static_cast<const CharacterController*>(p.collider)->velocity();
            case PhysicsProxy::Kind::Trigger: return p.body ? p.body->velocity() : Vec3{};
            case PhysicsProxy::Kind::StaticCollider: return {};
        }
        return {};
    };
    // Has to come before the manifolds are read: wasTouching selects the velocity below, and
    // touching tells whether a manifold is the first of its pair in this step.
    for (Pair& p : pairs_) {
        p.wasTouching = p.touching;
        p.touching = false;
    }
    const int manifolds = world_->getDispatcher()->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = world_->getDispatcher()->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const PhysicsProxy* p0 = ProxyOf(o0);
        const PhysicsProxy* p1 = ProxyOf(o1);
        if (!p0 || !p1) continue;
        using K = PhysicsProxy::Kind;
        const bool trigger = p0->kind == K::Trigger || p1->kind == K::Trigger;
        // A trigger needs real penetration, while solid colliders may be slightly apart: a gap of
        // 0.005 is a collision but does not set off a trigger.
        const float limit = trigger ? 0.0f : kTouching;
        int first = -1;
        for (int j = 0; j < m->getNumContacts(); ++j)
            if (m->getContactPoint(j).getDistance() < limit) {
                first = j;
                break;
            }
        if (first < 0) continue;

        // Side A is the older object, so the order of callbacks follows creation order.
        const bool swap = p0->serial > p1->serial;
        const btCollisionObject* oa = swap ? o1 : o0;
        const btCollisionObject* ob = swap ? o0 : o1;
        const PhysicsProxy& pa = swap ? *p1 : *p0;
        const PhysicsProxy& pb = swap ? *p0 : *p1;
        // pairs_ stays sorted by (keyA, keyB), which this search relies on. Serials 9 and 4 give
        // the key (4, 9) whichever way round Bullet holds the two objects. Inserting at the found
        // place and erase_if both keep the order.
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::pair{pa.serial, pb.serial},
                                   [](const Pair& p, const std::pair<uint64_t, uint64_t>& k) {
                                       return std::pair{p.keyA, p.keyB} < k;
                                   });
        if (it == pairs_.end() || it->keyA != pa.serial || it->keyB != pb.serial) {
            it = pairs_.insert(it, Pair{});
            it->keyA = pa.serial;
            it->keyB = pb.serial;
        }
        // Taken after the insert, which may move the vector's storage.
        Pair& pair = *it;
        pair.a = oa;
        pair.b = ob;
        pair.trigger = trigger;
        // Two objects can share several manifolds. The first one that touches sets up the pair and
        // resets the counts; later ones just add their points.
        if (!pair.touching) {
            const btManifoldPoint& fp = m->getContactPoint(first);
            Collider* ca = ColliderOf(oa, swap ? fp.m_index1 : fp.m_index0);
            Collider* cb = ColliderOf(ob, swap ? fp.m_index0 : fp.m_index1);
            Aim(pair.colliderA, ca);
            Aim(pair.colliderB, cb);
            Aim(pair.receiverA, ReceiverOf(pa));
            Aim(pair.receiverB, ReceiverOf(pb));
            const bool beforeStep = !pair.wasTouching;
            Vec3 va = velocityOf(pa, beforeStep), vb = velocityOf(pb, beforeStep);
            Aim(pair.forA.collider, cb);
            Aim(pair.forA.rigidbody, pb.body);
            // Velocity of the other side as seen from the receiver: with A moving at 5 along x and
            // B at rest, A is told -5 and B is told 5.
            pair.forA.relativeVelocity = vb - va;
            pair.contactsA = 0;
            Aim(pair.forB.collider, ca);
            Aim(pair.forB.rigidbody, pa.body);
            pair.forB.relativeVelocity = va - vb;
            pair.contactsB = 0;
        }
        pair.touching = true;
        // Trigger callbacks pass just the other collider, so no points are gathered.
        if (trigger) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() >= limit) continue;
            Vec3 point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
            // Bullet's normal points from body 1 toward body 0.
            Vec3 towardA = swap ? -FromBt(pt.m_normalWorldOnB) : FromBt(pt.m_normalWorldOnB);
            Collider* ca = ColliderOf(oa, swap ? pt.m_index1 : pt.m_index0);
            Collider* cb = ColliderOf(ob, swap ? pt.m_index0 : pt.m_index1);
            PutContact(pair.forA.contacts, pair.contactsA, point, towardA, pt.getDistance(), ca, cb);
            // The same point seen from B: normal turned round and the two colliders exchanged.
            PutContact(pair.forB.contacts, pair.contactsB, point, -towardA, pt.getDistance(), cb, ca);
        }
    }
    // Cuts off leftovers of the last step. Pairs that have parted are left alone, so their exit
    // callback still gets the contacts of the last touch.
    for (Pair& p : pairs_)
        if (p.touching) {
            p.forA.contacts.resize(p.contactsA);
            p.forB.contacts.resize(p.contactsB);
        }
}

void PhysicsWorld::DeliverContacts() {
    delivering_ = true;
    // No pair is added while callbacks run, and removals only mark pairs dead, so indices hold.
    for (size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (p.dead || (!p.touching && !p.wasTouching)) continue;
        const bool enter = p.touching && !p.wasTouching;
        const bool exit = !p.touching && p.wasTouching;
        if (p.trigger) {
            // Triggers have no stay callback, so a pair that goes on overlapping is passed over.
            if (!enter && !exit) continue;
            if (Collider* other = p.colliderB.Get())
                Send(p.receiverA, [&](Component& c) {
                    if (enter) c.OnTriggerEnter(*other);
                    else c.OnTriggerExit(*other);
                });
            // A callback on side A may have removed one of the objects, in which case side B is
            // not told.
            if (p.dead) continue;
            if (Collider* other = p.colliderA.Get())
                Send(p.receiverB, [&](Component& c) {
                    if (enter) c.OnTriggerEnter(*other);
                    else c.OnTriggerExit(*other);
                });
            continue;
        }
        auto deliver = [&](const Ref<GameObject>& to, const Ref<Collider>& other, const Collision& what) {
            // Tested before each side, for the first delivery can kill the pair or the other
            // collider.
            if (p.dead || !other) return;
            Send(to, [&](Component& c) {
                if (enter) c.OnCollisionEnter(what);
                else if (exit) c.OnCollisionExit(what);
                else c.OnCollisionStay(what);
            });
        };
        deliver(p.receiverA, p.colliderB, p.forA);
        deliver(p.receiverB, p.colliderA, p.forB);
    }
    delivering_ = false;
    // Pairs that have parted go after their exit was sent, so a later touch builds a new pair and
    // counts as an enter again.
    std::erase_if(pairs_, [](const Pair& p) { return p.dead || !p.touching; });
}

}  // namespace eng

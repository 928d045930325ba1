/*
 * Brings a building down by sinking it into the ground instead of throwing it as debris. Damage
 * only marks the state; the next unpaused Update runs BeginCollapse once, which kills everything
 * on the building, raises dust and fixes the body, and the updates after that call Sink. When the
 * building has gone down by its own height, Sink calls Kill, which removes it and reports it to
 * the mission. The position and bounds measured in InitializeSpecific guide the whole fall.
 */
#include "world/DestructibleBuilding.h"

#include <cmath>

#include "core/data/Data.h"
#include "core/data/Notices.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "world/DestroyedNotices.h"
#include "world/DestructibleManager.h"
#include "world/ExplosionManager.h"
#include "world/GameObjectExtensions.h"
#include "world/Loader.h"

namespace brakk {

BRAKK_COMPONENT(DestructibleBuilding, Destructible);

void DestructibleBuilding::InitializeSpecific() {
    // Replaces the layer Initialize has just set for ordinary props.
    gameObject().SetLayer(DestructibleManager::state().buildingLayer);
    auto* filter = GetComponent<eng::MeshFilter>();
    if (!filter || !filter->hasMesh()) return;
    sourcePosition = transform().position();
    // The city's buildings are unit shapes scaled to size, so the mesh's bounds are scaled too.
    const eng::Bounds& local = filter->sharedMesh()->bounds();
    eng::Vec3 scale = transform().lossyScale();
    // The second argument is the full size, hence the doubled extents: a unit cube scaled to 40 in
    // height has an extent of 20 and a height of 40.
    bounds = eng::Bounds(eng::Vec3::Scale(local.center, scale), eng::Vec3::Scale(local.extents * 2, scale));
    height = bounds.extents.y * 2;
}

bool DestructibleBuilding::Damage(const ProjectileData& projectileData, const HitData&) {
    if (destructibleData.destroyed) return false;
    destructibleData.health -= projectileData.damage;
    if (destructibleData.health > 0) return false;
    // The collapse waits for Update, so nothing on the building is killed inside the call that
    // delivers the hit.
    state = State::HIT_DESTROY;
    return true;
}

void DestructibleBuilding::KillChildren() {
    std::vector<DamageReceiver*> vehicles;
    std::vector<eng::Ref<Destructible>> others;
    // Receivers are gathered first and killed after the walk, because a killed prop moves to the
    // debris holder and would change the tree being walked. The building itself is left out.
    gameObject().VisitSubtree(true, [&](eng::GameObject& g) {
        for (DamageReceiver* r : g.GetComponents<DamageReceiver>()) {
            auto* d = dynamic_cast<Destructible*>(r);
            if (!d)
                vehicles.push_back(r);
            else if (d != this)
                others.emplace_back(d);
        }
        return true;
    });
    // Vehicles parked on the roof go first, as the mission's own kills would.
    ProjectileData lethal;
    lethal.damage = 1e9f;
    for (DamageReceiver* v : vehicles) v->Damage(lethal, HitData{});
    // Held as references and looked up again, since an earlier kill may have removed one of them.
    for (auto& d : others)
        if (Destructible* other = d.Get()) other->Kill();
}

void DestructibleBuilding::BeginCollapse() {
    // Done while the building still stands, so its props fly off as debris instead of sinking with
    // it.
    KillChildren();
    shakeIntensity = 1.5f;
    state = State::DESTROY;
    destructibleData.destroyed = true;
    TakeOutOfStaticBatches(gameObject());
    if (eng::GameObject* dust = Loader::LoadGameObject("Effects/BuildingDestructionEmitter_Prefab")) {
        // The city's buildings stand on their centres: the dust rises from the foot.
        const eng::Vec3 foot = bounds.center - eng::Vec3{0, bounds.extents.y, 0};
        dust->transform().SetPositionAndRotation(transform().position() + transform().rotation() * foot,
                                                 transform().rotation());
        // The dust covers the footprint with a margin: a base of 20 by 10 gives 23.5 by 13.5.
        dust->transform().SetLocalScale({bounds.extents.x * 2 + 3.5f, 1, bounds.extents.z * 2 + 3.5f});
        destructionEmitter = dust;
    }
    auto* body = GetComponent<eng::Rigidbody>();
    if (!body) body = gameObject().AddComponent<eng::Rigidbody>();
    // Sink moves the building by its transform, so gravity and pushes must not move it as well.
    body->isKinematic = true;
}

void DestructibleBuilding::Sink() {
    eng::Vec3 p = transform().position();
    // The share of the height still to sink: a building 40 high that has gone down 30 gives 0.25,
    // so the shaking dies away towards the end.
    float f = std::max(0.0f, 1 - (sourcePosition.y - p.y) / height);
    eng::Vec3 shake = eng::Random::OnUnitSphere() * shakeIntensity;
    shake.y = 0;
    // Flattened and made unit length, so f alone sets how far the building sways.
    shakeVector = shake.Normalized();
    // The sway is measured from the original position, not the last one, so it cannot add up to a
    // drift. The height is kept as it is.
    p = {sourcePosition.x + f * shakeVector.x, p.y, sourcePosition.z + f * shakeVector.z};
    transform().SetPosition(p);

    // A small explosion every fifth frame, on the edge of a rectangle 2.5 wider than the building
    // on each side: one coordinate is drawn along a side, the other picks which of the two
    // opposite sides.
    if (eng::Time::frameCount() % 5 == 0) {
        float ex = bounds.extents.x + 2.5f, ez = bounds.extents.z + 2.5f;
        float x, z;
        if (eng::Random::Value() < 0.5f) {
            x = eng::Random::Range(-ex, ex);
            z = eng::Random::Value() < 0.5f ? -ez : ez;
        } else {
            x = eng::Random::Value() < 0.5f ? -ex : ex;
            z = eng::Random::Range(-ez, ez);
        }
        int a = static_cast<int>(std::abs(sourcePosition.y - std::abs(p.y))), b = static_cast<int>(height);
        float y = static_cast<float>(a >= b ? a : eng::Random::Range(a, b));
        // A point round the base, in the building's frame but at its true size.
        eng::Vec3 local{x, y - height / 2, z};
        ExplosionManager::AddExplosion("DefaultSmall", p + transform().rotation() * local);
    }

    // After a full height the roof is where the foot once stood, and the building can vanish
    // unseen.
    if (p.y > sourcePosition.y - height)
        transform().SetPosition(p - eng::Vec3{0, kSinkSpeed * eng::Time::deltaTime(), 0});
    else
        Kill();
}

void DestructibleBuilding::Update() {
    if (Data::state().pause) return;
    switch (state) {
        case State::HIT_DESTROY: BeginCollapse(); break;
        case State::DESTROY: Sink(); break;
        default: break;
    }
}

void DestructibleBuilding::Kill() {
    // Lets a second call pass without effect, so the mission counts the building once. Kill can
    // also come directly, without a collapse, when the building stands on another one that falls.
    if (state == State::DEAD) return;
    state = State::DEAD;
    destructibleData.destroyed = true;
    eng::Destroy(&gameObject());
    if (eng::GameObject* dust = destructionEmitter.Get()) {
        // The dust is an object of its own and outlives the building: it stops emitting, and the
        // particles already in the air get 1.2 seconds to play out.
        GameObjectExtensions::SetEmissionInChildren(*dust, false);
        eng::Destroy(dust, 1.2f);
    }
    Notices<TargetDestroyed>::Send({destructibleData.type, destructibleData.score});
}

}  // namespace brakk

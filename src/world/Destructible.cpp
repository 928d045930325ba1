/*
 * Keeps a prop's health and turns the prop into flying debris when it runs out. Initialize copies
 * the record, so each prop wears down its own health, and prepares the object as a loose body or
 * as part of the scenery. Damage subtracts from that copy and calls Kill at zero or below. Kill
 * frees the body, throws it, starts the effects and sends the notices; the destroyed flag makes
 * both ignore later calls.
 */
#include "world/Destructible.h"

#include "core/GenericFunctionsScript.h"
#include "core/data/Notices.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "world/AreaDamageManager.h"
#include "world/DestroyedNotices.h"
#include "world/DestructibleManager.h"
#include "world/ExplosionManager.h"
#include "world/Loader.h"

namespace brakk {

BRAKK_COMPONENT(Destructible, eng::Component);

void Destructible::Initialize(const DestructibleData& data) {
    destructibleData = data;
    destructible = data.type;
    gameObject().SetLayer(DestructibleManager::state().destructibleLayer);
    if (data.dynamic) {
        auto* body = GetComponent<eng::Rigidbody>();
        if (!body) body = gameObject().AddComponent<eng::Rigidbody>();
        // A record mass below 1 is raised to 1, so the body has weight.
        body->mass = static_cast<float>(std::max(1, data.mass));
        TakeOutOfStaticBatches(gameObject());
    } else if (data.reParent) {
        // The prop is attached to what it stands on and moves with it. Something that already
        // hangs below the prop is refused, as that would close the hierarchy into a loop.
        if (eng::Transform* below = GenericFunctionsScript::GetParentBelow(transform().position()))
            if (!below->IsChildOf(transform())) transform().SetParent(below);
    }
    // Runs last, so a derived class can replace what was set above, as DestructibleBuilding does
    // with the layer.
    InitializeSpecific();
}

bool Destructible::Damage(const ProjectileData& projectileData, const HitData& hit) {
    if (destructibleData.destroyed) return false;
    // With health 10, a hit of 6 leaves 4 and returns false; a second one leaves -2, kills the
    // prop and returns true.
    destructibleData.health -= projectileData.damage;
    if (destructibleData.health > 0) return false;
    Kill(projectileData, hit);
    return true;
}

std::string Destructible::GetImpactType(float) const { return destructibleData.impact; }

void Destructible::Kill() { Kill(ProjectileData{}, HitData{}); }

void Destructible::Kill(const ProjectileData&, const HitData&) {
    if (destructibleData.destroyed) return;
    // Set before anything else, because the blast started below can reach this same object in a
    // later frame, and Damage must then ignore it.
    destructibleData.destroyed = true;
    eng::GameObject& self = gameObject();
    // Made convex before the body is let loose, as a plain triangle mesh generally cannot collide
    // as a moving body.
    if (auto* mesh = GetComponent<eng::MeshCollider>()) mesh->convex = true;
    if (eng::GameObject* holder = DestructibleManager::state().debrisHolder.Get())
        transform().SetParent(&holder->transform());
    TakeOutOfStaticBatches(self);

    auto* body = GetComponent<eng::Rigidbody>();
    if (!body) body = self.AddComponent<eng::Rigidbody>();
    body->isKinematic = false;
    // Comes before the mass is read for the throw, so the forces fit the weight the debris now
    // has.
    if (GetComponent<eng::Collider>()) body->SetDensity(1);
    body->drag = 0;
    body->angularDrag = 0.05f;
    body->useGravity = true;
    body->constraints = eng::RigidbodyConstraints::None;
    body->SetVelocity({});
    body->WakeUp();
    // Thrown up spinning: as a force over one physics step.
    const float mass = body->mass;
    body->AddRelativeTorque(eng::Random::OnUnitSphere() * static_cast<float>(eng::Random::Range(200, 400)) * mass);
    // Multiplied by mass, the throw gives every prop the same range of speeds: with a physics step
    // of 0.02 seconds, 800 would give 16 units a second and 1500 would give 30.
    body->AddForce(eng::Vec3::Up() * static_cast<float>(eng::Random::Range(800, 1500)) * mass);

    const eng::Vec3 at = transform().position();
    ExplosionManager::AddExplosion(destructibleData.explosion, at);
    AreaDamageManager::AddAreaDamage("Small", at);
    if (auto* renderer = GetComponent<eng::MeshRenderer>())
        if (eng::MaterialPtr debris = Loader::LoadMaterial("Effects/Debris_Material")) renderer->SetSharedMaterial(debris);

    float radius = 1;
    // Half the diagonal of the bounds, so bigger props scatter their pick-ups wider: extents of
    // (1, 2, 2) give 3. Without a collider it stays 1.
    if (auto* collider = GetComponent<eng::Collider>()) radius = collider->bounds().extents.Length();
    if (!destructibleData.spawners.empty()) Notices<SpawnersStarted>::Send({at, destructibleData.spawners});
    if (!destructibleData.pickUps.empty()) Notices<PickUpsDropped>::Send({at, destructibleData.pickUps, radius});
    // A negative lifetime leaves the debris lying for good.
    if (destructibleData.lifetime >= 0) eng::Destroy(&self, destructibleData.lifetime);
    Notices<TargetDestroyed>::Send({destructibleData.type, destructibleData.score});
}

void Destructible::TakeOutOfStaticBatches(eng::GameObject& object) {
    object.VisitSubtree(true, [](eng::GameObject& g) {
        if (auto* r = g.GetComponent<eng::MeshRenderer>(); r && r->isStatic) {
            // Switched off and on again, it registers as a renderer of its own.
            bool was = r->enabled();
            r->SetEnabled(false);
            r->isStatic = false;
            // The earlier setting is restored, so a renderer that was hidden stays hidden.
            r->SetEnabled(was);
        }
        return true;
    });
}

}  // namespace brakk

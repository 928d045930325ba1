/*
 * Lobs one grenade and watches its path until it bursts. Initialize turns the throw record and aim
 * result into a launch velocity and a random tumble, after which physics moves the body. Each
 * frame Update looks along the velocity for something to strike and runs the fuse down; either one
 * leads to Explode, which spawns the blast and hands the object back to its pool. Initialize must
 * run before the first Update, as it supplies the body whose velocity is read.
 */
#include "characters/Grenade.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "camera/CameraManager.h"
#include "characters/Brakk.h"
#include "characters/ProjectileManager.h"
#include "core/data/Data.h"
#include "core/data/Scripts.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/time/Time.h"
#include "world/AreaDamageManager.h"
#include "world/ExplosionManager.h"
#include "world/Loader.h"
#include "world/PoolManager.h"

namespace brakk {

BRAKK_COMPONENT(Grenade, eng::Component);

namespace {

constexpr float kRayMargin = 0.3f;
constexpr float kSpin = 100;
constexpr float kColliderRadius = 0.12f;

}  // namespace

Grenade::Grenade() : layerMask(ProjectileManager::projectileLayerMask()) {}

void Grenade::Initialize(const ProjectileData& data, const HitData& hit) {
    projectileData = data;
    hitData = hit;
    transform().SetPosition(data.startPosition);
    gameObject().SetLayer(ProjectileManager::state().projectileLayer);
    // Pooled copies come back bare: the collider and body are the grenade's own each throw.
    auto* collider = GetComponent<eng::SphereCollider>();
    if (!collider) {
        collider = gameObject().AddComponent<eng::SphereCollider>();
        collider->radius = kColliderRadius;
    }
    // When the material can't be loaded the collider keeps the one it has, and the throw goes on.
    if (auto material = Loader::LoadPhysicMaterial("Grenade_Material")) collider->SetMaterial(material);
    auto* body = GetComponent<eng::Rigidbody>();
    if (!body) body = gameObject().AddComponent<eng::Rigidbody>();
    body->angularDrag = 1;
    rigidSet = body;

    eng::Vec3 aim = transform().position();
    if (eng::GameObject* camera = CameraManager::state().activeCamera.Get())
        aim = camera->transform().position() + camera->transform().forward() * maxRange;
    // A hit within maxRange wins over the camera point. With 35 as the range, a hit at 20 is aimed
    // at directly, while one at 50 leaves the point 35 units along the view.
    if (hit.result && hit.distance <= maxRange) aim = hit.position;
    eng::Vec3 d = aim - transform().position();
    float h = d.Length();
    // Using the full distance h as the upward part gives a 45 degree lob at a level target. For
    // one 10 units away under gravity 9.81, speed is sqrt(10 * 9.81), about 9.9, which carries 10
    // units when drag is ignored.
    eng::Vec3 direction = eng::Vec3{d.x, h, d.z}.Normalized();
    float g = eng::Physics::gravity().Length();
    float speed = std::sqrt(std::fabs(d.y + h) * g);
    eng::Vec3 carried;
    if (Brakk* brakk = Scripts::state().brakk.Get())
        if (auto* capsule = brakk->characterController.Get()) carried = capsule->velocity();
    body->SetVelocity(carried + direction * speed);
    eng::Vec2 c = eng::Random::InsideUnitCircle();
    body->AddRelativeTorque({kSpin * c.x, kSpin * c.y, 0});
}

void Grenade::Update() {
    if (Data::state().pause) return;
    lifeTime -= eng::Time::deltaTime();
    deltaTime = eng::Time::fixedDeltaTime();
    bool struck = false;
    if (eng::Rigidbody* body = rigidSet.Get()) {
        eng::Vec3 velocity = body->velocity();
        // The body moves in physics steps, so the ray covers one fixed step plus the margin: 10
        // units a second at 0.02 s gives 0.2 + 0.3 = 0.5. A body at rest casts no ray and waits
        // for the fuse.
        float length = velocity.Length() * deltaTime + kRayMargin;
        ray = eng::Ray(transform().position(), velocity);
        eng::RaycastHit hit;
        struck = velocity.SqrLength() > 0 && eng::Physics::Raycast(ray, hit, length, layerMask);
    }
    if (struck || lifeTime <= 0) Explode();
}

void Grenade::Explode() {
    // The position is read before the object goes back to the pool, and both the explosion and the
    // damage use it.
    eng::Vec3 at = transform().position();
    ExplosionManager::AddExplosion("Default", at);
    AreaDamageManager::AddAreaDamage("Small", at);
    if (projectileData.sound != "None")
        if (AudioManager* audio = Scripts::state().audioManager) audio->StopSFX(projectileData.sound);
    PoolManager::ReturnObjectToPool(projectileData.prefab, gameObject());
}

}  // namespace brakk

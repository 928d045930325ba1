/*
 * Flies projectiles that physics carries, replacing the base's straight flight. Launch fits the
 * collider, body and trail, then Bomb adds a push or Shell sets a velocity computed for its
 * target. FixedUpdate derives the heading from the distance actually moved, and Update casts its
 * ray along that heading. A hit explodes, while a lifetime that runs out removes the object
 * without a blast.
 */
#include "characters/ProjectileBallistics.h"

#include <cmath>

#include "core/data/Data.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "world/GameObjectExtensions.h"
#include "world/Loader.h"

namespace brakk {

BRAKK_COMPONENT(Bomb, Projectile);
BRAKK_COMPONENT(Shell, Bomb);

namespace {

constexpr float kBombPush = 450;
constexpr float kTrailLife = 1;
constexpr float kShellScatter = 12;   // how far from its target a shell may fall
constexpr float kShellFallback = 100;  // without a target it is aimed this far below itself

}  // namespace

eng::Rigidbody& Bomb::Launch() {
    transform().Translate(projectileData.direction.Normalized(), eng::Space::World);
    if (!GetComponent<eng::BoxCollider>()) gameObject().AddComponent<eng::BoxCollider>();
    auto* body = GetComponent<eng::Rigidbody>();
    if (!body) body = gameObject().AddComponent<eng::Rigidbody>();
    // Physics may not turn the body, because FixedUpdate sets the rotation from the path.
    body->constraints = eng::RigidbodyConstraints::FreezeRotation;
    body_ = body;
    if (eng::GameObject* made = Loader::LoadGameObject("Effects/MammothTankGrenadeTrail_Prefab")) {
        made->transform().SetParent(&transform(), false);
        made->transform().SetLocalPosition(eng::Vec3::Zero());
        // The trail stays silent at first; Update switches its emission on in the second unpaused
        // frame.
        GameObjectExtensions::SetEmissionInChildren(*made, false);
        GameObjectExtensions::PlayInChildren(*made);
        trail = made;
    }
    // Recorded after the shift forward, so the first FixedUpdate doesn't take the placement for
    // movement.
    previousPosition = transform().position();
    return *body;
}

// Local up is the firing direction, as Initialize turned the object that way before this call.
void Bomb::InitializeSpecific() { Launch().AddForce(transform().up() * kBombPush); }

void Bomb::FixedUpdate() {
    eng::Vec3 moved = transform().position() - previousPosition;
    // A body that has barely moved keeps its last heading, since a tiny difference has no usable
    // direction.
    if (moved.SqrLength() > 1e-10f) {
        projectileData.direction = moved.Normalized();
        transform().SetRotation(eng::Quat::FromToRotation(eng::Vec3::Up(), projectileData.direction));
    }
    previousPosition = transform().position();
}

void Bomb::Update() {
    if (Data::state().pause) return;
    projectileData.position = transform().position();
    // Here speed becomes the distance covered this frame, not units a second, so the ray below
    // adds it directly: 30 units a second at 0.02 s gives 0.6, and a ray of 1.6.
    if (eng::Rigidbody* body = body_.Get()) projectileData.speed = body->velocity().Length() * eng::Time::deltaTime();
    if (++frames_ == 2 && !trailActive)
        if (eng::GameObject* t = trail.Get()) {
            GameObjectExtensions::SetEmissionInChildren(*t, true);
            trailActive = true;
        }
    if (CastRay(projectileData.direction, projectileData.speed + 1)) {
        Explode(ExplosionName(), AreaDamageName());
        Destroy();
        return;
    }
    projectileData.lifetime -= eng::Time::deltaTime();
    if (projectileData.lifetime <= 0) Destroy();
}

void Bomb::Destroy() {
    if (eng::GameObject* t = trail.Get()) {
        // Detached first, or the trail would vanish with the bomb; it stops emitting and its last
        // particles get a second to fade.
        t->transform().SetParent(nullptr);
        GameObjectExtensions::SetEmissionInChildren(*t, false);
        eng::Destroy(t, kTrailLife);
        trail = nullptr;
    }
    StopSound();
    eng::Destroy(&gameObject());
}

void Shell::InitializeSpecific() {
    eng::Rigidbody& body = Launch();
    rigidSet = &body;
    eng::Vec3 at = transform().position();
    eng::Vec3 aim = at - eng::Vec3{0, kShellFallback, 0};
    if (eng::GameObject* target = projectileData.target.Get()) aim = target->transform().position();
    eng::Vec3 r = eng::Random::InsideUnitSphere() * kShellScatter;
    // The scatter shifts the start point used in the sum, not the shell itself, so the real arc
    // comes down off target by that shift.
    eng::Vec3 d{aim.x - (at.x + r.x), 0, aim.z - (at.z + r.z)};
    float flat = d.Length();
    eng::Vec3 launch = eng::Vec3{d.x, flat, d.z}.Normalized();
    float g = eng::Physics::gravity().Length();
    // The launch is at 45 degrees. For a level target 100 units away, no scatter and gravity 9.81,
    // speed is sqrt(100 * 9.81), about 31.3.
    float speed = std::sqrt(std::fabs(aim.y - (at.y + r.y) + flat) * g);
    body.SetVelocity(launch * speed);
}

}  // namespace brakk

/*
 * Flies self-propelled projectiles one step per unpaused frame and explodes them on what lies
 * ahead. InitializeSpecific attaches the smoke trail and decides whether the projectile steers;
 * Update then turns or spins it, casts a ray over the coming step, and either explodes or moves.
 * For the steering kinds the object's own up axis is the flight axis, and each turn copies it into
 * projectileData.direction, which the ray and the move both use. Destroy hands the trail over
 * first, so the smoke outlives its projectile.
 */
#include "characters/ProjectileRockets.h"

#include "core/data/Data.h"
#include "engine/math/Random.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "world/ExplosionManager.h"
#include "world/GameObjectExtensions.h"
#include "world/Loader.h"

namespace brakk {

BRAKK_COMPONENT(PropelledProjectile, Projectile);
BRAKK_COMPONENT(Rocket, PropelledProjectile);
BRAKK_COMPONENT(Missile, PropelledProjectile);
BRAKK_COMPONENT(F22Missile, Missile);
BRAKK_COMPONENT(ApacheRocket, PropelledProjectile);

namespace {

constexpr float kSteerRate = 5;      // of the way to the aim a second
constexpr float kSpinRate = 45;      // degrees a second about the flight
constexpr float kApachePitch = 0.15f;  // degrees a frame
// Added to the ray beyond the frame's step, so a surface just past the end of the move is struck
// in this frame.
constexpr float kRayMargin = 0.1f;

}  // namespace

// The trail hangs at the projectile's origin with its particles playing but emission off, until
// EnableTrail turns it on. If the prefab does not load, trail stays as it was, and the other trail
// methods do nothing when it is empty.
void PropelledProjectile::AttachTrail(const std::string& prefab) {
    eng::GameObject* made = Loader::LoadGameObject(prefab);
    if (!made) return;
    made->transform().SetParent(&transform(), false);
    made->transform().SetLocalPosition(eng::Vec3::Zero());
    made->transform().SetLocalRotation(eng::Quat::Identity());
    GameObjectExtensions::SetEmissionInChildren(*made, false);
    GameObjectExtensions::PlayInChildren(*made);
    trail = made;
    trailEnabled = false;
}

void PropelledProjectile::EnableTrail() {
    if (trailEnabled) return;
    trailEnabled = true;
    if (eng::GameObject* t = trail.Get()) GameObjectExtensions::SetEmissionInChildren(*t, true);
}

// The smoke has to leave the projectile's hierarchy before the projectile goes, or it would go
// with it. Emission stops, and the particles already out get life seconds to fade. Without an
// effects holder the trail moves to the scene root. Clearing trail makes a second call harmless.
void PropelledProjectile::DetachTrail(float life, bool underEffects) {
    eng::GameObject* t = trail.Get();
    if (!t) return;
    eng::GameObject* effects = underEffects ? ExplosionManager::state().explosionHolder.Get() : nullptr;
    t->transform().SetParent(effects ? &effects->transform() : nullptr);
    GameObjectExtensions::SetEmissionInChildren(*t, false);
    eng::Destroy(t, life);
    trail = nullptr;
}

void PropelledProjectile::Destroy() {
    DetachTrail(TrailLife(), TrailUnderEffects());
    Projectile::Destroy();
}

// Tilts the launch by 6 to 15 degrees about the object's right axis and up to 7 degrees about its
// forward axis. The direction must be read again afterwards, because the flight axis has moved.
void PropelledProjectile::RandomLaunchTurn() {
    transform().Rotate(eng::Vec3::Right(), float(eng::Random::RangeInclusive(-15, -6)), eng::Space::Self);
    transform().Rotate(eng::Vec3::Forward(), float(eng::Random::RangeInclusive(-7, 6)), eng::Space::Self);
    projectileData.direction = transform().up();
}

void PropelledProjectile::SteerTowards(const eng::Vec3& point) {
    eng::Vec3 to = point - transform().position();
    if (to.SqrLength() < 1e-6f) return;
    eng::Quat aim = eng::Quat::FromToRotation(eng::Vec3::Up(), to.Normalized());
    transform().SetRotation(eng::Quat::Slerp(transform().rotation(), aim, kSteerRate * eng::Time::deltaTime()));
    projectileData.direction = transform().up();
}

void PropelledProjectile::Spin() {
    transform().Rotate(projectileData.direction, kSpinRate * eng::Time::deltaTime(), eng::Space::World);
}

// The ray goes out before the move, so a fast projectile cannot skip through a thin object. At
// speed 100 and a frame of 0.02 s the step is 2 and the ray 2.1 long. On a hit the projectile is
// put at the struck point first, so that it explodes there. Its lifetime is only counted when
// nothing was struck.
bool PropelledProjectile::FlyAndStrike(const std::string& explosion, const std::string& areaDamage) {
    float step = projectileData.speed * eng::Time::deltaTime();
    if (CastRay(projectileData.direction, step + kRayMargin)) {
        transform().SetPosition(hitData.position);
        Explode(explosion, areaDamage);
        Destroy();
        return false;
    }
    transform().Translate(projectileData.direction * step, eng::Space::World);
    return UpdateLife();
}

// Without a target the rocket keeps its launch direction and merely spins.
void Rocket::InitializeSpecific() {
    if (projectileData.target)
        RandomLaunchTurn();
    else
        homeTo = false;
    AttachTrail("Effects/RocketTrail_Prefab");
}

void Rocket::Update() {
    if (Data::state().pause) return;
    EnableTrail();
    if (homeTo) {
        SteerTowards(projectileData.endPosition);
        float d = (projectileData.endPosition - transform().position()).Length();
        // distance holds the smallest gap so far. With gaps of 120, 118 and then 119, the third is
        // larger than the stored 118, so the rocket bursts. The return then keeps FlyAndStrike
        // from exploding it a second time.
        if (d <= distance) {
            distance = d;
        } else {
            // It has passed its aim point.
            Explode(projectileData.explosion, projectileData.areaDamage);
            Destroy();
            return;
        }
    } else {
        Spin();
    }
    FlyAndStrike(projectileData.explosion, projectileData.areaDamage);
}

// A target counts only while it exists, is not about to be destroyed and sits on one of three
// layers. Update asks again each frame, since any of this can change in flight.
bool Missile::TargetIsHomable() const {
    eng::GameObject* target = projectileData.target.Get();
    if (!target || target->destroyPending()) return false;
    int layer = target->layer();
    return layer == eng::layer::Destructibles || layer == eng::layer::Brakk || layer == eng::layer::Vehicles;
}

void Missile::InitializeSpecific() {
    if (TargetIsHomable())
        RandomLaunchTurn();
    else
        homeTo = false;
    AttachTrail("Effects/MissileTrail_Prefab");
}

void Missile::Update() {
    if (Data::state().pause) return;
    EnableTrail();
    if (homeTo) {
        // It follows a moving target while there is one.
        if (TargetIsHomable()) projectileData.endPosition = projectileData.target->transform().position();
        // Once the target is lost, endPosition keeps its last value, so the missile flies on to
        // where the target was last seen.
        SteerTowards(projectileData.endPosition);
    } else {
        Spin();
    }
    // The explosion and its area damage are fixed here, whatever the projectile's record names.
    FlyAndStrike("DefaultSmall", "Small");
}

// Replaces the inherited Destroy without calling it, so it has to detach the trail itself before
// the object is destroyed outright.
void Missile::Destroy() {
    DetachTrail(TrailLife(), TrailUnderEffects());
    StopSound();
    eng::Destroy(&gameObject());
}

void ApacheRocket::InitializeSpecific() {
    AttachTrail("Effects/MissileTrail_Prefab");
    // The random roll decides which way the object's right axis points. Update pitches about that
    // axis, so rockets fired together curve off to different sides.
    transform().Rotate(eng::Vec3::Up(), float(eng::Random::RangeInclusive(0, 359)), eng::Space::Self);
}

void ApacheRocket::Update() {
    if (Data::state().pause) return;
    EnableTrail();
    float step = projectileData.speed * eng::Time::deltaTime();
    if (CastRay(projectileData.direction, step + kRayMargin)) {
        transform().SetPosition(hitData.position);
        Explode(projectileData.explosion, "Small");
        Destroy();
        return;
    }
    // It flies along its own axis, which droops a little every frame.
    transform().Translate(transform().up() * step, eng::Space::World);
    // Applied per frame and not scaled by time: 60 frames pitch the rocket by 9 degrees. It comes
    // after the move, so the new axis counts from the next frame.
    transform().Rotate(eng::Vec3::Right(), kApachePitch, eng::Space::Self);
    UpdateLife();
}

}  // namespace brakk

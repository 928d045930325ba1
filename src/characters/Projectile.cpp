/*
 * Moves a fired projectile in a straight line and ends it on its first hit or when its lifetime
 * runs out. Initialize places and turns the object, then calls InitializeSpecific for the derived
 * kind. Each frame Update casts a ray over the distance about to be covered, and either passes the
 * hit to ProjectileManager or moves on and ages the projectile through UpdateLife.
 */
#include "characters/Projectile.h"

#include "audio/AudioManager.h"
#include "characters/ProjectileManager.h"
#include "core/data/Data.h"
#include "core/data/Scripts.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "world/AreaDamageManager.h"
#include "world/ExplosionManager.h"
#include "world/PoolManager.h"

namespace brakk {

BRAKK_COMPONENT(Projectile, eng::Component);
BRAKK_COMPONENT(DefaultBullet, Projectile);

namespace {

constexpr float kStartAhead = 2.2f;  // clear of the shooter's own colliders
constexpr float kRayMargin = 0.1f;

}  // namespace

Projectile::Projectile() : layerMask(ProjectileManager::projectileLayerMask()) {}

void Projectile::Initialize(const ProjectileData& data) {
    projectileData = data;
    eng::Vec3 direction = data.direction.Normalized();
    transform().SetPosition(data.startPosition + direction * kStartAhead);
    // Projectiles are modelled along their local up.
    transform().SetRotation(eng::Quat::FromToRotation(eng::Vec3::Up(), direction));
    projectileData.position = transform().position();
    gameObject().SetLayer(ProjectileManager::state().projectileLayer);
    // Called last, so a derived kind finds the object already placed, turned and on its layer.
    InitializeSpecific();
}

bool Projectile::CastRay(const eng::Vec3& direction, float length) {
    ray = eng::Ray(transform().position(), direction);
    if (!eng::Physics::Raycast(ray, rayCastHit, length, layerMask)) return false;
    // Written only on a hit; after a miss hitData still holds the earlier one.
    hitData = ProjectileManager::RayCastHitToHitData(rayCastHit);
    return true;
}

void Projectile::Update() {
    if (Data::state().pause) return;
    float step = projectileData.speed * eng::Time::deltaTime();
    // Looking ahead before moving keeps a fast shot from skipping over thin things: 200 units a
    // second at 0.02 s moves 4 and checks 4.1.
    if (CastRay(projectileData.direction, step + kRayMargin)) {
        ProjectileManager::ProjectileDamage(projectileData, hitData);
        Destroy();
        return;
    }
    transform().Translate(projectileData.direction * step, eng::Space::World);
    UpdateLife();
}

bool Projectile::UpdateLife() {
    ProjectileData& d = projectileData;
    d.position = transform().position();
    // Taken before this frame's time is subtracted, so the first pass gives full strength. With
    // 1.5 of 2 seconds left, a source strength of 10 becomes 7.5. A source lifetime of 0 gives
    // strength 0 instead of a division by zero.
    d.lifePercentage = d.sourceLifeTime > 0 ? d.lifetime / d.sourceLifeTime : 0;
    d.strength = d.sourceStrength * d.lifePercentage;
    d.lifetime -= eng::Time::deltaTime();
    if (d.lifetime > 0) return true;
    Destroy();
    return false;
}

void Projectile::Explode(const std::string& explosion, const std::string& areaDamage) {
    eng::Vec3 at = transform().position();
    ExplosionManager::AddExplosion(explosion, at);
    AreaDamageManager::AddAreaDamage(areaDamage, at, projectileData.sender.Get());
}

void Projectile::StopSound() const {
    if (projectileData.sound == "None") return;
    if (AudioManager* audio = Scripts::state().audioManager) audio->StopSFX(projectileData.sound);
}

void Projectile::Destroy() {
    StopSound();
    PoolManager::ReturnObjectToPool(projectileData.prefab, gameObject());
}

}  // namespace brakk

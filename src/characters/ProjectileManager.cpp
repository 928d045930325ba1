/*
 * Creates projectiles by type name and decides what a hit does. Initialize sets up the layer,
 * holder and pools, and must run before the first shot because projectiles read their layer from
 * this state. AddProjectile binds the type's record, settles very close hits at once, and
 * otherwise takes an object from a pool or template and gives it the matching flight component.
 * Hits found in flight by the straight projectiles come back to ProjectileDamage, which picks the
 * receiver and impact effect by the layer struck.
 */
#include "characters/ProjectileManager.h"

#include <map>

#include "audio/AudioManager.h"
#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "characters/Grenade.h"
#include "characters/Projectile.h"
#include "core/GenericFunctionsScript.h"
#include "core/data/GameData.h"
#include "core/data/ManagerTable.h"
#include "core/data/Scripts.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "world/DamageReceiver.h"
#include "world/EffectServices.h"
#include "world/ImpactManager.h"
#include "world/Loader.h"
#include "world/PoolManager.h"

namespace brakk {

BRAKK_MANAGER(ProjectileManager, {.setup = SetupStep::Projectiles, .initialize = &ProjectileManager::Initialize,
                                  .reset = &ProjectileManager::Reset});

namespace {

// The effects below this floor play their sounds and shake the camera through these.
void LendEffectServices() {
    // The lambdas capture nothing and look up the audio manager and camera on each call, so a
    // camera activated later is the one used. Without an audio manager or camera data, the sound
    // or shake is simply dropped.
    EffectServices::State& services = EffectServices::state();
    services.PlaySFX3D = [](const std::string& name, eng::GameObject& at, const std::string& set) {
        if (AudioManager* audio = Scripts::state().audioManager) audio->PlaySFX3D(AudioManager::PickVariant(name), &at, set);
    };
    services.ActiveCamera = [] { return CameraManager::state().activeCamera.Get(); };
    services.SetShakeIntensity = [](float intensity) {
        if (CameraData* camera = CameraManager::activeCameraData()) camera->shakeIntensity = intensity;
    };
}

}  // namespace

void ProjectileManager::Initialize() {
    State& s = state();
    s.projectileCounter = 0;
    s.projectileLayer = eng::Layers::NameToLayer("Projectiles");
    s.projectileLayerMask = kProjectileLayerMask;
    // A holder already at the scene root is reused, so a repeated setup doesn't add a second one.
    eng::GameObject* holder = eng::GameObject::Find("/Projectiles");
    if (!holder) holder = eng::GameObject::Create("Projectiles");
    s.projectileHolder = holder;
    // AddProjectile looks pools up by prefab name, so types whose records share a prefab share its
    // pool. A prefab without a pool is loaded for each shot.
    PoolManager::CreatePool("Projectiles/", "DefaultBullet", 100);
    PoolManager::CreatePool("Projectiles/", "Grenade", 15);
    PoolManager::CreatePool("Projectiles/", "RpgRocket", 20);
    // A grenade leaves from inside the thrower's capsule.
    eng::Physics::IgnoreLayerCollision(s.projectileLayer, eng::layer::Brakk);
    LendEffectServices();
}

void ProjectileManager::Reset() { state().projectileCounter = 0; }

std::string ProjectileManager::BehaviourOf(const std::string& type) {
    static const std::map<std::string, std::string, std::less<>> kBehaviours = {
        {"DefaultBullet", "DefaultBullet"}, {"DesertEagle", "DefaultBullet"}, {"Magnum", "DefaultBullet"},
        {"Remington", "DefaultBullet"},     {"AK47", "DefaultBullet"},        {"EnemyBullet", "DefaultBullet"},
        {"HelicopterBullet", "DefaultBullet"}, {"FiftyCaliber", "DefaultBullet"},
        {"RpgRocket", "Rocket"},            {"TankShell", "Rocket"},          {"Missile", "Missile"},
        {"F22Missile", "F22Missile"},       {"ApacheRocket", "ApacheRocket"}, {"Bomb", "Bomb"},
        {"Shell", "Shell"},                 {"Grenade", "Grenade"},
        // The computer mammoth tank's lobbed grenade flies as a grenade.
        {"GrenadeShell", "Grenade"},
    };
    auto it = kBehaviours.find(type);
    // An empty string means the type has no flight behaviour; AddProjectile then only places the
    // object.
    return it == kBehaviours.end() ? std::string() : it->second;
}

eng::GameObject* ProjectileManager::AddProjectile(const std::string& type, const eng::Vec3& position,
                                                  const eng::Vec3& direction, const HitData& hit,
                                                  eng::GameObject* target, eng::GameObject* sender) {
    State& s = state();
    // Counts requests, including those that end below without an object.
    ++s.projectileCounter;
    ProjectileData data;
    if (!ProjectileRecords.Bind(type, data)) {
        eng::Log::WarningOnce("[ProjectileManager] No projectile " + type + " in Shared " + ProjectileRecords.name() +
                              "; its shots are skipped");
        return nullptr;
    }
    data.startPosition = position;
    data.direction = direction;
    data.endPosition = hit.position;
    // The bound strength and lifetime are kept as the starting values, which UpdateLife needs to
    // work out the fade after lifetime begins to fall.
    data.sourceStrength = data.strength;
    data.sourceLifeTime = data.lifetime;
    data.target = target;
    data.sender = sender;

    // A target within the first frame's travel is hit at once and no object is made: at 300 units
    // a second and 0.02 s that is anything up to 6 units away. The null returned here means the
    // shot landed, so callers can't read null as failure.
    if (hit.result && hit.distance <= data.speed * eng::Time::deltaTime()) {
        ProjectileDamage(data, hit);
        return nullptr;
    }

    eng::GameObject* object = PoolManager::DoesPoolExist(data.prefab) ? PoolManager::GetObjectFromPool(data.prefab) : nullptr;
    std::string path = "Projectiles/" + data.prefab + "_Prefab";
    // Reached when there is no pool or the pool gave nothing. Checking that the template exists
    // first lets a missing one end in the single warning below.
    if (!object && eng::Engine::Get().resources().Exists("Prefabs/" + path, {".json"})) object = Loader::LoadGameObject(path);
    if (!object) {
        eng::Log::WarningOnce("[ProjectileManager] No template Prefabs/Projectiles/" + data.prefab + "_Prefab for " +
                              type + "; its shots are skipped");
        return nullptr;
    }
    std::string behaviour = BehaviourOf(type);
    if (behaviour == "Grenade") {
        // Handled apart from the others because Grenade is not a Projectile and also needs the aim
        // result.
        object->AddComponent<Grenade>()->Initialize(data, hit);
    } else if (!behaviour.empty()) {
        // The component is created by name, so the cast guards against one that is missing or not
        // a Projectile; the object is then still returned, but never initialized.
        if (auto* projectile = dynamic_cast<Projectile*>(object->AddComponent(behaviour))) projectile->Initialize(data);
    } else {
        object->transform().SetPosition(position);
    }
    // The holder is a reference that may have gone with its scene, so it is made again when
    // needed.
    if (!s.projectileHolder) s.projectileHolder = eng::GameObject::Create("Projectiles");
    object->transform().SetParent(&s.projectileHolder->transform());
    return object;
}

HitData ProjectileManager::RayCastHitToHitData(const eng::RaycastHit& hit) {
    HitData data;
    data.result = true;
    data.gameObject = hit.gameObject();
    data.position = hit.point;
    // The direction stored is the surface normal at the hit, not the way the projectile was
    // flying.
    data.direction = hit.normal;
    data.distance = hit.distance;
    return data;
}

void ProjectileManager::ProjectileDamage(const ProjectileData& projectileData, const HitData& hit) {
    eng::GameObject* object = hit.gameObject.Get();
    // Something destroyed earlier this frame takes no more.
    if (!object || object->destroyPending()) return;
    int layer = object->layer();
    DamageReceiver* receiver = nullptr;
    std::string impact;
    switch (layer) {
        case eng::layer::Brakk:
            // Only the avatar's root takes hits, not his gun or other parts.
            if (object->name() != "Brakk_Prefab") return;
            [[fallthrough]];
        case eng::layer::Enemies:
            receiver = object->GetComponent<DamageReceiver>();
            if (!receiver) return;
            // On mobile one light effect stands in for whatever the receiver would choose, for the
            // avatar and enemies alike.
            impact = GameData::state().mobile ? "EnemyHitLQ" : receiver->GetImpactType(projectileData.damage);
            break;
        case eng::layer::Vehicles: {
            // A ray may strike a wheel or turret, while the receiver is looked for on the topmost
            // parent still in the vehicle layer.
            eng::GameObject* top = GenericFunctionsScript::FindTopParentInCurrentLayer(object, layer);
            receiver = top ? top->GetComponent<DamageReceiver>() : nullptr;
            if (!receiver) return;
            impact = receiver->GetImpactType(projectileData.damage);
            break;
        }
        case eng::layer::Buildings:
        case eng::layer::Destructibles:
            // Unlike vehicles, these must carry the receiver on the very object struck; a child
            // without one takes no damage and shows no impact.
            receiver = object->GetComponent<DamageReceiver>();
            if (!receiver) return;
            impact = receiver->GetImpactType(projectileData.damage);
            break;
        case eng::layer::Default:
            // Plain scenery takes no damage and only shows a ricochet.
            ImpactManager::AddImpact("RicochetConcrete", hit);
            return;
        default:
            return;
    }
    // The impact was chosen before this call, so it reflects the receiver's state before the
    // damage changes it. An empty impact name shows no effect, but the damage still counts.
    receiver->Damage(projectileData, hit);
    if (!impact.empty()) ImpactManager::AddImpact(impact, hit);
}

}  // namespace brakk

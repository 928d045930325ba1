/*
 * Carries a vehicle through its life: building it, swapping who controls it, letting a driver in
 * and out, taking damage and breaking up. Initialize finds the model and hands over to the
 * subclass hooks, and AddController is the one place where a controller is attached, whether for
 * the computer, the player or nobody. Projectile hits and collisions meet in Damage, which calls
 * Kill when health runs out. The flag usable_ links these steps: once a part is missing, the
 * vehicle gets an empty controller and its specific updates are skipped.
 */
#include "vehicles/Vehicle.h"

#include <algorithm>
#include <cmath>

#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "camera/CameraSettingsFollow.h"
#include "characters/CharacterMotor.h"
#include "characters/CharacterNotices.h"
#include "core/GenericFunctionsScript.h"
#include "core/data/Data.h"
#include "core/data/Notices.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "vehicles/VehicleDamageEffect.h"
#include "world/DestroyedNotices.h"
#include "world/GameObjectExtensions.h"
#include "world/AreaDamageManager.h"
#include "world/ExplosionManager.h"
#include "world/ImpactManager.h"
#include "world/Loader.h"
#include "world/TransformExtensions.h"

namespace brakk {

BRAKK_COMPONENT(Vehicle, eng::Component);

namespace {

// Hits from the inside count for a tenth while the player drives.
constexpr float kDrivenDamageScale = 0.1f;
constexpr float kSmokeHealth = 10;
constexpr float kDebrisDensity = 2.75f;
constexpr int kLayerEnemies = eng::layer::Enemies;

std::string Text(VehicleManager::CONTROLLER kind) { return std::string(eng::EnumName(kind)); }

// The parent a standing vehicle follows: what is below it, unless that is stretched (a scaled
// box would shear the vehicle).
eng::Transform* StandingOn(const eng::Vec3& position) {
    eng::Transform* below = GenericFunctionsScript::GetParentBelow(position);
    if (!below) return nullptr;
    eng::Vec3 s = below->lossyScale();
    constexpr float kTolerance = 1e-4f;
    if (std::abs(s.x - 1) > kTolerance || std::abs(s.y - 1) > kTolerance || std::abs(s.z - 1) > kTolerance) return nullptr;
    return below;
}

}  // namespace

void Vehicle::Initialize(const VehicleData& data, VehicleManager::CONTROLLER controllerKind, const SpawnData& spawn) {
    gameObject().SetLayerRecursively(eng::layer::Vehicles);
    vehicleData = data;
    vehicleInUseData = VehicleInUseData{};
    vehicle = GenericFunctionsScript::FindChildSimple(&gameObject(), vehicleData.prefab);
    boundsObject = vehicle;
    spawner = GenericFunctionsScript::Search(&gameObject(), "Spawners");
    if (!vehicle) MissingPart(vehicleData.prefab);
    // The parts are set up before AddController below, because a part found missing in between
    // clears usable_ and so decides which controller is attached.
    if (usable_) InitializeSpecific();
    rigidBodySet = GetComponent<eng::Rigidbody>();
    AddController(controllerKind);
    spawnData = spawn;
    transform().SetPositionAndRotation(spawnData.position, spawnData.rotation);
    // StandingOn looks below the current position, so this has to follow the placing at the spawn
    // point.
    if (!vehicleData.dynamic)
        if (eng::Transform* below = StandingOn(transform().position())) transform().SetParent(below);
}

void Vehicle::MissingPart(const std::string& part) {
    // Just the first missing part is logged, since it clears usable_.
    if (usable_)
        eng::Log::Error("[Vehicle] " + gameObject().name() + " has no part " + part + "; it stays parked");
    usable_ = false;
}

eng::GameObject* Vehicle::Part(const std::string& path) {
    eng::Transform* t = transform().Find(path);
    if (!t) MissingPart(path);
    return t ? &t->gameObject() : nullptr;
}

eng::GameObject* Vehicle::AddMuzzleFlash(const std::string& effect, eng::GameObject* muzzle) {
    if (!muzzle) return nullptr;
    eng::GameObject* flash = Loader::LoadGameObject("Effects/" + effect + "_Prefab");
    // If the effect can't be loaded the muzzle itself is returned, so the caller still has an
    // object at the right place. The result is null only when the muzzle is.
    if (!flash) return muzzle;
    TransformExtensions::ResetToParent(flash->transform(), *muzzle);
    return flash;
}

void Vehicle::AddController(VehicleManager::CONTROLLER controllerKind) {
    std::string name = Text(controllerKind);
    VehicleInputController* current = controller.Get();
    // Asking for the kind already attached changes nothing, so that controller keeps its state and
    // is not initialized again.
    if (current && current->type == name) return;
    if (current) current->Destroy();
    // The class is looked up by name: a Car with kind AI gives CarAIController whatever its
    // prefab, while another type whose prefab is Tank gives TankAIController. Renaming a
    // controller class or a prefab breaks the link without a compile error, and the vehicle then
    // gets the empty controller.
    std::string className = (vehicleData.type == VehicleManager::TYPES::Car ? std::string("Car") : vehicleData.prefab) +
                            name + "Controller";
    bool found = name != "Empty" && usable_ && eng::ClassRegistry::Create<VehicleInputController>(className) != nullptr;
    eng::Component* added = gameObject().AddComponent(found ? className : "EmptyVehicleController");
    auto* attached = dynamic_cast<VehicleInputController*>(added);
    controller = attached;
    if (!attached) return;
    // The type records what was really attached, so a fallback reads as Empty. Both the early
    // return above and computerDriven compare against it.
    attached->type = found ? name : "Empty";
    attached->Initialize();
    allowInput = true;
}

bool Vehicle::EnterVehicle(VehicleManager::CONTROLLER controllerKind, eng::GameObject& driver) {
    vehicleInUseData.inUse = true;
    vehicleInUseData.driver = &driver;
    driver.SetActive(false);
    const CameraData* camera = CameraManager::activeCameraData();
    // Must be read before UpdateSettings below switches the camera, as ExitVehicle returns to this
    // setting.
    vehicleInUseData.previousCameraSetting = camera ? camera->settings : "";
    AddController(controllerKind);
    EnterVehicleSpecific();
    std::string targetName = CameraFollowSets.Get(vehicleData.cameraSetting).targetName;
    eng::GameObject* target = &gameObject();
    // The camera follows the vehicle's root when the target name plus _Prefab is the root's own
    // name. Otherwise it follows the child of that name, or again the root if there is none.
    if (targetName + "_Prefab" != gameObject().name())
        if (eng::GameObject* named = GenericFunctionsScript::Search(&gameObject(), targetName)) target = named;
    CameraManager::UpdateSettings(vehicleData.cameraSetting, target);
    return true;
}

void Vehicle::ExitVehicle() {
    vehicleInUseData.inUse = false;
    if (eng::GameObject* driver = vehicleInUseData.driver.Get()) {
        driver->SetActive(true);
        eng::GameObject* bounds = boundsObject.Get();
        eng::GameObject* model = vehicle.Get();
        eng::Vec3 at = bounds ? bounds->transform().position() : transform().position();
        // The model is drawn by its parts, so the top of all of them is where he stands up.
        float top = at.y;
        if (bounds)
            for (auto* r : bounds->GetComponentsInChildren<eng::MeshRenderer>()) top = std::max(top, r->bounds().Max().y);
        float yaw = (model ? model->transform() : transform()).eulerAngles().y;
        // He is set 0.1 above the highest mesh, so a top at 2.4 puts him at 2.5, clear of the
        // roof. Just the yaw is taken over, so that he stands upright even if the vehicle is
        // tilted.
        driver->transform().SetPositionAndRotation({at.x, top + 0.1f, at.z}, eng::Quat::Euler(0, yaw, 0));
        // He starts in the air above the roof, so the motor must not go on believing that he
        // stands on the ground.
        if (auto* motor = driver->GetComponent<CharacterMotor>()) motor->grounded = false;
    }
    vehicleInUseData.driver = nullptr;
    AddController(VehicleManager::CONTROLLER::Empty);
    // The setting saved on entering is used here and cleared on the next line, so the two can't be
    // swapped.
    CameraManager::UpdateSettings(vehicleInUseData.previousCameraSetting);
    vehicleInUseData.previousCameraSetting.clear();
    ExitVehicleSpecific();
}

void Vehicle::FixedUpdate() {
    // Kept from the physics step so that OnCollisionEnter can give the vehicle this velocity back
    // after it has run into an enemy.
    if (eng::Rigidbody* body = rigidBodySet.Get()) speed = body->velocity();
    if (usable_) FixedUpdateSpecific();
}

void Vehicle::Update() {
    bool paused = Data::state().pause;
    // Set before the early return below, so that a pause or an inactive vehicle also switches the
    // controller off.
    if (VehicleInputController* c = controller.Get()) c->SetEnabled(vehicleActive && allowInput && !paused);
    if (paused || !vehicleActive) return;
    if (vehicleData.health > 0 && usable_) UpdateSpecific();
    // Only a vehicle in use is brought back after falling out; an empty one goes on falling.
    if (transform().position().y <= kFallOutHeight && vehicleInUseData.inUse) Relocate();
}

void Vehicle::Relocate() {
    transform().SetPositionAndRotation(spawnData.position, spawnData.rotation);
    if (eng::Rigidbody* body = rigidBodySet.Get()) {
        // Without this the vehicle would arrive at its spawn point still moving at the speed of
        // its fall.
        body->SetVelocity(eng::Vec3::Zero());
        body->SetAngularVelocity(eng::Vec3::Zero());
    }
    Notices<FadeRequested>::Send({"FadeWhiteFlash"});
}

bool Vehicle::computerDriven() const {
    const VehicleInputController* current = controller.Get();
    return current && current->type == "AI";
}

// Returns true just for the hit that destroys the vehicle. Hits that are refused or survived
// return false.
bool Vehicle::Damage(const ProjectileData& projectileData, const HitData& hit) {
    if (vehicleData.destroyed) return false;
    // The computer's machines fight on one side: what one fires spares the others, so a jet's
    // bombs pass through a lower jet. Its own blast still hurts it.
    const eng::GameObject* sender = projectileData.sender.Get();
    const Vehicle* shooter = sender ? sender->GetComponentInParent<Vehicle>() : nullptr;
    if (shooter && shooter != this && shooter->computerDriven() && computerDriven()) return false;
    // A hit of 50 costs a driven vehicle 5 health and an undriven one the full 50.
    float amount = projectileData.damage * (vehicleInUseData.inUse ? kDrivenDamageScale : 1.0f);
    vehicleData.health -= amount;
    if (vehicleData.health <= kSmokeHealth && !vehicleData.damageEffect) AddDamageEffect();
    if (vehicleData.health > 0) return false;
    Kill(projectileData, hit);
    return true;
}

std::string Vehicle::GetImpactType(float /*damage*/) const { return vehicleData.impact; }

void Vehicle::AddDamageEffect() {
    auto* effect = gameObject().AddComponent<VehicleDamageEffect>();
    vehicleData.vehicleDamageEffect = effect;
    effect->Initialize(*this);
}

void Vehicle::Kill() { Kill(ProjectileData{}, HitData{}); }

void Vehicle::Kill(const ProjectileData& projectileData, const HitData& hit) {
    // The driver gets out first, while the model is still in place, because ExitVehicle measures
    // its parts to find where to put him. It also brings the camera back.
    if (vehicleInUseData.inUse) ExitVehicle();
    AddController(VehicleManager::CONTROLLER::Empty);
    // Set before the explosion and the area damage below, so that if the blast reaches this
    // vehicle Damage refuses it instead of killing it a second time.
    vehicleData.destroyed = true;
    GameObjectExtensions::SetAudioSourcesInChildren(gameObject(), false);
    if (VehicleDamageEffect* effect = vehicleData.vehicleDamageEffect.Get()) effect->Destroy();
    eng::Vec3 at = transform().position();
    float dropRadius = 1;
    eng::GameObject* model = vehicle.Get();
    if (model) {
        // The length of the half-size diagonal, so extents of 2, 1 and 2 give a radius of 3. A
        // model without a collider keeps the 1.
        if (auto* collider = model->GetComponent<eng::Collider>()) dropRadius = collider->bounds().extents.Length();
        BreakIntoDebris(projectileData);
    }
    ExplosionManager::AddExplosion(vehicleData.explosion, at);
    AreaDamageManager::AddAreaDamage("Small", at);
    if (!vehicleData.spawners.empty()) Notices<SpawnersStarted>::Send({at, vehicleData.spawners});
    if (!vehicleData.pickUps.empty()) Notices<PickUpsDropped>::Send({at, vehicleData.pickUps, dropRadius});
    VehicleManager::RemoveVehicle(&gameObject());
    Notices<TargetDestroyed>::Send({vehicleData.prefab, vehicleData.score});
    // Comes last, so the subclass hook finds the model already moved out to the debris and the
    // notices sent.
    KillSpecific(projectileData, hit);
}

void Vehicle::BreakIntoDebris(const ProjectileData& projectileData) {
    eng::GameObject* model = vehicle.Get();
    eng::MaterialPtr debris = Loader::LoadMaterial("Effects/Debris_Material");
    auto physics = Loader::LoadPhysicMaterial("ObjectPhysics_Material");
    eng::GameObject* holder = eng::GameObject::Find("Debris");
    if (!holder) holder = eng::GameObject::Create("Debris");
    // The vehicle's own mass passes to the wreck below, or 1 if it has no body.
    float mass = rigidBodySet ? rigidBodySet->mass : 1.0f;
    // The body is built of several parts under the model and stays together as the burnt-out
    // wreck; the wheels fly off and go.
    std::vector<eng::GameObject*> wheels;
    // This walk just collects the wheels. Moving them to a new parent here would change the tree
    // while it is being visited.
    model->VisitSubtree(false, [&](eng::GameObject& g) {
        auto* renderer = g.GetComponent<eng::MeshRenderer>();
        if (renderer && debris) renderer->SetSharedMaterial(debris);
        if (&g != model && renderer && g.name().find("Wheel") != std::string::npos) wheels.push_back(&g);
        return true;
    });
    // Once under the holder the model is no longer part of the vehicle, which Kill hands to
    // RemoveVehicle afterwards.
    model->transform().SetParent(&holder->transform());
    for (eng::GameObject* piece : wheels) {
        piece->transform().SetParent(&holder->transform());
        auto* body = piece->AddComponent<eng::Rigidbody>();
        auto* box = piece->AddComponent<eng::BoxCollider>();
        if (physics) box->SetMaterial(physics);
        body->SetDensity(kDebrisDensity);
        body->drag = 0.9f;
        body->angularDrag = 0.6f;
        // Pushes the wheel from the model's origin outward, so the wheels scatter to their own
        // sides.
        ImpactManager::ImpactForce(*body, (piece->transform().position() - model->transform().position()).Normalized(),
                                   projectileData.strength);
        // The random part spreads the removals over 5 to 6 seconds, so the wheels don't all vanish
        // at once.
        piece->world().Destroy(piece, 5 + eng::Random::Range(0.0f, 1.0f));
    }
    // The model may already have a body of its own, which is then reused with the new values.
    auto* wreck = model->GetComponent<eng::Rigidbody>();
    if (!wreck) wreck = model->AddComponent<eng::Rigidbody>();
    wreck->mass = mass;
    wreck->useGravity = true;
    wreck->drag = 0.9f;
    wreck->angularDrag = 0.6f;
    if (auto* collider = model->GetComponent<eng::Collider>(); collider && physics) collider->SetMaterial(physics);
    ImpactManager::ImpactForce(*wreck, eng::Vec3::Up(), projectileData.strength);
    // A lifeTime of 0 or less leaves the wreck in place, with no removal scheduled here.
    if (vehicleData.lifeTime > 0) model->world().Destroy(model, vehicleData.lifeTime);
}

void Vehicle::OnCollisionEnter(const eng::Collision& collision) {
    eng::Rigidbody* body = rigidBodySet.Get();
    eng::GameObject* other = collision.gameObject();
    if (!body || !other || collision.contacts.empty() || vehicleData.destroyed) return;
    const eng::ContactPoint& contact = collision.contacts.front();
    HitData hit;
    hit.result = true;
    hit.gameObject = other;
    hit.position = contact.point;
    hit.direction = contact.normal;
    ProjectileData projectile;
    projectile.position = contact.point;
    projectile.direction = -body->velocity().Normalized();
    // Just the part of the relative velocity along the contact normal counts, so a glancing scrape
    // does less than a head-on hit.
    float d = eng::Vec3::Dot(contact.normal, collision.relativeVelocity);
    float m = body->mass;
    // A mass of 2000 meeting something head-on at 20 gives 2 * 20 / 100 = 0.4 damage and, with the
    // divisor of 50, a strength of 0.8.
    projectile.damage = std::abs(m / 1000 * d / 100);
    projectile.strength = std::abs(m / 1000 * d / 50);
    int layer = other->layer();
    if (layer == eng::layer::Buildings || layer == eng::layer::Destructibles) {
        if (auto* receiver = other->GetComponent<DamageReceiver>()) receiver->Damage(projectile, hit);
        ImpactManager::AddImpact("VehicleCollision", hit, true);
    } else if (layer == eng::layer::Vehicles) {
        // The collider struck may sit on a part, so the search climbs to the topmost object in the
        // vehicle layer, where the Vehicle is looked for. The test against this keeps a vehicle's
        // own parts from hurting it.
        eng::GameObject* top = GenericFunctionsScript::FindTopParentInCurrentLayer(other, eng::layer::Vehicles);
        if (auto* struck = top ? top->GetComponent<Vehicle>() : nullptr; struck && struck != this)
            struck->Damage(projectile, hit);
        ImpactManager::AddImpact("VehicleCollision", hit, true);
    } else if (layer == kLayerEnemies) {
        auto* receiver = other->GetComponent<DamageReceiver>();
        if (!receiver) return;
        // Running into an enemy does a fixed 5 whatever the speed, which replaces the figure
        // worked out above and also sets the vehicle's own share below.
        projectile.damage = 5;
        receiver->Damage(projectile, hit);
        // Undoes the slowing from the impact, so the vehicle drives on through the enemy at the
        // velocity saved in FixedUpdate.
        body->SetVelocity(speed);
    } else {
        // Touching any other layer, such as plain ground, costs the vehicle nothing.
        return;
    }
    // The vehicle takes a quarter of what it dealt: 1.25 for an enemy, and a tenth of that while
    // driven, since Damage applies its own scale. It stays last because it can end in Kill.
    Damage(ProjectileData{.damage = projectile.damage * 0.25f}, hit);
}

}  // namespace brakk

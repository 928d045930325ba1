/*
 * Runs the player's character: it sets up his weapons, explosive and power, turns input into
 * actions each frame, and handles damage, death and return. InitializeSpecific must come first,
 * since it fills the weapon slots and the standing size the rest relies on. Update feeds input to
 * the motor, animator and weapon, then casts the aiming ray, so a shot uses the hit data of the
 * last cast before it. The slots run parallel to availableWeapons, and the held weapon refers to
 * one of them. Bullet time changes the global clock, so death and destruction both have to set it
 * back.
 */
#include "characters/Brakk.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "camera/CameraScript.h"
#include "characters/CharacterAnimationEventCatcher.h"
#include "characters/AvatarServices.h"
#include "characters/CharacterNotices.h"
#include "core/GenericFunctionsScript.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/Notices.h"
#include "core/data/Scripts.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "world/Loader.h"

namespace brakk {

BRAKK_COMPONENT(Brakk, Character);
BRAKK_METHOD(Brakk, PlaySFX);

namespace {

constexpr float kAimRayLength = 500;
constexpr float kVehicleRayLength = 50;
// At this rate a full reserve lasts 4 real seconds; at the refill rate below an empty one takes 10
// to fill.
constexpr float kBulletTimeDrain = 0.25f;   // of the reserve a real second
constexpr float kBulletTimeRefill = 0.1f;   // of the reserve a real second
// Higher than the empty mark, so that a drained reserve cannot start again at once: from 0.01 to
// 0.1 takes about 0.9 real seconds.
constexpr float kBulletTimeStart = 0.1f;    // the reserve it takes to start
constexpr float kBulletTimeEmpty = 0.01f;
constexpr float kNormalStep = 0.02f;
constexpr float kBuildDistance = 4;         // the nearest aim point a vehicle is built at
// Applied on top of the spawn rotation both at setup and in Relocate, so he faces the same way
// after a fall.
constexpr float kSpawnTurn = -90;

// The figure's lateral axis: tilting about it bends the upper body forward and back.
const eng::Vec3 kSpineTiltAxis{1, 0, 0};

// Drops the height, so that an angle between two flattened vectors compares headings alone.
eng::Vec3 Flat(const eng::Vec3& v) { return {v.x, 0, v.z}; }

}  // namespace

Brakk::~Brakk() = default;

// Does nothing while no audio manager is registered, so callers need no check of their own.
void Brakk::Sound(const std::string& name) {
    if (AudioManager* audio = Scripts::state().audioManager) audio->PlaySFX(name);
}

// Accepts null, so a reference to an effect that failed to load can be passed straight in.
void Brakk::PlayEffect(eng::GameObject* effect) {
    if (!effect) return;
    for (eng::ParticleSystem* p : effect->GetComponentsInChildren<eng::ParticleSystem>()) p->Play(false);
}

// Builds the starting state. Order matters: the slots exist before the current weapon is put in
// one, and the spine's rotation is stored before he is turned or tilted.
void Brakk::InitializeSpecific() {
    vehicleData = CharacterVehicleData{};
    cameraObject = CameraManager::state().activeCamera;
    cameraScript = CameraManager::state().activeCameraScript;

    gameObject().SetLayerRecursively(eng::layer::Brakk);
    // UpdateCrouch works out both heights from this standing size, so it has to be read while the
    // capsule is still uncrouched.
    if (const eng::CharacterController* capsule = characterController.Get()) {
        standingHeight_ = capsule->height;
        standingCenter_ = capsule->center;
    }
    isCrouching = false;

    if (CharacterInputController* input = controller.Get()) {
        input->Initialize();
        // Input stays off until the first unpaused Update switches it on according to allowInput.
        input->SetEnabled(false);
    }

    availableWeapons = WeaponManager::state().availableWeapons;
    weapons.clear();
    // One placeholder for each available weapon, so that an index from SlotOf fits both lists and
    // a slot is not null.
    for (size_t i = 0; i < availableWeapons.size(); ++i) weapons.push_back(std::make_unique<Weapon>());
    currentWeapon = eng::EnumValue<WeaponManager::WEAPONS>(characterData.weapon).value_or(currentWeapon);
    int slot = SlotOf(currentWeapon);
    if (slot >= 0) {
        // If the weapon cannot be made, the placeholder stays in the slot and becomes the held
        // weapon.
        if (std::unique_ptr<Weapon> made = MakeWeapon(currentWeapon)) weapons[static_cast<size_t>(slot)] = std::move(made);
        weapon = weapons[static_cast<size_t>(slot)].get();
    }
    CountWeapons();

    currentExplosive = characterData.explosive;
    // The class is looked up by a composed name; an unknown one gives null, which Update checks
    // for before use.
    explosive = eng::ClassRegistry::Create<Explosive>("Explosive" + currentExplosive);
    if (explosive) explosive->Initialize(gameObject());
    previousExplosive = currentExplosive;

    gadgets.clear();

    currentPower = characterData.power;
    power = eng::ClassRegistry::Create<Power>("Power" + currentPower);
    if (power) power->Initialize(gameObject());
    previousPower = currentPower;

    // Taken before the turn and the 15-degree tilt below. Kill2 puts this rotation back.
    if (eng::GameObject* s = spine.Get()) spineSourceRotation = s->transform().rotation();
    transform().Rotate(eng::Vec3::Up(), kSpawnTurn, eng::Space::World);

    if (eng::GameObject* smoke = Loader::LoadGameObject("Effects/JumpSmoke_Prefab")) {
        smoke->transform().SetParent(&transform(), false);
        smoke->transform().SetLocalPosition(eng::Vec3::Zero());
        jumpSmoke = smoke;
    }
    // Unlike the jump smoke this is not his child, so it stays where he landed while he walks on;
    // Update moves it there before playing it.
    if (eng::GameObject* smoke = Loader::LoadGameObject("Effects/LandSmoke_Prefab")) {
        if (eng::GameObject* effects = eng::GameObject::Find("Effects")) smoke->transform().SetParent(&effects->transform());
        landSmoke = smoke;
    }

    Scripts::state().brakk = this;
    if (eng::GameObject* s = spine.Get()) s->transform().Rotate(kSpineTiltAxis, 15, eng::Space::Self);
}

// The enum name doubles as the class name. Returns null when the registry has no such class, and
// callers then keep what they had.
std::unique_ptr<Weapon> Brakk::MakeWeapon(WeaponManager::WEAPONS kind) {
    std::unique_ptr<Weapon> made = eng::ClassRegistry::Create<Weapon>(eng::EnumName(kind));
    if (made) made->Initialize(characterData, gameObject(), animator.Get(), tHand.Get());
    return made;
}

// Gives -1 for a kind that is not in the available list; check this before using the result as an
// index.
int Brakk::SlotOf(WeaponManager::WEAPONS kind) const {
    auto it = std::find(availableWeapons.begin(), availableWeapons.end(), eng::EnumName(kind));
    return it == availableWeapons.end() ? -1 : static_cast<int>(it - availableWeapons.begin());
}

// Without a motor or input controller, or while paused, the frame ends early. Otherwise movement
// comes first, then weapons, bullet time and gadgets, then the aiming ray and whatever depends on
// its fresh result.
void Brakk::Update() {
    CharacterMotor* motor = characterMotor.Get();
    CharacterInputController* input = controller.Get();
    eng::Animator* anim = animator.Get();
    bool paused = Data::state().pause;
    if (motor) motor->SetEnabled(!paused);
    if (input) input->SetEnabled(!paused);
    if (paused || !motor || !input) return;

    // Overrides the switch-on above when allowInput is false.
    input->SetEnabled(allowInput);
    bool grounded = motor->IsGrounded();
    // Leaving the ground counts as no longer wanting to crouch, even with the key held.
    UpdateCrouch(input->crouch && grounded);
    // Crouched he stands up before he can jump.
    motor->inputJump = input->jump && !isCrouching;
    if (anim) anim->applyRootMotion = !grounded;

    if (grounded && motor->inputJump) {
        Sound("Characters/Brakk/BrakkJump");
        PlayEffect(jumpSmoke.Get());
    }
    if (anim) {
        // The flag still holds last frame's value here, so true while grounded means he has just
        // landed. It has to be read before SetBool overwrites it.
        if (anim->GetBool("Jump") && grounded) {
            Sound("Characters/Brakk/BrakkLand");
            if (eng::GameObject* smoke = landSmoke.Get()) {
                smoke->transform().SetPosition(transform().position());
                PlayEffect(smoke);
            }
        }
        anim->SetBool("Jump", !grounded);
        anim->SetBool("Crouch", isCrouching);
        anim->SetBool("Fire3", input->secondaryFire);
    }

    if (input->previousPrimary) PreviousWeapon();
    if (input->nextPrimary) NextWeapon();

    if (characterData.autoAim && input->primaryFire && !vehicleData.isInVehicle)
        if (eng::GameObject* camera = cameraObject.Get())
            if (Character* enemy = CharacterManager::AutoAimEnemy(*camera, 50, 2)) {
                // Heights are left out, so an enemy on a ledge changes only his heading and does
                // not tip him over.
                eng::Vec3 forward = Flat(camera->transform().forward());
                eng::Vec3 toEnemy = Flat(enemy->transform().position() - camera->transform().position());
                float angle = eng::Vec3::Angle(forward, toEnemy);
                if (angle != 0) {
                    // Angle carries no side, so the side comes from camera space: an enemy 30
                    // degrees to the left has a negative x, and the turn becomes -30.
                    if (camera->transform().InverseTransformPoint(enemy->transform().position()).x < 0) angle = -angle;
                    transform().Rotate(eng::Vec3::Up(), angle, eng::Space::World);
                }
            }

    if (Weapon* held = weapon.Get()) {
        bool fired = held->Update(input->primaryFire, hitData);
        // The weapon goes only on an update that did not fire with the ammo at 0. RemoveWeapon
        // replaces the object in the slot, so held must not be used afterwards.
        if (!fired && held->ammo == 0) RemoveWeapon(currentWeapon);
    }

    float& reserve = characterData.bulletTimeAsPercentage;
    if (reserve > kBulletTimeStart && input->bulletTime && !isInBulletTime && !vehicleData.isInVehicle) EnterBulletTime();
    // While the key is held, the effect runs until the reserve drops under 0.01; letting go ends
    // it on the next update.
    if (input->bulletTime) {
        if (reserve < kBulletTimeEmpty) ExitBulletTime();
    } else if (isInBulletTime || reserve < kBulletTimeEmpty) {
        ExitBulletTime();
    }
    // Real time, because the scaled delta shrinks in bullet time and would stretch the drain.
    float realDt = eng::Time::unscaledDeltaTime();
    if (isInBulletTime) {
        // Both branches clamp, which keeps a drained reserve at 0 or above and a refilled one at 1
        // or below.
        reserve = std::max(reserve - kBulletTimeDrain * realDt, 0.0f);
        if (CameraData* camera = CameraManager::activeCameraData()) camera->shakeIntensity = 0;
    } else {
        reserve = std::min(reserve + kBulletTimeRefill * realDt, 1.0f);
    }

    if (explosive) explosive->Update(input->secondaryFire, hitData);
    if (power) power->Update(input->powerOn);
    for (auto& gadget : gadgets) gadget->Update();

    CastAimingRay();

    // Needs a surface under the aim, and the distance counts from the weapon rather than the
    // camera. The vehicle takes his rotation, and the request goes out as a notice.
    if (input->buildVehicle && hitData.result && hitData.distance >= kBuildDistance) {
        SpawnData at;
        at.position = hitData.position;
        at.rotation = transform().rotation();
        Notices<VehicleBuildRequested>::Send({input->selectedVehicle, at});
    }
    GameData::state().currentObjectUnderMouse = hitData.gameObject;

    // Done before the vehicle search, so that the nearest vehicle is looked for from the place he
    // is put back to.
    if (transform().position().y <= kFallOutHeight) Relocate();

    UpdateVehicleData();

    // UpdateVehicleData has just refreshed this flag, so it speaks for this frame's vehicle and
    // not an earlier one.
    if (input->use && vehicleData.canEnterVehicle) {
        input->Reset();
        eng::GameObject* vehicle = vehicleData.vehicle.Get();
        const auto& enter = AvatarServices::state().EnterVehicle;
        // Stays false when the hook is not filled in or the vehicle refuses him; he then remains
        // on foot and can try again.
        vehicleData.isInVehicle = vehicle && enter && enter(*vehicle, gameObject());
        if (vehicleData.isInVehicle) {
            Sound("Interface/VehicleExit");
            vehicleData.canEnterVehicle = false;
        }
    }
}

// Finds what he aims at. With the BrakkReverse camera set the ray leaves the weapon along its
// bullet direction; otherwise it leaves the camera. With neither at hand, hitData keeps its
// previous contents.
void Brakk::CastAimingRay() {
    eng::GameObject* camera = cameraObject.Get();
    const CameraData* cameraData = CameraManager::activeCameraData();
    Weapon* held = weapon.Get();
    if (cameraData && cameraData->settings == "BrakkReverse" && held)
        ray = eng::Ray(held->bulletOrigin(), held->bulletDirection());
    else if (camera)
        ray = eng::Ray(camera->transform().position(), camera->transform().forward());
    else
        return;
    // Cleared before the cast, so a miss leaves a zero position, zero distance and no object.
    // Readers should test result before trusting the position.
    hitData.position = eng::Vec3::Zero();
    hitData.distance = 0;
    hitData.gameObject = nullptr;
    // Never his own body: with the camera pulled in against a wall he stands in front of the
    // crosshair, and his shots flew at his own head.
    hitData.result = eng::Physics::Raycast(ray, rayCastHit, kAimRayLength, layerMask & ~eng::Layers::Mask(eng::layer::Brakk));
    if (!hitData.result) return;
    hitData.position = rayCastHit.point;
    // Distance is taken from the muzzle, or from his own position when unarmed. With the camera 3
    // units straight behind the muzzle, a hit 10 units from the camera counts as 7.
    eng::Vec3 origin = held ? held->bulletOrigin() : transform().position();
    hitData.distance = (rayCastHit.point - origin).Length();
    hitData.gameObject = rayCastHit.gameObject();
}

// Bends the spine to the camera's vertical angle. The tilt is put on an untilted base, so at a
// steady 20 degrees the bone stays at -20 instead of gaining another -20 each frame.
void Brakk::LateUpdate() {
    if (Data::state().pause) return;
    eng::GameObject* s = spine.Get();
    const CameraScript* camera = cameraScript.Get();
    if (!s || !camera) return;
    eng::Transform& bone = s->transform();
    // A bone the animation posed this frame starts from that pose; one it left alone starts from
    // where it stood before the last tilt.
    if (!spineTiltApplied_ || !(bone.localRotation() == spineTilted_)) spineBase_ = bone.localRotation();
    // The camera looks up for a positive angle; about the lateral axis that is a negative turn.
    bone.SetLocalRotation(spineBase_ * eng::Quat::AngleAxis(-camera->mouseSettings.y, kSpineTiltAxis));
    // Read back from the bone, so that the exact comparison next frame is made against the value
    // the transform really reports.
    spineTilted_ = bone.localRotation();
    spineTiltApplied_ = true;
}

// With input allowed, being enabled puts him on foot again and restores the animator flag named
// after his weapon's type, provided the animator has such a parameter.
void Brakk::OnEnable() {
    if (!allowInput) return;
    vehicleData.isInVehicle = false;
    if (eng::Animator* a = animator.Get(); a && weapon && a->HasParameter(weapon->type)) a->SetBool(weapon->type, true);
}

// The time scale outlives him, so an interrupted bullet time is undone here. After Kill2 the flag
// is already clear and nothing happens.
void Brakk::OnDestroy() {
    if (!isInBulletTime) return;
    isInBulletTime = false;
    eng::Time::SetTimeScale(1);
    eng::Time::SetFixedDeltaTime(kNormalStep);
}

// Fills the slot of that kind and takes the weapon in hand. A kind he already owns is left alone,
// without a switch or sound.
void Brakk::AddWeapon(WeaponManager::WEAPONS kind) {
    int slot = SlotOf(kind);
    if (slot < 0) return;
    if (weapons[static_cast<size_t>(slot)]->initialized) return;  // its record's load comes with the weapon kinds
    // Made before the held weapon is put away, so a failure leaves him armed as he was.
    std::unique_ptr<Weapon> made = MakeWeapon(kind);
    if (!made) return;
    if (Weapon* held = weapon.Get()) held->SetWeaponActive(false);
    currentWeapon = kind;
    weapons[static_cast<size_t>(slot)] = std::move(made);
    weapon = weapons[static_cast<size_t>(slot)].get();
    CountWeapons();
    Sound("Characters/Brakk/BrakkSwitchWeapon");
}

void Brakk::RemoveWeapon(WeaponManager::WEAPONS kind) {
    int j = SlotOf(kind);
    if (j < 0) return;
    if (Weapon* held = weapon.Get()) held->Destroy();
    weapons[static_cast<size_t>(j)] = std::make_unique<Weapon>();
    // The search runs down from the emptied slot: with 0, 1 and 3 filled, removing 3 picks 1. If
    // no lower slot is filled, j comes back and he holds its placeholder.
    int chosen = FindFilledSlot(j, -1, false, j);
    currentWeapon = eng::EnumValue<WeaponManager::WEAPONS>(availableWeapons[static_cast<size_t>(chosen)]).value_or(kind);
    weapon = weapons[static_cast<size_t>(chosen)].get();
    weapon->SetWeaponActive(true);
    CountWeapons();
    Sound("Characters/Brakk/BrakkSwitchWeapon");
}

// Expects a valid slot index. The old weapon is deactivated before the reference moves; choosing
// the slot already held turns it off and on again.
void Brakk::SwitchTo(int slot) {
    if (Weapon* held = weapon.Get()) held->SetWeaponActive(false);
    weapon = weapons[static_cast<size_t>(slot)].get();
    weapon->SetWeaponActive(true);
    currentWeapon = eng::EnumValue<WeaponManager::WEAPONS>(availableWeapons[static_cast<size_t>(slot)]).value_or(currentWeapon);
    Sound("Characters/Brakk/BrakkSwitchWeapon");
}

// Goes down without wrapping. With no filled slot below, the fallback reselects the current
// weapon; a first or unknown slot does nothing.
void Brakk::PreviousWeapon() {
    int i = SlotOf(currentWeapon);
    if (i <= 0) return;
    SwitchTo(FindFilledSlot(i - 1, -1, false, i));
}

void Brakk::NextWeapon() {
    int i = SlotOf(currentWeapon);
    if (i < 0) return;
    // Phones go round, and with one weapon the search ends where it began; elsewhere the last
    // slot is the end.
    bool round = GameData::state().mobile;
    if (!round && i == static_cast<int>(weapons.size()) - 1) return;
    // The start may lie one past the end: with 5 slots and i at 4 it is 5, which the wrapping
    // search turns into slot 0.
    SwitchTo(FindFilledSlot(i + 1, 1, round, i));
}

// Returns the first slot from "first" on, in direction "step", whose weapon type is not "None", or
// the fallback if there is none.
int Brakk::FindFilledSlot(int first, int step, bool wrap, int fallback) const {
    int count = static_cast<int>(weapons.size());
    if (count == 0) return fallback;
    // When wrapping, k runs on freely and tried stops the loop after one full round; otherwise
    // leaving the range ends it.
    for (int k = first, tried = 0; wrap ? tried < count : k >= 0 && k < count; k += step, ++tried) {
        // The second modulo brings negative values into range: with 5 slots, k = -1 becomes -1,
        // then 4, then 4.
        int slot = wrap ? ((k % count) + count) % count : k;
        if (weapons[static_cast<size_t>(slot)]->type != "None") return slot;
    }
    return fallback;
}

// Placeholders do not count. Has to run again after a slot is filled or emptied, as AddWeapon and
// RemoveWeapon do.
void Brakk::CountWeapons() {
    amountOfWeapons = static_cast<int>(
        std::count_if(weapons.begin(), weapons.end(), [](const auto& w) { return w->type != "None"; }));
}

void Brakk::EnterBulletTime() {
    isInBulletTime = true;
    Sound("Interface/GadgetBulletTime");
    // A set applied without a target follows nothing, so he names himself.
    CameraManager::UpdateSettings("BrakkBulletTime", &gameObject());
    // Scale and physics step change as a pair, and ExitBulletTime has to restore both.
    eng::Time::SetTimeScale(kBulletTimeScale);
    eng::Time::SetFixedDeltaTime(kBulletTimeStep);
}

// Also callable while bullet time is off; it then applies the normal camera set and clock again.
void Brakk::ExitBulletTime() {
    isInBulletTime = false;
    CameraManager::UpdateSettings("Brakk", &gameObject());
    eng::Time::SetTimeScale(1);
    eng::Time::SetFixedDeltaTime(kNormalStep);
}

void Brakk::UpdateCrouch(bool wanted) {
    eng::CharacterController* capsule = characterController.Get();
    CharacterMotor* motor = characterMotor.Get();
    if (!capsule || !motor || wanted == isCrouching || standingHeight_ <= kCrouchHeight) return;
    // Under a low ceiling he stays crouched. The wish still differs from the state, so the next
    // update tries again.
    if (!wanted && !HasHeadroom()) return;
    isCrouching = wanted;
    float height = wanted ? kCrouchHeight : standingHeight_;
    capsule->height = height;
    // The centre moves by half the change in height, which keeps the feet in place: from 2 to 1
    // high, a centre at 1 drops to 0.5 and the bottom stays at 0.
    capsule->center = standingCenter_ + eng::Vec3::Up() * ((height - standingHeight_) * 0.5f);
    // Computed from the base speed and not the motor's current one, so repeated crouching does not
    // add up.
    float speed = characterData.speed * (wanted ? kCrouchSpeed : 1.0f);
    motor->movement.maxForwardSpeed = motor->movement.maxSidewaysSpeed = motor->movement.maxBackwardsSpeed = speed;
}

// Sweeps a sphere from the top of the crouched capsule through the height he would gain by
// standing; anything struck means no room.
bool Brakk::HasHeadroom() const {
    const eng::CharacterController* capsule = characterController.Get();
    float rise = standingHeight_ - capsule->height;
    // The capsule's top sphere, a little thinner so the walls beside him do not count.
    float radius = capsule->radius * 0.9f;
    // The centre of the top sphere lies half the height less the radius above the capsule's
    // centre: 0.2 for a height of 1 and a radius of 0.3.
    eng::Vec3 top = transform().position() + capsule->center + eng::Vec3::Up() * (capsule->height * 0.5f - capsule->radius);
    int own = gameObject().layer();
    // Counts the layers his own layer collides with, but not that layer itself, or his own capsule
    // could block him.
    eng::LayerMask mask = eng::Physics::GetLayerCollisionMask(own) & ~eng::Layers::Mask(own);
    eng::RaycastHit hit;
    return !eng::Physics::SphereCast(top, radius, eng::Vec3::Up(), hit, rise + capsule->skinWidth, mask);
}

// Holds one gadget of a type: picking up a second resets and reactivates the first. An unknown
// name logs a warning and changes nothing.
void Brakk::AddGadget(const std::string& gadgetName) {
    for (auto& gadget : gadgets)
        if (gadget->type == gadgetName) {
            gadget->ResetGadget();
            gadget->SetGadgetActive(true);
            return;
        }
    std::unique_ptr<Gadget> made = eng::ClassRegistry::Create<Gadget>(gadgetName);
    if (!made) {
        eng::Log::Warning("[Brakk] No gadget " + gadgetName);
        return;
    }
    made->Initialize(characterData, weapons);
    gadgets.push_back(std::move(made));
}

// Returns true when the hit ended in death or in an accepted continue offer, and false when he
// lives on or was already dead.
bool Brakk::Damage(const ProjectileData& projectileData, const HitData& hit) {
    if (!characterData.godMode) characterData.health -= projectileData.damage;
    // A fraction despite the name: 25 of 100 health gives 0.25.
    characterData.healthAsPercentage = characterData.health / characterData.maxHealth;
    int n = eng::Random::RangeInclusive(1, 4);
    if (characterData.health > 0 || characterData.playerDead) {
        Sound("Characters/Brakk/BrakkHit" + std::to_string(n));
        return false;
    }
    // The pigeon is asked before the continue offer, so with one in hand neither the offer nor
    // death is reached.
    bool pigeon = std::any_of(gadgets.begin(), gadgets.end(), [](const auto& g) { return g->type == "Pigeon"; });
    if (pigeon) {
        Respawn();
        return false;
    }
    // An accepted offer skips Kill, so playerDead stays unset and his components remain.
    if (const auto& offer = AvatarServices::state().OfferContinue; offer && offer()) return true;
    Kill(projectileData, hit);
    return true;
}

void Brakk::Kill(const ProjectileData& /*projectileData*/, const HitData& /*hit*/) { Kill2(); }

// Takes the controllable character apart and leaves a physics body playing a death animation.
void Brakk::Kill2() {
    // Goes first, while he can still be named as the camera's target, and brings the clock back to
    // normal.
    if (isInBulletTime) ExitBulletTime();
    characterData.playerDead = true;
    for (auto& w : weapons)
        if (w->initialized) w->Destroy();

    // One number picks the animator flag, the state and the sound, so that all three match.
    int n = eng::Random::RangeInclusive(1, 4);
    std::string death = std::to_string(n);
    if (eng::Animator* a = animator.Get()) {
        if (a->layerCount() > 1) a->SetLayerWeight(1, 0);
        a->SetBool("Death" + death, true);
        a->Play("BrakkDeath" + death);
        a->applyRootMotion = false;
    }
    Sound("Characters/Brakk/BrakkDeath" + death);

    if (CharacterMotor* motor = characterMotor.Get()) eng::Destroy(motor);
    if (eng::CharacterController* capsule = characterController.Get()) eng::Destroy(capsule);
    if (CharacterInputController* input = controller.Get()) eng::Destroy(input);
    // The lines below still use his members, so they rely on this destruction not happening on the
    // spot.
    eng::Destroy(this);
    gameObject().AddComponent<CharacterAnimationEventCatcher>();

    if (eng::GameObject* s = spine.Get()) s->transform().SetRotation(spineSourceRotation);

    auto* body = gameObject().AddComponent<eng::Rigidbody>();
    body->interpolation = eng::RigidbodyInterpolation::Interpolate;
    // Lets the body fall and slide without tipping over.
    body->constraints = eng::RigidbodyConstraints::FreezeRotation;
    auto* box = gameObject().AddComponent<eng::BoxCollider>();
    box->center = {0, 0.5f, 0};

    // Sent last, so that listeners find playerDead set and the physics body in place.
    Notices<BrakkDied>::Send({});
}

// Refills his health and lifts him to drop back in. Under a ceiling at height 30 he lands 2 below
// it, at 28; with nothing overhead he goes up 100.
void Brakk::Respawn() {
    characterData.health = characterData.maxHealth;
    eng::Vec3 from = transform().position() + eng::Vec3{0, 2, 0};
    eng::RaycastHit above;
    if (eng::Physics::Raycast(from, eng::Vec3::Up(), above, 100, layerMask))
        transform().SetPosition(above.point - eng::Vec3{0, 2, 0});
    else
        transform().SetPosition(transform().position() + eng::Vec3{0, 100, 0});
    Notices<FadeRequested>::Send({"FadeWhiteFlash"});
    Sound("Interface/GadgetHolyPigeon");
}

void Brakk::Relocate() {
    transform().SetPositionAndRotation(spawnData.position, spawnData.rotation);
    transform().Rotate(eng::Vec3::Up(), kSpawnTurn, eng::Space::World);
    // Otherwise the speed gained in the fall would carry over to the spawn point.
    if (CharacterMotor* motor = characterMotor.Get()) motor->movement.velocity = eng::Vec3::Zero();
    Notices<FadeRequested>::Send({"FadeWhiteFlash"});
}

// Clears the result first, so each early return below means that no vehicle can be entered.
void Brakk::UpdateVehicleData() {
    vehicleData.canEnterVehicle = false;
    vehicleData.vehicle = nullptr;
    vehicleData.name.clear();
    vehicleData.type = "Vehicle";
    const auto& closest = AvatarServices::state().GetClosestVehicle;
    eng::GameObject* vehicle = closest ? closest(transform().position()) : nullptr;
    if (!vehicle) return;
    eng::Vec3 from = transform().position() + eng::Vec3{0, 1, 0};
    vehicleData.ray = eng::Ray(from, vehicle->transform().position() - from);
    if (!eng::Physics::Raycast(vehicleData.ray, vehicleData.rayCastHit, kVehicleRayLength, vehicleData.layerMask)) return;
    eng::GameObject* struck = vehicleData.rayCastHit.gameObject();
    // The first thing struck must belong to the vehicle itself; a wall in between rules it out.
    // The struck collider may sit on a child, hence the climb to its top parent.
    if (!struck || GenericFunctionsScript::FindTopParentInCurrentLayer(struck, struck->layer()) != vehicle) return;
    // Measured to the surface the ray struck, not to the vehicle's centre.
    if (vehicleData.rayCastHit.distance > vehicleData.canEnterRange) return;
    vehicleData.canEnterVehicle = true;
    vehicleData.vehicle = vehicle;
    const std::string& name = vehicle->name();
    // Cuts the last seven characters: a name of 12 keeps its first 5, and one of seven or fewer
    // becomes empty.
    vehicleData.name = name.size() > 7 ? name.substr(0, name.size() - 7) : std::string();
    eng::Component* body = vehicle->GetComponent("Vehicle");
    vehicleData.type = body ? std::string(body->ClassName()) : "Vehicle";
}

void Brakk::ChangeSkin(const std::string& skinName) {
    eng::TexturePtr skin = Loader::LoadTexture("Brakk/Brakk" + skinName + "_Texture");
    // A missing texture leaves the present skin on.
    if (!skin) {
        eng::Log::Warning("[Brakk] Could not load the new skin! Check the path and the file.");
        return;
    }
    // The skin is the texture the body wears: the first textured part's, and every part that
    // wears the same.
    eng::TexturePtr current;
    for (eng::MeshRenderer* r : gameObject().GetComponentsInChildren<eng::MeshRenderer>(true)) {
        const eng::TexturePtr& worn = r->sharedMaterial() ? r->sharedMaterial()->mainTexture : nullptr;
        if (!worn) continue;
        if (!current) current = worn;
        // Parts with another texture keep it. current still holds the old skin, so later parts
        // compare correctly after the first has changed.
        if (worn == current) r->material().mainTexture = skin;
    }
}

// A number after an underscore asks for a random variant: "Step_5" plays one of Step1 to Step4.
// With 1, or text that is no number, the result is variant 1; a name without an underscore plays
// as given.
void Brakk::PlaySFX(const std::string& soundEffect) {
    std::string name = soundEffect;
    if (size_t cut = name.find('_'); cut != std::string::npos) {
        int count = std::atoi(name.c_str() + cut + 1);
        name = name.substr(0, cut) + std::to_string(eng::Random::RangeInclusive(1, std::max(1, count - 1)));
    }
    Sound("Characters/Brakk/" + name);
}

}  // namespace brakk

/*
 * Runs a gun from set-up to the moment its model is thrown away. Initialize copies the shared
 * record into working fields, finds or loads the model with its muzzle and shell points, and sets
 * initialized last; until then Update fires nothing. Update counts rof down each frame, and when a
 * shot is due it sets direction before calling FireWeapon, which spreads its projectiles around
 * that value. The burst counters carry over between frames, so a burst goes on after the trigger
 * is released.
 */
#include "characters/Weapon.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "characters/ProjectileManager.h"
#include "characters/WeaponKinds.h"
#include "characters/WeaponManager.h"
#include "core/GenericFunctionsScript.h"
#include "core/data/GameData.h"
#include "core/data/Scripts.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "world/Loader.h"
#include "world/TransformExtensions.h"

namespace brakk {

BRAKK_CLASS(Weapon, eng::Object);
BRAKK_CLASS(DesertEagle, Weapon);
BRAKK_CLASS(Magnum, Weapon);
BRAKK_CLASS(Remington, Weapon);
BRAKK_CLASS(AK47, Weapon);
BRAKK_CLASS(Rpg, Weapon);
BRAKK_CLASS(EnemyWeapon, Weapon);

// Checks that the prefabs a record names exist, and declares its projectile as a reference into
// "Projectiles". "ModelAvailable" and a shell of "None" stand for no prefab of that name, so they
// are left out of the check.
const SharedSection<WeaponData> WeaponRecords{
    "Weapons", [](std::string_view, const WeaponData& data, const eng::Resources& resources) {
        std::vector<std::string> problems;
        auto need = [&](const char* key, const std::string& path) {
            if (!resources.Exists("Prefabs/" + path, {".json"}))
                problems.push_back(std::string(key) + ": names Prefabs/" + path + ", which does not exist");
        };
        if (data.Prefab != "ModelAvailable") need("Prefab", "Weapons/" + data.Prefab + "_Prefab");
        need("MuzzleFlash", "Effects/" + data.MuzzleFlash + "MuzzleFlash_Prefab");
        if (data.Shell != "None") need("Shell", "Effects/" + data.Shell + "Shell_Prefab");
        return problems;
    },
    [](std::string_view, const WeaponData& data) {
        return std::vector<SharedRecords::Reference>{{"Projectile", "Projectiles", data.Projectile}};
    }};

namespace {

constexpr float kThrowForward = 500;
constexpr float kThrowSideways = 150;
constexpr float kThrownLife = 3;
constexpr float kRapidFire = 4;  // how much faster player guns cool down with the gadget
constexpr int kUpperBodyLayer = 1;

// Does nothing without an animator or when the animator lacks the parameter, so callers need not
// test for either.
void SetAnimatorBool(eng::Animator* a, const std::string& name, bool value) {
    if (a && a->HasParameter(name)) a->SetBool(name, value);
}

}  // namespace

void Weapon::Initialize(const CharacterData& data, eng::GameObject& owner, eng::Animator* ownerAnimator,
                        eng::GameObject* hand) {
    characterData = data;
    parent = &owner;
    animator = ownerAnimator;
    // An EnemyWeapon takes its record name from the owner's data; the other kinds use their class
    // name, which therefore has to match a key in "Weapons". The lookup comes before the pose
    // change further down, so a shared pose does not affect which record is read.
    type = dynamic_cast<EnemyWeapon*>(this) ? characterData.weapon : std::string(ClassName());
    if (!WeaponRecords.Bind(type, weaponData)) {
        eng::Log::WarningOnce("[Weapon] No weapon " + type + " in Shared " + WeaponRecords.name() + "; " + owner.name() +
                          " carries none");
        type = "None";
        return;
    }
    const WeaponData& w = weaponData;
    prefab = w.Prefab;
    if (prefab == "ModelAvailable") {
        // The model already belongs to the character and is searched for below the hand: an owner
        // prefab "Guard" gives the name "GuardWeapon".
        prefab = characterData.prefab + "Weapon";
        searchModel = true;
    }
    rof = sourceRof = w.Rof;
    projectile = w.Projectile;
    amount = w.Amount;
    burst = sourceBurst = std::max(1, w.Burst);
    // Asks the raw record whether the key is there, because the bound field alone cannot tell a
    // missing value from a default. Without the key, shots in a burst are spaced like single
    // shots.
    bool burstRofGiven = WeaponRecords.Dictionary().Find(type)->d().Contains("BurstRof");
    burstRof = burstRofGiven ? w.BurstRof : sourceRof;
    accuracy = w.Accuracy;
    recoil = w.Recoil;
    shake = w.Shake;
    ammo = w.Ammo;
    unlimitedAmmo = GameData::IsBought("ShopItem2") || w.UnlimitedAmmo;
    muzzleFlash = w.MuzzleFlash;
    shell = w.Shell;
    sound = w.Sound;
    // The hand cannon shares the pistol's pose.
    if (prefab == "Magnum") type = "DesertEagle";

    camera = CameraManager::state().activeCamera;
    // A hand assigned before set-up takes precedence over the one passed in.
    if (!tHand) tHand = hand;

    eng::GameObject* model = searchModel ? GenericFunctionsScript::Search(tHand.Get(), prefab)
                                         : Loader::LoadGameObject("Weapons/" + prefab + "_Prefab");
    weaponModel = model;
    if (model) {
        muzzleObject = GenericFunctionsScript::Search(model, prefab + "Fire1_Dummy");
        muzzleFlashAvailable = muzzleObject && AttachEffect(muzzleFlash + "MuzzleFlash", *muzzleObject, muzzleFlashEmitters);
        shellObject = GenericFunctionsScript::Search(model, prefab + "Shell1_Dummy");
        shellAvailable = shellObject && shell != "None" && AttachEffect(shell + "Shell", *shellObject, shellEmitters);
        // Only a loaded model needs hanging on the hand; one found by search is already in place.
        if (!searchModel)
            if (eng::GameObject* h = tHand.Get()) {
                model->transform().SetParent(&h->transform(), false);
                TransformExtensions::Reset(model->transform());
            }
        // Shots and aim rays treat the gun as part of its owner.
        model->SetLayerRecursively(owner.layer());
    } else {
        muzzleFlashAvailable = shellAvailable = false;
    }

    if (!characterData.AI) SetWeaponActive(true);
    InitializeSpecific();
    initialized = true;
}

eng::GameObject* Weapon::AttachEffect(const std::string& name, eng::GameObject& point,
                                      std::vector<eng::Ref<eng::ParticleSystem>>& emitters) {
    eng::GameObject* effect = Loader::LoadGameObject("Effects/" + name + "_Prefab");
    if (!effect) return nullptr;
    effect->transform().SetParent(&point.transform(), false);
    effect->transform().SetLocalPosition(eng::Vec3::Zero());
    effect->transform().SetLocalRotation(eng::Quat::Identity());
    // Emptied first, so setting up again does not keep emitters of an earlier effect.
    emitters.clear();
    for (eng::ParticleSystem* p : effect->GetComponentsInChildren<eng::ParticleSystem>(true)) emitters.emplace_back(p);
    return effect;
}

// Paces the shots by counting rof down to zero or below. With a Rof of 0.1 and frames of 0.03 s,
// the frames after a shot leave 0.07, 0.04, 0.01 and -0.02, so the next shot leaves on the fourth.
// An empty gun stops here even in the middle of a burst.
bool Weapon::Update(bool fire, const HitData& hit) {
    eng::Animator* a = animator.Get();
    if (!initialized || (!fire && !burstFire) || ammo < 1) {
        SetAnimatorBool(a, "Fire1", false);
        // The next pull fires at once; a computer's gun keeps its pace.
        if (!characterData.AI) rof = 0;
        return false;
    }
    rofTime = eng::Time::deltaTime();
    // Scales the time step and not the interval, so pauses within a burst shrink as well: a frame
    // of 0.02 s counts as 0.08 s.
    if (WeaponManager::state().rapidFire && !characterData.AI) rofTime *= kRapidFire;
    rof -= rofTime;
    if (rof > 0) return false;

    const CameraData* cameraData = CameraManager::activeCameraData();
    // With an aim result the shot runs from the gun to the point aimed at, since muzzle and camera
    // stand apart. Otherwise it follows the camera, or the gun itself when there is no camera. The
    // "BrakkReverse" view then overrides all of these for the player.
    if (hit.result)
        direction = (hit.position - bulletOrigin()).Normalized();
    else if (eng::GameObject* c = camera.Get())
        direction = c->transform().forward();
    else
        direction = bulletDirection();
    if (!characterData.AI && cameraData && cameraData->settings == "BrakkReverse")
        if (eng::GameObject* muzzle = muzzleObject.Get()) direction = -muzzle->transform().right();

    SetAnimatorBool(a, "Fire1", true);
    // The boolean stays true while firing continues, so the state is restarted to replay the
    // animation for each shot. The layer count is tested because an animator may have no
    // upper-body layer.
    if (a && a->layerCount() > kUpperBodyLayer) a->RestartState(kUpperBodyLayer);
    UpdateEffects();
    FireWeapon(hit);

    // With a burst of 3, the first two shots leave 2 and 1 and wait burstRof. The third reaches 0,
    // which ends the burst, refills the counter to 3 and waits the longer-term sourceRof.
    burstFire = true;
    --burst;
    if (burst > 0) {
        rof = burstRof;
    } else {
        burstFire = false;
        burst = sourceBurst;
        rof = sourceRof;
    }
    return true;
}

void Weapon::UpdateEffects() {
    // Restarted, so a flash still fading from the last shot flashes again.
    for (const auto& p : muzzleFlashEmitters)
        if (p) {
            p->Stop(false);
            p->Play(false);
        }
    for (const auto& p : shellEmitters)
        if (p) p->Emit(1);
    if (!characterData.AI)
        if (CameraData* c = CameraManager::activeCameraData()) c->shakeIntensity = shake;
}

// Accuracy scales the widest angle: 0.9 leaves a spread of about 0.1, so up to 3.5 of the 35
// degrees, and 1 or more gives none. Each projectile turns about its own random axis, which
// scatters them around direction. The object aimed at is passed along as the target.
void Weapon::FireWeapon(const HitData& hit) {
    float spread = std::max(0.0f, 1 - std::max(0.01f, accuracy));
    int n = amount;
    if (ammo < amount && !unlimitedAmmo) n = ammo;
    eng::Vec3 origin = bulletOrigin();
    for (int i = 0; i < n; ++i) {
        float angle = eng::Random::Range(-accuracyAngle, accuracyAngle);
        eng::Vec3 shot = eng::Quat::AngleAxis(spread * angle, eng::Random::OnUnitSphere()) * direction;
        ProjectileManager::AddProjectile(projectile, origin, shot, hit, hit.gameObject.Get());
    }
    // A shot costs one round however many projectiles it sends out.
    if (!unlimitedAmmo) --ammo;
    if (AudioManager* audio = Scripts::state().audioManager) audio->PlaySFX3D("Weapons/" + sound, muzzleObject ? muzzleObject.Get() : parent.Get(), "Weapon");
}

// The boolean named by type selects the holding pose; it is left alone while the animator is
// inactive or disabled.
void Weapon::SetWeaponActive(bool state) {
    if (eng::GameObject* model = weaponModel.Get()) model->SetActive(state);
    if (eng::Animator* a = animator.Get(); a && a->isActiveAndEnabled()) SetAnimatorBool(a, type, state);
}

// With 12 rounds left and a load of 30, true gives 30 and false gives 42.
void Weapon::ResetWeapon(bool state) {
    if (state)
        ammo = weaponData.Ammo;
    else
        ammo += weaponData.Ammo;
}

// Drops the model into the world, not the Weapon object itself. It is unparented before it gets a
// collider and a body, so physics moves it free of the hand. The push combines the model's forward
// with the camera's right, and the model vanishes after kThrownLife seconds. Clearing weaponModel
// means a second call throws nothing.
void Weapon::Destroy() {
    eng::Animator* a = animator.Get();
    SetAnimatorBool(a, "Fire1", false);
    if (!characterData.AI) SetAnimatorBool(a, type, false);
    eng::GameObject* model = weaponModel.Get();
    if (!model) return;
    model->transform().SetParent(nullptr);
    model->AddComponent<eng::BoxCollider>();
    auto* body = model->AddComponent<eng::Rigidbody>();
    eng::Vec3 push = model->transform().forward() * kThrowForward;
    if (eng::GameObject* c = CameraManager::state().activeCamera.Get()) push += c->transform().right() * kThrowSideways;
    body->AddForce(push);
    eng::Destroy(model, kThrownLife);
    weaponModel = nullptr;
}

// Falls back step by step, so a gun whose model or muzzle point was not found still has a place to
// shoot from.
eng::Vec3 Weapon::bulletOrigin() const {
    if (eng::GameObject* muzzle = muzzleObject.Get()) return muzzle->transform().position();
    if (eng::GameObject* hand = tHand.Get()) return hand->transform().position();
    if (eng::GameObject* owner = parent.Get()) return owner->transform().position();
    return eng::Vec3::Zero();
}

eng::Vec3 Weapon::bulletDirection() const {
    if (eng::GameObject* muzzle = muzzleObject.Get()) return muzzle->transform().forward();
    if (eng::GameObject* owner = parent.Get()) return owner->transform().forward();
    return eng::Vec3::Forward();
}

}  // namespace brakk

/*
 * Throws the explosives of one kind for a character. Initialize ties the object to its thrower and
 * loads the kind's record, and must come before Update, which turns the fire button into timed
 * throws. Each throw hands a projectile to ProjectileManager.
 */
#include "characters/Explosive.h"

#include "audio/AudioManager.h"
#include "camera/CameraManager.h"
#include "characters/ProjectileManager.h"
#include "core/data/GameData.h"
#include "core/data/Scripts.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace brakk {

BRAKK_CLASS(Explosive, eng::Object);
BRAKK_CLASS(ExplosiveGrenade, Explosive);
BRAKK_CLASS(ExplosiveNone, Explosive);
BRAKK_CLASS(NoneExplosive, Explosive);

const SharedSection<ExplosiveData> ExplosiveRecords{"Explosives"};

namespace {

constexpr size_t kPrefixLength = 9;  // "Explosive"
const eng::Vec3 kThrowHeight{0, 1, 0};
constexpr float kThrowAhead = 0.3f;

}  // namespace

void Explosive::Initialize(eng::GameObject& thrower) {
    parent = &thrower;
    // The class name selects the record: ExplosiveGrenade looks up "Grenade".
    std::string kind = std::string(ClassName()).substr(kPrefixLength);
    explosiveData = ExplosiveData{};
    if (!ExplosiveRecords.Bind(kind, explosiveData) && kind != "None")
        eng::Log::WarningOnce("[Explosive] No explosive " + kind + " in Shared " + ExplosiveRecords.name());
    explosiveData.type = kind;
    // Keeps the full interval, because Update counts rof itself down.
    explosiveData.sourceRof = explosiveData.rof;
    explosiveData.unlimitedAmmo = GameData::IsBought("ShopItem3") || explosiveData.unlimitedAmmo;
    camera = CameraManager::state().activeCamera;
    InitializeSpecific();
}

bool Explosive::Update(bool fire, const HitData& hit) {
    ExplosiveData& d = explosiveData;
    if (!fire || d.ammo <= 0) {
        d.rof = 0;  // the next press throws at once
        return false;
    }
    // While fire is held this spaces the throws: with an interval of 0.5 the first leaves at once
    // and the next about half a second later.
    d.rof -= eng::Time::deltaTime();
    if (d.rof > 0) return false;
    UpdateEffects();
    UseExplosive(hit);
    d.rof = d.sourceRof;
    return true;
}

void Explosive::UseExplosive(const HitData& hit) {
    eng::GameObject* thrower = parent.Get();
    // With the thrower gone nothing is launched and no ammunition is spent.
    if (!thrower) return;
    eng::Transform& t = thrower->transform();
    eng::Vec3 start = t.position() + kThrowHeight + t.forward() * kThrowAhead;
    ProjectileManager::AddProjectile(explosiveData.type, start, t.forward(), hit, hit.gameObject.Get());
    if (!explosiveData.unlimitedAmmo) --explosiveData.ammo;
    if (AudioManager* audio = Scripts::state().audioManager) audio->PlaySFX3D("Weapons/" + explosiveData.sound, thrower, "Weapon");
}

}  // namespace brakk

/*
 * Shows the effect of a hit by name and gives a struck body its throw. AddImpact binds the record,
 * takes a playing copy through TakeEffect, places and turns it, plays its sound and hangs it under
 * the holder. TakeEffect, PlayEffectSound and EffectsHolder depend on no impact record, and
 * ExplosionManager uses them for its own effects.
 */
#include "world/ImpactManager.h"

#include "core/data/ManagerTable.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "world/DestroyOnParticlesDone.h"
#include "world/EffectServices.h"
#include "world/GameObjectExtensions.h"
#include "world/Loader.h"
#include "world/PoolManager.h"

namespace brakk {

const SharedSection<ImpactData> ImpactRecords{"Impacts", [](std::string_view, const ImpactData& data, const eng::Resources& resources) {
    std::vector<std::string> problems;
    // The template file must exist even for a pooled prefab, since TakeEffect falls back on it
    // when the pool gives no copy.
    if (data.prefab != "None" && !resources.Exists("Prefabs/Effects/" + data.prefab + "_Prefab", {".json"}))
        problems.push_back("prefab: names Prefabs/Effects/" + data.prefab + "_Prefab, which does not exist");
    return problems;
}};

BRAKK_MANAGER(ImpactManager, {.setup = SetupStep::ImpactsAndExplosions, .initialize = &ImpactManager::Initialize,
                              .reset = &ImpactManager::Reset});

namespace {

constexpr float kThrowForce = 80;
constexpr float kThrowTorque = 1000;
constexpr float kThrowLift = 1.7f;

}  // namespace

eng::GameObject& ImpactManager::EffectsHolder() {
    eng::GameObject* holder = eng::GameObject::Find("/Effects");
    if (!holder) holder = eng::GameObject::Create("Effects");
    return *holder;
}

void ImpactManager::Initialize() {
    State& s = state();
    s.impactHolder = &EffectsHolder();
    PoolManager::CreatePool("Effects/", "Ricochet", 15);
    PoolManager::CreatePool("Effects/", "BloodSplatsLQ", 10);
    PoolManager::CreatePool("Effects/", "VehicleCollision", 3);
}

void ImpactManager::Reset() { state().impactCounter = 0; }

eng::GameObject* ImpactManager::TakeEffect(const std::string& prefab) {
    // A missing pool and a pool that hands out nothing both end in null here, and so both lead to
    // loading the template.
    eng::GameObject* effect = PoolManager::DoesPoolExist(prefab) ? PoolManager::GetObjectFromPool(prefab) : nullptr;
    std::string path = "Effects/" + prefab + "_Prefab";
    if (!effect) {
        if (eng::Engine::Get().resources().Exists("Prefabs/" + path, {".json"}))
            effect = Loader::LoadGameObject(path);
        else
            eng::Log::WarningOnce("[ImpactManager] No effect Prefabs/" + path + "; it is not shown");
    }
    // A pooled copy has played before, and one just loaded may not play on waking.
    if (effect) GameObjectExtensions::PlayInChildren(*effect);
    return effect;
}

void ImpactManager::PlayEffectSound(const std::string& sound, eng::GameObject& at) {
    if (sound == "None") return;
    // While the hook is unset the sound is simply dropped.
    if (const auto& play = EffectServices::state().PlaySFX3D) play("Effects/" + sound, at, "Impact");
}

eng::GameObject* ImpactManager::AddImpact(const std::string& impact, const HitData& hit, bool del) {
    State& s = state();
    // Counted before the record is looked up, so unknown names and records without a prefab count
    // too.
    ++s.impactCounter;
    ImpactData data;
    if (!ImpactRecords.Bind(impact, data)) {
        eng::Log::WarningOnce("[ImpactManager] No impact " + impact + " in Shared " + ImpactRecords.name());
        return nullptr;
    }
    if (data.prefab == "None") return nullptr;
    eng::GameObject* effect = TakeEffect(data.prefab);
    if (!effect) return nullptr;
    effect->transform().SetPosition(hit.position);
    // Sprays leave the surface.
    effect->transform().SetRotation(eng::Quat::FromToRotation(eng::Vec3::Up(), hit.direction));
    // The component gets the prefab name because that is also the pool's name. With del false
    // nothing is attached, and how long the effect lives is up to the caller.
    if (del) effect->AddComponent<DestroyOnParticlesDone>()->Initialize(data.prefab);
    PlayEffectSound(data.sound, *effect);
    // Covers a call made while the holder reference is empty, as it is before Initialize.
    if (!s.impactHolder) s.impactHolder = &EffectsHolder();
    effect->transform().SetParent(&s.impactHolder->transform());
    return effect;
}

void ImpactManager::ImpactForce(eng::Rigidbody& body, const eng::Vec3& direction, float strength) {
    float r = eng::Random::Range(0.3f, 1.0f);
    // The lift grows with the body's mass, and strength scales push and lift alike. For mass 2, r
    // 0.5, strength 1 and a level unit direction, the lift is 0.5 * 2 + 1.7 = 2.7, giving a force
    // of 80 along and 216 up.
    body.AddForce((direction + eng::Vec3::Up() * (r * body.mass + kThrowLift)) * kThrowForce * strength);
    // Gives 70 to 110 degrees. Turning a level direction that far about the vertical yields a
    // roughly sideways axis, so the body tumbles along its path with some variation. Strength does
    // not affect the spin.
    float turn = float(eng::Random::RangeInclusive(-20, 20) + 90);
    body.AddTorque(eng::Quat::AngleAxis(turn, eng::Vec3::Up()) * direction * kThrowTorque);
}

}  // namespace brakk

/*
 * Turns an explosion name into a playing effect at a position, with its sound and a camera shake
 * that weakens with distance. The record is bound first, the effect and its sound go through
 * ImpactManager, and the shake goes out through the EffectServices hooks when both are set.
 * Effects end up under the holder shared with the impacts. The counter counts requests, including
 * those that show nothing.
 */
#include "world/ExplosionManager.h"

#include <algorithm>

#include "core/data/GameData.h"
#include "core/data/ManagerTable.h"
#include "engine/log/Log.h"
#include "world/DestroyOnParticlesDone.h"
#include "world/EffectServices.h"
#include "world/ImpactManager.h"
#include "world/PoolManager.h"

namespace brakk {

// Reports a record whose prefab has no template file; "None" passes because it asks for no effect.
const SharedSection<ExplosionData> ExplosionRecords{
    "Explosions", [](std::string_view, const ExplosionData& data, const eng::Resources& resources) {
        std::vector<std::string> problems;
        if (data.prefab != "None" && !resources.Exists("Prefabs/Effects/" + data.prefab + "_Prefab", {".json"}))
            problems.push_back("prefab: names Prefabs/Effects/" + data.prefab + "_Prefab, which does not exist");
        return problems;
    }};

BRAKK_MANAGER(ExplosionManager, {.setup = SetupStep::ImpactsAndExplosions, .initialize = &ExplosionManager::Initialize,
                                 .reset = &ExplosionManager::Reset});

void ExplosionManager::Initialize() {
    state().explosionHolder = &ImpactManager::EffectsHolder();
    PoolManager::CreatePool("Effects/", "ExplosionSmall", 15);
    PoolManager::CreatePool("Effects/", "ExplosionDefault", 20);
    // On mobile this pool is left out, and AddExplosion swaps the name so that nothing asks for
    // it.
    if (!GameData::state().mobile) PoolManager::CreatePool("Effects/", "ExplosionDeluxe", 30);
}

void ExplosionManager::Reset() { state().explosionCounter = 0; }

eng::GameObject* ExplosionManager::AddExplosion(const std::string& explosion, const eng::Vec3& position, bool del) {
    State& s = state();
    ++s.explosionCounter;
    ExplosionData data;
    if (!ExplosionRecords.Bind(explosion, data)) {
        eng::Log::WarningOnce("[ExplosionManager] No explosion " + explosion + " in Shared " + ExplosionRecords.name());
        return nullptr;
    }
    // Swapped before the effect is taken, so the name given to DestroyOnParticlesDone below is
    // that of the effect really shown.
    if (GameData::state().mobile && data.prefab == "ExplosionDeluxe") data.prefab = "ExplosionDefault";
    // Leaves before sound and shake, so a record with prefab "None" is also silent and still.
    if (data.prefab == "None") return nullptr;
    eng::GameObject* effect = ImpactManager::TakeEffect(data.prefab);
    if (!effect) return nullptr;
    effect->transform().SetPosition(position);
    if (del) effect->AddComponent<DestroyOnParticlesDone>()->Initialize(data.prefab);
    ImpactManager::PlayEffectSound(data.sound, *effect);
    const EffectServices::State& services = EffectServices::state();
    if (data.shake > 0 && services.ActiveCamera && services.SetShakeIntensity)
        if (eng::GameObject* camera = services.ActiveCamera()) {
            float d = (camera->transform().position() - position).Length();
            // With range 20 and shake 0.5, a camera 5 away gives fade 0.25 and intensity 0.375.
            // From 20 on, or with a range of zero or less, fade is 1 and an intensity of 0 is
            // sent.
            float fade = data.range > 0 ? std::min(1.0f, d / data.range) : 1.0f;
            services.SetShakeIntensity((1 - fade) * data.shake);
        }
    // The reference is empty until Initialize has run, so the holder is found again here when
    // needed.
    if (!s.explosionHolder) s.explosionHolder = &ImpactManager::EffectsHolder();
    effect->transform().SetParent(&s.explosionHolder->transform());
    return effect;
}

}  // namespace brakk

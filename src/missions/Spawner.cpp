/*
 * Counts down and spawns while the player is near. Settings arrive either through Initialize, for
 * spawners made by the manager, or through Start, for placed ones; Update then hands them to
 * SpawnerManager::Spawn and Destroy ends the spawner.
 */
#include "missions/Spawner.h"

#include "enemies/TargetManager.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "missions/SpawnerManager.h"

namespace brakk {

BRAKK_COMPONENT(Spawner, eng::Component);

void Spawner::Initialize(const SpawnerData& data, bool active) {
    spawnerData = data;
    spawnerActive = active;
    spawner = spawnerData.entry;
    dynamic = true;
    idle_ = !SpawnerManager::SubTypeKnown(spawnerData);
}

void Spawner::Destroy() {
    std::erase_if(SpawnerManager::state().spawners, [this](const auto& o) { return !o || o.Get() == &gameObject(); });
    eng::Destroy(&gameObject());
}

void Spawner::Start() {
    // A dynamic spawner is already set up and listed by the manager; going on would list it twice.
    if (dynamic || spawner == "None") return;
    SpawnerData data;
    if (!SpawnerRecords.Bind(spawner, data)) {
        eng::Log::Warning("[Spawner] " + gameObject().name() + " names the spawner " + spawner + ", which Shared Spawners lacks");
        return;
    }
    data.entry = spawner;
    data.intervalTimer = data.interval;
    spawnerData = data;
    idle_ = !SpawnerManager::SubTypeKnown(spawnerData);
    SpawnerManager::state().spawners.push_back(&gameObject());
    spawnerActive = spawner == "BigBoss";
}

void Spawner::Update() {
    if (!spawnerActive || idle_) return;
    targetData = TargetManager::GetTargetData(gameObject());
    spawnerData.inRange = targetData.target && targetData.distance <= spawnerData.range;
    // The timer stands still while the player is out of range and later resumes where it stopped.
    if (!spawnerData.inRange || spawnerData.amount <= 0) return;
    spawnerData.intervalTimer -= eng::Time::deltaTime();
    if (spawnerData.intervalTimer > 0) return;
    // Reset before spawning, so a failed attempt waits a full interval before the next.
    spawnerData.intervalTimer = spawnerData.interval;
    // Failures and unlimited supplies use up nothing; an amount of 3 ends with the third success.
    if (!SpawnerManager::Spawn(gameObject(), spawnerData) || spawnerData.unlimitedAmount) return;
    if (--spawnerData.amount <= 0) Destroy();
}

}  // namespace brakk

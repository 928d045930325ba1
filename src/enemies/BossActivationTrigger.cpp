/*
 * Wakes the boss when the player enters the volume, by setting the active flag in the record that
 * the boss shares with its controller. The boss is found by name, from the running mission's
 * target in the shared data.
 */
#include "enemies/BossActivationTrigger.h"

#include "characters/Brakk.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/Scripts.h"
#include "enemies/Boss.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"

namespace brakk {

BRAKK_COMPONENT(BossActivationTrigger, eng::Component);

namespace {

// The boss is named after the running mission's target; the mission's record says which.
std::string MissionTarget() {
    // Each level is checked for presence and kind, and a failure at any of them gives an empty
    // name, which ends in the warning below instead of a crash.
    const auto& shared = Data::state().Shared;
    DicEntryPtr missions = shared ? shared->Find("Missions") : nullptr;
    if (!missions || missions->type() != DicEntry::EntryType::DICT) return "";
    DicEntryPtr mission = missions->d().Find("Mission" + std::to_string(GameData::state().mission));
    if (!mission || mission->type() != DicEntry::EntryType::DICT) return "";
    DicEntryPtr target = mission->d().Find("target");
    return target && target->type() == DicEntry::EntryType::STRING ? target->s() : "";
}

bool IsThePlayer(const eng::Collider& other) {
    Brakk* brakk = Scripts::state().brakk.Get();
    if (!brakk) return false;
    // On foot the player's own object must enter. In a vehicle only a collider of that vehicle
    // counts.
    if (!brakk->vehicleData.isInVehicle) return &other.gameObject() == &brakk->gameObject();
    eng::GameObject* vehicle = brakk->vehicleData.vehicle.Get();
    if (!vehicle) return false;
    for (eng::Collider* part : vehicle->GetComponentsInChildren<eng::Collider>(true))
        if (part == &other) return true;
    return false;
}

}  // namespace

void BossActivationTrigger::OnTriggerEnter(eng::Collider& other) {
    if (!IsThePlayer(other)) return;
    eng::Log::Info("[BossActivationTrigger] BossTrigger activated: " + gameObject().name());
    std::string target = MissionTarget();
    eng::GameObject* found = eng::GameObject::Find(target + "_Prefab");
    Boss* boss = found ? found->GetComponent<Boss>() : nullptr;
    // The record exists only once the boss has been set up; before that it is treated as not
    // found.
    if (boss && boss->bossData)
        boss->bossData->active = true;
    else
        eng::Log::Warning("[BossActivationTrigger] No boss " + target + "_Prefab to wake");
    // Done whether or not a boss was woken, so one entry by the player uses the volume up.
    gameObject().SetActive(false);
}

}  // namespace brakk

/*
 * Creates blasts and routes their hits. AddAreaDamage turns a record into a new object with an
 * AreaDamage component, and that component calls back into AreaDamage here for each object it
 * touches. The object's layer decides whether a DamageReceiver is looked for on the object alone
 * or, for vehicles, also among its parents. The state keeps a counter for the object names and the
 * holder the blasts are placed under.
 */
#include "world/AreaDamageManager.h"

#include "core/data/ManagerTable.h"
#include "engine/log/Log.h"
#include "world/AreaDamage.h"
#include "world/DamageReceiver.h"
#include "world/ImpactManager.h"

namespace brakk {

const SharedSection<AreaDamageData> AreaDamageRecords{"AreaDamage"};

BRAKK_MANAGER(AreaDamageManager, {.setup = SetupStep::AreaDamage, .initialize = &AreaDamageManager::Initialize});

void AreaDamageManager::Initialize() { state().areaDamageHolder = &ImpactManager::EffectsHolder(); }

eng::GameObject* AreaDamageManager::AddAreaDamage(const std::string& set, const eng::Vec3& position,
                                                  eng::GameObject* sender) {
    State& s = state();
    AreaDamageData data;
    // An unknown set ends here, before the counter moves or an object is made.
    if (!AreaDamageRecords.Bind(set, data)) {
        eng::Log::WarningOnce("[AreaDamageManager] No area damage " + set + " in Shared " + AreaDamageRecords.name());
        return nullptr;
    }
    ++s.areaDamageCounter;
    auto* object = eng::GameObject::Create("AreaDamage" + std::to_string(s.areaDamageCounter));
    // These fields describe the running blast and replace whatever the record holds for them: a
    // start of 3 and an end of 15 give radius 3 and size 12. The source values keep the starting
    // damage and lifetime, against which the component measures its decay.
    data.position = position;
    data.radius = data.start;
    data.size = data.end - data.start;
    data.sourceDamage = data.damage;
    data.sourceLifeTime = data.lifeTime;
    object->AddComponent<brakk::AreaDamage>()->Initialize(data, sender);
    // Fetched again whenever the stored holder is empty, so a blast does not depend on Initialize
    // having run.
    if (!s.areaDamageHolder) s.areaDamageHolder = &ImpactManager::EffectsHolder();
    object->transform().SetParent(&s.areaDamageHolder->transform());
    return object;
}

void AreaDamageManager::AreaDamage(const ProjectileData& projectileData, const HitData& hit) {
    eng::GameObject* object = hit.gameObject.Get();
    // The hit holds a reference, which may be empty.
    if (!object) return;
    switch (object->layer()) {
        case eng::layer::Brakk:
        case eng::layer::Enemies:
        case eng::layer::Buildings:
        case eng::layer::Destructibles:
            // An object on these layers without a receiver is passed over, and its parents are not
            // asked.
            if (auto* receiver = object->GetComponent<DamageReceiver>()) receiver->Damage(projectileData, hit);
            return;
        case eng::layer::Vehicles: {
            if (auto* receiver = object->GetComponent<DamageReceiver>()) {
                receiver->Damage(projectileData, hit);
                return;
            }
            // A child collider: the vehicle above it, unless that is the blast's own sender.
            DamageReceiver* vehicle = nullptr;
            // Climbs parent by parent and compares each with the sender before looking for a
            // receiver there, so a part directly below the sender ends the search at the first
            // step without harm. A blast with no sender matches nothing.
            for (eng::Transform* at = object->transform().parent(); at; at = at->parent()) {
                if (&at->gameObject() == projectileData.sender.Get()) return;
                if (!vehicle) vehicle = at->gameObject().GetComponent<DamageReceiver>();
                if (!at->parent()) return;
                if (vehicle) {
                    vehicle->Damage(projectileData, hit);
                    return;
                }
            }
            return;
        }
        default:
            return;
    }
}

}  // namespace brakk

/*
 * Answers where the player is from the asker's place, leaving the infinite defaults when there is
 * none.
 */
#include "enemies/TargetManager.h"

#include "characters/Brakk.h"
#include "core/data/Scripts.h"

namespace brakk {

TargetData TargetManager::GetTargetData(const eng::GameObject& asker) {
    TargetData data;
    Brakk* brakk = Scripts::state().brakk.Get();
    if (!brakk) return data;
    eng::GameObject* target = &brakk->gameObject();
    if (brakk->vehicleData.isInVehicle)
        if (eng::GameObject* vehicle = brakk->vehicleData.vehicle.Get()) target = vehicle;
    data.target = true;
    data.gameObject = target;
    data.position = target->transform().position();
    eng::Vec3 a = asker.transform().position();
    data.distance = (data.position - a).Length();
    eng::Vec3& levelled = state().SetVec;
    // Target (3, 1, 4) seen from (0, 5, 0) levels to (3, 5, 4): distance about 6.4, levelled
    // distance 5, vertical offset 4.
    levelled = {data.position.x, a.y, data.position.z};
    data.distanceLeveled = (levelled - a).Length();
    data.verticalOffset = a.y - data.position.y;
    return data;
}

}  // namespace brakk

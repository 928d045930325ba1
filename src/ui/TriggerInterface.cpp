/*
 * Checks whether the object that entered is the player's own or part of the vehicle he is in,
 * passes the trigger's name to the interface script and then deactivates its own object.
 */
#include "ui/TriggerInterface.h"

#include "characters/Brakk.h"
#include "core/data/Scripts.h"
#include "engine/physics/Collider.h"
#include "ui/InterfaceScript.h"

namespace brakk {

BRAKK_COMPONENT(TriggerInterface, eng::Component);

void TriggerInterface::Start() {
    if (triggerName.empty()) triggerName = name();
}

void TriggerInterface::OnTriggerEnter(eng::Collider& other) {
    Brakk* player = Scripts::state().brakk.Get();
    if (!player) return;
    eng::GameObject& entering = other.gameObject();
    bool counts = &entering == &player->gameObject();
    // The entering collider may sit on a part of the vehicle, so the walk climbs through the
    // parents until it meets the vehicle or runs out.
    if (!counts && player->vehicleData.isInVehicle)
        if (eng::GameObject* ride = player->vehicleData.vehicle.Get())
            for (eng::Transform* t = &entering.transform(); t && !counts; t = t->parent()) counts = &t->gameObject() == ride;
    if (!counts) return;
    if (InterfaceScript* ui = Scripts::state().interfaceScript.Get()) ui->Trigger(triggerName);
    gameObject().SetActive(false);
}

}  // namespace brakk

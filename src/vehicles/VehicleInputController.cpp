/*
 * Registers the controller base and the idle controller as components; Destroy removes the
 * component, not its object.
 */
#include "vehicles/VehicleInputController.h"

#include "engine/scene/World.h"

namespace brakk {

BRAKK_COMPONENT(VehicleInputController, eng::Component);
BRAKK_COMPONENT(EmptyVehicleController, VehicleInputController);

void VehicleInputController::Destroy() { gameObject().world().Destroy(this); }

}  // namespace brakk

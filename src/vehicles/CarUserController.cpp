#include "vehicles/CarUserController.h"

#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/Notices.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "vehicles/Car.h"
#include "vehicles/VehicleNotices.h"

namespace brakk {

BRAKK_COMPONENT(CarUserController, VehicleInputController);

void CarUserController::Initialize() {
    car = GetComponent<Car>();
    attachedFrame_ = eng::Time::frameCount();
    if (GameData::state().mobile) Notices<JoystickSetChanged>::Send({"Car"});
}

void CarUserController::Update() {
    if (Data::state().pause) return;
    UserInput();
}

void CarUserController::UserInput() {
    horAxis = eng::Input::GetAxis("Horizontal");
    verAxis = eng::Input::GetAxis("Vertical");
    horAxisAsBool = eng::Input::GetButton("Horizontal");
    verAxisAsBool = eng::Input::GetButton("Vertical");
    drift = eng::Input::GetButton("Jump");
    use = eng::Input::GetButtonDown("Use") && eng::Time::frameCount() != attachedFrame_;
    if (use)
        if (Car* c = car.Get()) c->ExitVehicle();
}

void CarUserController::Destroy() {
    if (GameData::state().mobile) Notices<JoystickSetChanged>::Send({"Normal"});
    VehicleInputController::Destroy();
}

}  // namespace brakk

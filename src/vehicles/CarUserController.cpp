/*
 * Copies the player's axes and buttons each frame into the input fields that Car reads for driving
 * and effects. It also owns the engine sound's life: Initialize adds the CarSound and stores it in
 * the car's record, and Destroy finds it there to end it. During a pause the fields keep their
 * last values.
 */
#include "vehicles/CarUserController.h"

#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/Notices.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "vehicles/Car.h"
#include "vehicles/CarSound.h"
#include "vehicles/VehicleNotices.h"

namespace brakk {

BRAKK_COMPONENT(CarUserController, VehicleInputController);

void CarUserController::Initialize() {
    car = GetComponent<Car>();
    attachedFrame_ = eng::Time::frameCount();
    if (Car* c = car.Get()) {
        auto* sound = gameObject().AddComponent<CarSound>();
        c->carData.sound = sound;
        sound->Initialize(c->carData, *this);
    }
    if (GameData::state().mobile) Notices<JoystickSetChanged>::Send({"Car"});
}

void CarUserController::Update() {
    if (Data::state().pause) return;
    UserInput();
}

void CarUserController::UserInput() {
    horAxis = eng::Input::GetAxis("Horizontal");
    verAxis = eng::Input::GetAxis("Vertical");
    // Tells a held key from an axis still gliding back to zero; Car straightens the wheels as soon
    // as this is false.
    horAxisAsBool = eng::Input::GetButton("Horizontal");
    verAxisAsBool = eng::Input::GetButton("Vertical");
    drift = eng::Input::GetButton("Jump");
    use = eng::Input::GetButtonDown("Use") && eng::Time::frameCount() != attachedFrame_;
    if (use)
        if (Car* c = car.Get()) c->ExitVehicle();
}

void CarUserController::Destroy() {
    if (GameData::state().mobile) Notices<JoystickSetChanged>::Send({"Normal"});
    if (Car* c = car.Get())
        if (CarSound* sound = c->carData.sound.Get()) sound->Destroy();
    VehicleInputController::Destroy();
}

}  // namespace brakk

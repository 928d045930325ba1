#pragma once
// The sound of the car the player drives: the idle beat fading out with speed, the engine note
// rising through five gears, and the tyres' squeal while drifting.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "vehicles/CarData.h"
#include "vehicles/VehicleInputController.h"

namespace brakk {

class CarSound : public eng::Component {
public:
    static constexpr float kTopGear = 5;

    CarData* carData = nullptr;  // the car's own record, which outlives this component
    eng::Ref<VehicleInputController> controller;
    bool drift = false;
    eng::Ref<eng::AudioSource> driftSound;
    eng::Ref<eng::AudioSource> idleSound;
    eng::Ref<eng::AudioSource> drivingSound;
    float currentVolume = 1;
    float currentGear = 1;
    float gearSwitch = 0;
    float rpm = 0;

    void Initialize(CarData& data, VehicleInputController& input);
    void Update() override;
    void ShiftGear();
    // Stops the three sounds and goes.
    void Destroy();

private:
    float throttle_ = 0;    // the "Vertical" axis this frame
    float baseVolume_ = 1;  // what the sound set and the effects volume give
};

}  // namespace brakk

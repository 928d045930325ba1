#pragma once
// The handling of a car (and of a tank's hull), bound from Shared "CarSettings" by the vehicle's
// typeSetting, and the engine sound of a car from Shared "CarSoundSettings".
#include <string>

#include "core/data/SharedRecords.h"
#include "engine/scene/Object.h"

namespace brakk {

class CarSound;

struct CarData {
    float maxSpeed = 0;
    float maxSpeedInverse = 0;  // the reverse limit: always half the top speed backwards
    float accelerationGain = 0;
    float decelerationGain = 0;
    float turnGain = 0;
    float drag = 0;  // rolling drag without throttle
    float angularDrag = 0;
    float grip = 0;       // how fast sideways slip dies
    float driftGrip = 0;  // the same while the drift button is held
    float strength = 80;  // hover-ray spring, per unit of mass
    float damping = 0;
    float hoverOffset = 0.08f;  // ray length below the wheels' centres
    float mass = 0;
    float maxWheelTurn = 45;  // degrees at full lock
    float currentSpeed = 0;
    float currentSpeedPerc = 0;
    std::string soundSet;
    eng::Ref<CarSound> sound;

    template <class V>
    void Reflect(V& v) {
        v("maxSpeed", maxSpeed);
        v("maxSpeedInverse", maxSpeedInverse);
        v("accelerationGain", accelerationGain);
        v("decelerationGain", decelerationGain);
        v("turnGain", turnGain);
        v("drag", drag);
        v("angularDrag", angularDrag);
        v("grip", grip);
        v("driftGrip", driftGrip);
        v("strength", strength);
        v("damping", damping);
        v("hoverOffset", hoverOffset);
        v("mass", mass);
        v("maxWheelTurn", maxWheelTurn);
        v("currentSpeed", currentSpeed);
        v("currentSpeedPerc", currentSpeedPerc);
        v("soundSet", soundSet);
    }
};

struct CarSoundData {
    std::string sound;  // stem of "Vehicles/" + sound + "Stationair" and + "Driving"

    template <class V>
    void Reflect(V& v) {
        v("sound", sound);
    }
};

extern const SharedSection<CarData> CarSettings;
extern const SharedSection<CarSoundData> CarSoundSettings;

}  // namespace brakk

#pragma once
// What a vehicle's controller writes and its physics reads: throttle and steering axes, their
// buttons, drift, fire and "Use". The idle controller writes nothing, so its vehicle stands still.
#include <string>

#include "engine/scene/Component.h"

namespace brakk {

class VehicleInputController : public eng::Component {
public:
    std::string type = "Empty";  // the controller kind it was attached as
    float verAxis = 0;           // throttle, -1..1
    float horAxis = 0;           // steering, -1..1
    bool verAxisAsBool = false;
    bool horAxisAsBool = false;
    bool drift = false;
    bool primaryFire = false;
    bool secondaryFire = false;
    bool use = false;
    bool up = false;
    bool down = false;

    virtual void Initialize() {}
    void Update() override {}
    virtual void Reset() {}
    // Takes the controller off its vehicle.
    virtual void Destroy();
};

class EmptyVehicleController : public VehicleInputController {};

}  // namespace brakk

#pragma once
// What the helicopter and the gunship share: a body without gravity whose rotation only its
// controller turns, pushed in its own frame by forces that chase a target speed on each axis
// against drag, a model that tilts with speed, spinning rotors, the rotor's loop and the dust its
// downdraught raises near the ground.
#include <string>

#include "engine/math/Vec.h"
#include "vehicles/FlightBounds.h"
#include "vehicles/RotorcraftData.h"
#include "vehicles/Vehicle.h"

namespace brakk {

// The handling of a player-flown rotor-craft.
struct RotorFlight {
    float maxSpeed = 50;  // target speed on each axis
    eng::Vec3 accelerationMultiplier{1.4f, 1.4f, 1.4f};
    eng::Vec3 dragMultiplier{0.9f, 0.95f, 0.9f};
    float maxPitchAngle = 25;
    float maxRollAngle = 25;

    // The force in the body's frame for its local velocity, its mass and what the controller holds.
    eng::Vec3 Force(const eng::Vec3& localVelocity, float mass, const VehicleInputController& input) const;
    // The model's pitch and roll in degrees (x and z) at that local velocity.
    eng::Vec3 Tilt(const eng::Vec3& localVelocity) const;
};

// Where a rotor-craft's parts are and how its rotor sounds.
struct RotorLayout {
    const char* mainRotor;
    const char* tailRotor;
    const char* loopSound;
};

class Rotorcraft : public Vehicle {
public:
    static constexpr float kFlyingRotorSpeed = 1200;

    RotorFlight flight;

    virtual RotorcraftData& rotorData() = 0;
    virtual const RotorLayout& rotorLayout() const = 0;

    void InitializeSpecific() override;
    void FixedUpdateSpecific() override;
    void UpdateSpecific() override;
    // The model comes out of any tilt the computer gave it.
    void EnterVehicleSpecific() override;
    // Engine loop on or off, at full rotor rate or stopped.
    void SetRotor(bool running);
    // The dust the rotor's downdraught raises from the ground below; none when it has no effect.
    eng::GameObject* rotorWash() const { return rotorWash_.Get(); }

protected:
    // The kind's record from Shared "HelicopterSettings".
    virtual void BindRecord() = 0;
    // Its guns and their flashes, after the body and rotors are found.
    virtual void InitializeWeapons() = 0;

private:
    void StirDust();
    FlightBounds bounds_;
    eng::Ref<eng::GameObject> rotorWash_;
};

}  // namespace brakk

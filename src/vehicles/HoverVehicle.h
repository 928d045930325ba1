#pragma once
// What the car and the tank share: a body held above the ground by one spring-damper ray per
// wheel (found by name on the model), wheels drawn where their springs reach, and the return to
// the wheels of a body left lying tilted.
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Layers.h"
#include "vehicles/Vehicle.h"

namespace brakk {

class HoverVehicle : public Vehicle {
public:
    // Seconds a slow body may lie tilted before it is set back on its wheels.
    static constexpr float kUpsideDownTime = 2;
    // How high a righted body is lifted before it drops back onto its wheels.
    static constexpr float kRightingLift = 1;

    bool hovering = false;  // a ray hit in the last physics step
    std::vector<eng::Ref<eng::GameObject>> wheelList;  // LF, RF, then LB1, RB1, LB2, RB2, ...
    std::vector<float> wheelRadiusList;
    std::vector<eng::Vec3> wheelLocalList;  // (local x, radius, local z) in the root's frame
    std::vector<float> wheelOffsetList;     // last hit distance per ray, 0 without a hit
    std::vector<bool> wheelOnGroundArray;
    eng::Vec3 bodyDownVector;
    eng::Vec3 bodyUpVector;
    eng::Vec3 centerCom;
    eng::Vec3 com;
    float upsideDownTimer = 0;
    eng::Ray ray;
    eng::RaycastHit rayCastHit;
    eng::LayerMask layerMask = 0x6001;
    eng::Ref<eng::Rigidbody> rigidBody;

protected:
    // The wheels among the model's children and their rest points; false, with the part named in
    // the log, when the front pair, a right rear wheel or a wheel's renderer is missing.
    bool FindWheels(eng::GameObject& model);
    // The body's centre of mass low between the wheels, and the model's sliding friction.
    void SetUpBody(eng::Rigidbody& body, eng::GameObject& model);
    // One step of every spring: grounded becomes the share of wheels whose ray hit.
    void Hover(float mass, float strength, float damping, float hoverOffset, float& grounded);
    // Holds the turn against the steering torque and settles every spin the slower it goes;
    // omega is the body's spin at the start of the step.
    void DampTurning(eng::Vec3 omega, float turnGain, float mass, float grounded, float forwardSpeed);
    // Counts the time a slow body lies tilted without ground under its wheels.
    void CheckTilted(float forwardSpeed);
    // Zero velocities: the vehicle's own "Reset" operation.
    virtual void ResetBody();
    // Upright on its heading, a little above where it lay.
    void SetBackOnWheels();
    std::vector<eng::Quat> wheelRest_;  // each wheel's own turn in the template, kept under spin and steer
};

}  // namespace brakk

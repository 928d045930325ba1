#pragma once
// Every wheeled vehicle: a hover-car whose body rides on one spring-damper ray per wheel, pushed
// by thrust, turned by torque and held on its line by sideways grip, all scaled by the share of
// wheels on the ground. The wheels are only drawn: they roll, steer and follow their springs. A
// car nobody drives freezes once still; the driven one leaves skid marks and drift smoke.
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Layers.h"
#include "vehicles/CarData.h"
#include "vehicles/Vehicle.h"

namespace brakk {

class Skidmarks;

class Car : public Vehicle {
public:
    // Seconds a slow car may lie tilted before it is set back on its wheels.
    static constexpr float kUpsideDownTime = 2;
    // How high a righted car is lifted before it drops back onto its wheels.
    static constexpr float kRightingLift = 1;

    CarData carData;
    bool frozen = false;
    bool hovering = false;
    std::vector<eng::Ref<eng::GameObject>> wheelList;  // LF, RF, then LB1, RB1, LB2, RB2, ...
    std::vector<float> wheelRadiusList;
    std::vector<eng::Vec3> wheelLocalList;  // (local x, radius, local z) in the root's frame
    std::vector<float> wheelOffsetList;     // last hit distance per ray, 0 without a hit
    std::vector<bool> wheelOnGroundArray;
    std::vector<eng::Ref<eng::GameObject>> pSkidMarkObject;
    std::vector<eng::Ref<Skidmarks>> pSkidMarkScript;
    std::vector<int> pSkidMarkLastIndex;
    bool skidMarksActive = false;
    std::vector<eng::Ref<eng::GameObject>> pDriftSmokeObject;
    bool driftSmokeActive = false;
    eng::Vec3 bodyDownVector;
    eng::Vec3 bodyUpVector;
    eng::Vec3 centerCom;
    eng::Vec3 com;
    bool vehicleSlip = false;
    float vehicleAdjGrip = 3;
    float vehicleWheelTurn = 0;  // -1..1
    float vehicleWheelSpin = 0;  // degrees, within -360..360
    float upsideDownTimer = 0;
    eng::Ray ray;
    eng::RaycastHit rayCastHit;
    eng::LayerMask layerMask = 0x6001;  // the ground, buildings and destructibles
    float deltaTime = 0;
    eng::Ref<eng::Rigidbody> rigidBody;

    // A hit wakes a parked car, so blasts and rams push it.
    bool Damage(const ProjectileData& projectileData, const HitData& hit) override;
    void InitializeSpecific() override;
    void FixedUpdateSpecific() override;
    void UpdateSpecific() override;
    void EnterVehicleSpecific() override;
    void ExitVehicleSpecific() override;

    // Stops it dead.
    void ResetCar();
    // Upright on its heading, a little above where it lay.
    void SetBackOnWheels();
    void CreateSkidMarks();
    void DestroySkidMarks();
    void UpdateSkidMarks();
    void CreateDriftSmoke();
    void DestroyDriftSmoke();
    void UpdateDriftSmoke();

private:
    void Freeze(bool on);
    void Hover(float& grounded);
    void Drive(float forwardSpeed, float grounded);
    void PlaceWheels();
    std::vector<eng::Quat> wheelRest_;
    float awake_ = 0;  // seconds since a hit woke it, while it may not freeze yet  // each wheel's own turn in the template, kept under spin and steer
};

}  // namespace brakk

#pragma once
// Every wheeled vehicle: a hover-car whose body rides on one spring-damper ray per wheel, pushed
// by thrust, turned by torque and held on its line by sideways grip, all scaled by the share of
// wheels on the ground. The wheels are only drawn: they roll, steer and follow their springs. A
// car nobody drives freezes once still; the driven one leaves skid marks and drift smoke.
#include <vector>

#include "vehicles/CarData.h"
#include "vehicles/HoverVehicle.h"

namespace brakk {

class Skidmarks;

class Car : public HoverVehicle {
public:
    CarData carData;
    bool frozen = false;
    std::vector<eng::Ref<eng::GameObject>> pSkidMarkObject;
    std::vector<eng::Ref<Skidmarks>> pSkidMarkScript;
    std::vector<int> pSkidMarkLastIndex;
    bool skidMarksActive = false;
    std::vector<eng::Ref<eng::GameObject>> pDriftSmokeObject;
    bool driftSmokeActive = false;
    bool vehicleSlip = false;
    float vehicleAdjGrip = 3;
    float vehicleWheelTurn = 0;  // -1..1
    float vehicleWheelSpin = 0;  // degrees, within -360..360
    float deltaTime = 0;

    // A hit wakes a parked car, so blasts and rams push it.
    bool Damage(const ProjectileData& projectileData, const HitData& hit) override;
    void InitializeSpecific() override;
    void FixedUpdateSpecific() override;
    void UpdateSpecific() override;
    void EnterVehicleSpecific() override;
    void ExitVehicleSpecific() override;

    // Stops it dead.
    void ResetCar();
    void CreateSkidMarks();
    void DestroySkidMarks();
    void UpdateSkidMarks();
    void CreateDriftSmoke();
    void DestroyDriftSmoke();
    void UpdateDriftSmoke();

private:
    void Freeze(bool on);
    void Drive(float forwardSpeed, float grounded);
    void ResetBody() override { ResetCar(); }
    float awake_ = 0;  // seconds since a hit woke it, while it may not freeze yet
};

}  // namespace brakk

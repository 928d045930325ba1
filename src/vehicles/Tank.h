#pragma once
// The tracked vehicle: a hull on the car's hover rays that turns on the spot and never freezes,
// tracks whose textures scroll with its motion, and a turret and barrel that fire shells.
#include "engine/math/Vec.h"
#include "engine/render/Material.h"
#include "vehicles/CarData.h"
#include "vehicles/HoverVehicle.h"
#include "vehicles/TankData.h"

namespace brakk {

// Where a tank's parts are and how its tracks and engine look and sound.
struct TankLayout {
    const char* turret;
    const char* barrel;
    const char* muzzle;
    const char* drivingSound;
    const char* leftTrack;  // after the model's name
    const char* rightTrack;
    const char* trackMaterial;
    float trackScroll;   // per unit of forward speed
    float trackCounter;  // per unit of yaw rate while turning
};

class Tank : public HoverVehicle {
public:
    TankData tankData;
    CarData tankCarData;   // the hull; its mass scales the forces
    bool frozen = false;   // tanks never freeze
    eng::Ref<eng::GameObject> tank;
    eng::Ref<eng::GameObject> tankTrackLeft;
    eng::Ref<eng::GameObject> tankTrackRight;
    eng::Material* trackLeft = nullptr;   // each track's own copy, owned by its renderer
    eng::Material* trackRight = nullptr;
    float trackSpeedMultiplier = 0.03f;
    float trackSpeedMultiplier2 = 0.3f;
    eng::Vec2 SetVec2;

    virtual const TankLayout& layout() const;
    void InitializeSpecific() override;
    void FixedUpdateSpecific() override;
    void UpdateSpecific() override;
    // Stops it dead.
    void ResetTank();
    // The shell from the muzzle along the barrel, its flash and its sound.
    void FireShell(eng::GameObject* sender);

private:
    void ResetBody() override { ResetTank(); }
};

}  // namespace brakk

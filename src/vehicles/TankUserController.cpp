/*
 * Lets the player work a tank from the input axes, the look axis and the camera. Update runs
 * UserInput first, which turns the turret, fires and handles getting out, and then Aim, which
 * points the barrel at what lies under the camera's line of sight. Both share the tank found in
 * Initialize, and a shot fired in a frame therefore leaves along the barrel as the previous Aim
 * set it, on the turret as just turned.
 */
#include "vehicles/TankUserController.h"

#include <cmath>

#include "camera/CameraData.h"
#include "camera/CameraManager.h"
#include "characters/ProjectileManager.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "vehicles/Tank.h"
#include "vehicles/TurretAiming.h"

namespace brakk {

BRAKK_COMPONENT(TankUserController, VehicleInputController);

namespace {

constexpr float kAimReach = 1000;
constexpr int kAimHiddenLayer = 2;  // the barrel stays out of its own aim ray

}  // namespace

void TankUserController::Initialize() {
    tank = GetComponent<Tank>();
    continuesX = !GameData::state().mobile;
    attachedFrame_ = eng::Time::frameCount();
}

void TankUserController::Update() {
    if (Data::state().pause || !tank) return;
    UserInput();
    Aim();
}

void TankUserController::UserInput() {
    Tank* t = tank.Get();
    TankData& data = t->tankData;
    horAxis = eng::Input::GetAxis("Horizontal");
    verAxis = eng::Input::GetAxis("Vertical");
    horAxisAsBool = eng::Input::GetButton("Horizontal");
    verAxisAsBool = eng::Input::GetButton("Vertical");
    primaryFire = eng::Input::GetButton("Fire1") || eng::Input::GetAxis("Fire1 Joystick Trigger") > 0;
    use = eng::Input::GetButtonDown("Use") && eng::Time::frameCount() != attachedFrame_;
    if (eng::AudioSource* s = data.drivingSound.Get()) s->SetEnabled(horAxis != 0 || verAxis != 0);
    float x = aiming::LookAxisX();
    if (eng::GameObject* turret = data.turret.Get()) {
        // The swing is a temporary built from the fields, so the heading it stores on release has
        // to be copied back to last until the next frame.
        aiming::Swing swing{continuesX, storedY, maxAngle, lerpFactor};
        aiming::SwingByLookAxis(turret->transform(), x, swing, false);
        storedY = swing.storedY;
    }
    if (eng::AudioSource* s = data.aimingSound.Get()) s->SetEnabled(x != 0);
    if (primaryFire) {
        // The wait runs down just while the trigger is held, and letting go sets it to 0. A fresh
        // press therefore fires in its first frame, and with rof at 2 a held trigger fires again
        // about 2 seconds later.
        data.currentRof -= eng::Time::deltaTime();
        if (data.currentRof < 0) {
            data.currentRof = data.rof;
            Fire();
        }
    } else {
        data.currentRof = 0;
    }
    // Getting out clears inUse, which makes the Aim call that follows in the same Update return
    // early.
    if (use) t->ExitVehicle();
}

void TankUserController::Aim() {
    Tank* t = tank.Get();
    eng::GameObject* camera = CameraManager::state().activeCamera.Get();
    eng::GameObject* barrel = t ? t->tankData.barrel.Get() : nullptr;
    if (!camera || !barrel || !t->vehicleInUseData.inUse) return;
    eng::Vec3 from = camera->transform().position();
    eng::Vec3 forward = camera->transform().forward();
    barrel->SetLayer(kAimHiddenLayer);
    eng::RaycastHit hit;
    bool struck = eng::Physics::Raycast(from, forward, hit, kAimReach, ProjectileManager::projectileLayerMask());
    barrel->SetLayer(eng::layer::Vehicles);
    eng::Vec3 aim = from + forward * kAimReach;
    if (struck) {
        eng::Vec3 extents;
        if (eng::Collider* c = t->tankData.collider.Get()) extents = c->bounds().extents;
        eng::Vec3 at = t->transform().position();
        // A hit inside the hull's footprint counts as the tank itself, whatever its height, and
        // the far point stays the aim. With the hull at x 10 and a half-width of 2, that covers x
        // between 8 and 12, provided z lies within its own half-width too.
        bool itself = std::abs(hit.point.x - at.x) < extents.x && std::abs(hit.point.z - at.z) < extents.z;
        if (!itself) aim = hit.point;
    }
    aiming::PointBarrel(barrel->transform(), aim);
}

void TankUserController::Fire() {
    Tank* t = tank.Get();
    if (!t) return;
    t->FireShell(&t->gameObject());
    if (CameraData* camera = CameraManager::activeCameraData()) camera->shakeIntensity = 5;
}

}  // namespace brakk

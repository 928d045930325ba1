/*
 * Runs a car on two clocks that meet in carData, the controller's input and the frozen flag. The
 * physics step lets the base class hover the body, hands the grounded share to Drive for thrust,
 * turning and grip, then checks for tilt. The frame update measures speed from the same body and
 * uses it to turn the drawn wheels and feed the skid marks and smoke. Both return at once while
 * the car is frozen. Entering builds the effects and unfreezes the car; leaving removes the
 * effects and lets the physics step freeze the car when it has come to rest.
 */
#include "vehicles/Car.h"

#include <algorithm>
#include <cmath>

#include "core/data/Data.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "vehicles/Skidmarks.h"
#include "world/Loader.h"

namespace brakk {

BRAKK_COMPONENT(Car, Vehicle);

namespace {

// Compared with the linear speed and the angular speed alike; both must be below it.
constexpr float kFreezeSpeed = 0.1f;
constexpr float kWokenTime = 0.5f;  // a push a hit brings has this long to get the car moving
constexpr float kInput = 0.01f;       // smaller axis values count as none
constexpr float kSteerInput = 0.1f;   // the wheels turn in for larger ones
constexpr float kThrustGapCap = 30;   // thrust stops growing beyond this short of the top speed
constexpr float kFullTurnShare = 0.225f;
constexpr float kMinTurnGain = 0.05f;
// Marks darken with speed up to their full strength at about 60 km/h.
constexpr float kSkidIntensityScale = 0.04f, kSkidIntensityMax = 0.7f;

eng::Vec3 Forward() { return {0, 0, 1}; }
eng::Vec3 Up() { return {0, 1, 0}; }
eng::Vec3 Right() { return {1, 0, 0}; }

}  // namespace

// Works on a copy of the shared record, so the changes made to hoverOffset and maxSpeedInverse
// below start from fresh values at each call.
void Car::InitializeSpecific() {
    carData = CarSettings.Get(vehicleData.typeSetting);
    carData.mass = static_cast<float>(vehicleData.mass);
    eng::GameObject* model = vehicle.Get();

    eng::Rigidbody* body = GetComponent<eng::Rigidbody>();
    if (!body) body = gameObject().AddComponent<eng::Rigidbody>();
    rigidBody = body;
    body->mass = std::max(carData.mass, 1.0f);
    // The car starts parked: it stays kinematic until someone enters or a hit wakes it through
    // Freeze(false).
    body->isKinematic = true;
    frozen = true;
    for (auto* collider : model->GetComponentsInChildren<eng::MeshCollider>(true)) collider->convex = true;

    // Without wheels the car stays a kinematic, frozen body. The return also protects the front()
    // call below, which needs at least one radius.
    if (!FindWheels(*model)) return;

    body->useGravity = true;
    body->angularDrag = carData.angularDrag;
    body->drag = 0;
    body->interpolation = eng::RigidbodyInterpolation::Interpolate;
    SetUpBody(*body, *model);
    // The setting counts from the bottom of the wheel, the ray from its centre. The default 0.08
    // with a radius of 0.35 gives a ray of 0.43.
    carData.hoverOffset += wheelRadiusList.front();
    // Replaces whatever the record held: a top speed of 40 gives -20, and the sign matters in
    // Drive's reverse thrust.
    carData.maxSpeedInverse = -0.5f * carData.maxSpeed;
    vehicleAdjGrip = carData.grip;
}

// The base class settles the damage first, and only a car that survived it, is still usable and is
// frozen gets woken. The grace time is needed because the car is still at rest when it wakes, so
// the next physics step would otherwise freeze it again before the push arrives.
bool Car::Damage(const ProjectileData& projectileData, const HitData& hit) {
    bool killed = Vehicle::Damage(projectileData, hit);
    if (!killed && !vehicleData.destroyed && frozen && usable()) {
        Freeze(false);
        awake_ = kWokenTime;
    }
    return killed;
}

// Keeps the flag and the body's kinematic state in step, so change them only through here once the
// car is set up.
void Car::Freeze(bool on) {
    frozen = on;
    if (eng::Rigidbody* body = rigidBody.Get()) {
        body->isKinematic = on;
        if (!on) {
            // Now, so that a push in the same frame moves it.
            eng::Physics::SyncTransforms();
            body->WakeUp();
        }
    }
}

void Car::UpdateSpecific() {
    if (Data::state().pause || frozen) return;
    deltaTime = eng::Time::deltaTime();
    if (skidMarksActive) UpdateSkidMarks();
    if (driftSmokeActive) UpdateDriftSmoke();
    eng::Rigidbody* body = rigidBody.Get();
    carData.currentSpeed = eng::Vec3::Dot(body->velocity(), transform().forward());
    // A record without a top speed gives a share of 0 instead of a division by zero.
    carData.currentSpeedPerc = carData.maxSpeed > 0 ? carData.currentSpeed / carData.maxSpeed : 0;
    const VehicleInputController* input = controller.Get();
    float steer = input ? input->horAxis : 0;
    // Moves by 2 per second, so the wheels go from straight to full lock in half a second and from
    // lock to lock in one.
    if (steer > kSteerInput) vehicleWheelTurn = std::min(vehicleWheelTurn + 2 * deltaTime, 1.0f);
    if (steer < -kSteerInput) vehicleWheelTurn = std::max(vehicleWheelTurn - 2 * deltaTime, -1.0f);
    // Straightens by a tenth of what is left per frame, not per second, so the return is quicker
    // at higher frame rates.
    if (!input || !input->horAxisAsBool) vehicleWheelTurn *= 0.9f;
    // Speed times 60 is taken as degrees per second: at speed 10 and a frame of 0.02 s the wheels
    // roll 12 degrees.
    vehicleWheelSpin += carData.currentSpeed * 60 * deltaTime;
    if (vehicleWheelSpin > 360) vehicleWheelSpin -= 360;
    if (vehicleWheelSpin < -360) vehicleWheelSpin += 360;
    for (size_t i = 0; i < wheelList.size(); ++i) {
        eng::GameObject* w = wheelList[i].Get();
        if (!w) continue;
        // The first two entries of wheelList are the ones that steer, so the order of that list
        // matters.
        float turn = i < 2 ? vehicleWheelTurn * carData.maxWheelTurn : 0;
        // The rest rotation stands on the right so that it applies first, and rolling and steering
        // are added to the wheel's modelled pose.
        w->transform().SetLocalRotation(eng::Quat::Euler(vehicleWheelSpin, turn, 0) * wheelRest_[i]);
    }
}

void Car::FixedUpdateSpecific() {
    if (frozen) return;
    eng::Rigidbody* body = rigidBody.Get();
    if (!body) return;
    float v = eng::Vec3::Dot(body->velocity(), transform().forward());
    // Nearly still in every direction: a car rolling backwards or pushed sideways rolls on.
    awake_ = std::max(awake_ - eng::Time::fixedDeltaTime(), 0.0f);
    // Someone in the car or time left in awake_ holds this off. The rest of this step still runs
    // after freezing; the next one returns at the top.
    if (body->velocity().Length() < kFreezeSpeed && body->angularVelocity().Length() < kFreezeSpeed &&
        !vehicleInUseData.inUse && awake_ <= 0)
        Freeze(true);
    // Hover fills this in, so it has to run before Drive, which scales its thrust, turning and
    // grip by it.
    float grounded = 0;
    Hover(carData.mass, carData.strength, carData.damping, carData.hoverOffset, grounded);
    if (hovering) Drive(v, grounded);
    CheckTilted(v);
}

// Forces are multiplied by the mass, so the gains act as accelerations and a heavy car handles
// like a light one with the same record.
void Car::Drive(float v, float g) {
    eng::Rigidbody* body = rigidBody.Get();
    const VehicleInputController* input = controller.Get();
    float throttle = input ? input->verAxis : 0;
    float steer = input ? input->horAxis : 0;
    bool drift = input && input->drift;
    float m = carData.mass;
    eng::Vec3 omega = body->angularVelocity();

    bool steering = true;
    // On PC, throttle against the direction of travel counts as braking, and the steering torque
    // is left out meanwhile. The damping below still runs.
    if (Data::state().platform == "PC" && ((v < 0 && throttle > kInput) || (v > 0 && throttle < -kInput))) steering = false;
    // The force shrinks with the gap to the top speed. At a top speed of 50, a car doing 10 gets
    // the capped 30, one doing 45 gets 5, and one above 50 is pushed back.
    if (throttle > kInput)
        body->AddRelativeForce(Forward() * (carData.accelerationGain * std::min(carData.maxSpeed - v, kThrustGapCap) * g * throttle * m));
    // Both the bracket and the throttle are negative here, so their product is positive and pushes
    // backwards. With a limit of -20, full reverse from standstill gives 20, from 10 forwards 30,
    // and at -20 nothing.
    if (throttle < -kInput)
        body->AddRelativeForce(-Forward() * (carData.decelerationGain * (carData.maxSpeedInverse - v) * g * throttle * m));

    // Turning grows with speed up to this point: at a top speed of 40 it is 9, so a car doing 4.5
    // has half its turnGain. Gains under kMinTurnGain become 0, which keeps a standing car from
    // turning on the spot.
    float s = kFullTurnShare * carData.maxSpeed;
    float turn = std::abs(v) > s ? carData.turnGain : carData.turnGain * std::abs(v) / s;
    if (turn < kMinTurnGain) turn = 0;
    // The sign flips in reverse, so the tail swings the way the wheels point.
    if (steering && std::abs(steer) > kInput)
        body->AddRelativeTorque(Up() * (g * turn * steer * m * (v < 0 ? -1.0f : 1.0f)));
    DampTurning(omega, turn, m, g, v);

    // Holding the button resets the grip to driftGrip at each step. Once it is released, the grip
    // climbs by 0.1 per physics step: from 1 back to 3 takes about twenty steps, and passing the
    // full grip clamps it and ends the slip.
    if (drift) {
        vehicleSlip = true;
        vehicleAdjGrip = carData.driftGrip;
    }
    if (vehicleSlip) {
        if (vehicleAdjGrip < carData.grip) vehicleAdjGrip += 0.1f;
        if (vehicleAdjGrip > carData.grip) {
            vehicleAdjGrip = carData.grip;
            vehicleSlip = false;
        }
    }
    // The force opposes the sideways part of the velocity only. Less grip lets that part live
    // longer, which is what makes the car slide.
    float lateral = eng::Vec3::Dot(transform().right(), body->velocity());
    body->AddRelativeForce(Right() * (-g * lateral * m * vehicleAdjGrip));
    // Applies while coasting and while reversing, but not under forward throttle.
    if (throttle <= kInput) body->AddRelativeForce(-Forward() * (v * carData.drag * m));
}

// Clears the motion only; the car is not frozen by this and can be pushed again at once.
void Car::ResetCar() {
    if (eng::Rigidbody* body = rigidBody.Get()) {
        body->SetVelocity(eng::Vec3::Zero());
        body->SetAngularVelocity(eng::Vec3::Zero());
    }
}

// The effects read wheelList, so InitializeSpecific must have run before.
void Car::EnterVehicleSpecific() {
    CreateSkidMarks();
    CreateDriftSmoke();
    Freeze(false);
}

// Does not freeze the car, which may still be rolling.
void Car::ExitVehicleSpecific() {
    DestroySkidMarks();
    DestroyDriftSmoke();
}

// Builds one mark object per wheel. The object, script and index lists run parallel to wheelList,
// and UpdateSkidMarks relies on equal positions in them.
void Car::CreateSkidMarks() {
    eng::MaterialPtr material = Loader::LoadMaterial("Effects/Skidmarks_Material");
    pSkidMarkObject.clear();
    pSkidMarkScript.clear();
    for (size_t i = 0; i < wheelList.size(); ++i) {
        eng::GameObject* mark = eng::GameObject::Create("Skidmark");
        mark->AddComponent<eng::MeshFilter>();
        auto* renderer = mark->AddComponent<eng::MeshRenderer>();
        if (material) renderer->SetSharedMaterial(material);
        pSkidMarkObject.emplace_back(mark);
        pSkidMarkScript.emplace_back(mark->AddComponent<Skidmarks>());
    }
    pSkidMarkLastIndex.assign(wheelList.size(), -1);
    skidMarksActive = true;
}

void Car::DestroySkidMarks() {
    for (auto& mark : pSkidMarkObject)
        if (eng::GameObject* g = mark.Get()) g->world().Destroy(g);
    pSkidMarkObject.clear();
    pSkidMarkScript.clear();
    skidMarksActive = false;
}

void Car::UpdateSkidMarks() {
    // Speed 10 gives 0.4, and from 17.5 upwards the cap of 0.7 holds.
    float intensity = std::min(std::abs(carData.currentSpeed) * kSkidIntensityScale, kSkidIntensityMax);
    const VehicleInputController* input = controller.Get();
    bool drifting = input && input->drift && hovering;
    for (size_t i = 0; i < pSkidMarkScript.size(); ++i) {
        Skidmarks* marks = pSkidMarkScript[i].Get();
        eng::GameObject* w = wheelList[i].Get();
        if (!drifting || !marks || !w) {
            // Forgetting the last index breaks the strip, so the next drift starts a new one
            // instead of joining up with the old.
            pSkidMarkLastIndex[i] = -1;
            continue;
        }
        // Lowers the wheel's centre by its radius to the point where it touches the ground.
        eng::Vec3 at = w->transform().position() - eng::Vec3{0, wheelRadiusList[i], 0};
        pSkidMarkLastIndex[i] = marks->AddSkidMark(at, eng::Vec3::Up(), intensity, pSkidMarkLastIndex[i]);
    }
}

void Car::CreateDriftSmoke() {
    pDriftSmokeObject.clear();
    for (size_t i = 0; i < wheelList.size(); ++i) {
        eng::GameObject* smoke = Loader::LoadGameObject("Effects/CarDriftSmoke_Prefab");
        // A failed load ends the loop; if it was the first, the list stays empty and
        // driftSmokeActive stays false.
        if (!smoke) break;
        eng::GameObject* w = wheelList[i].Get();
        // Parented to the car, not to the wheel, whose rolling would whirl the smoke around.
        smoke->transform().SetParent(&transform());
        if (w) smoke->transform().SetPosition(w->transform().position() - eng::Vec3{0, wheelRadiusList[i], 0});
        smoke->SetActive(false);
        pDriftSmokeObject.emplace_back(smoke);
    }
    driftSmokeActive = !pDriftSmokeObject.empty();
}

void Car::DestroyDriftSmoke() {
    for (auto& smoke : pDriftSmokeObject)
        if (eng::GameObject* g = smoke.Get()) g->world().Destroy(g);
    pDriftSmokeObject.clear();
    driftSmokeActive = false;
}

void Car::UpdateDriftSmoke() {
    const VehicleInputController* input = controller.Get();
    bool on = hovering && input && input->drift;
    // Switches an object only when its state differs, so a running effect is left alone.
    for (auto& smoke : pDriftSmokeObject)
        if (eng::GameObject* g = smoke.Get(); g && g->activeSelf() != on) g->SetActive(on);
}

}  // namespace brakk

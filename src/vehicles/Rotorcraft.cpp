/*
 * Turns a controller's axes and buttons into flight and keeps the craft's looks, sound and dust in
 * step with it. Set-up binds the record before anything reads rotorData() and stores the found
 * parts there. Physics steps push the root in its own frame, while frame updates tilt the model
 * beneath it, spin the rotors and place the dust, so heading lives on the root and tilt on the
 * model.
 */
#include "vehicles/Rotorcraft.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "core/data/Data.h"
#include "core/data/Scripts.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "world/GameObjectExtensions.h"
#include "world/Loader.h"

namespace brakk {

namespace {

constexpr float kIdlePitch = 0.6f;  // the rotor loop's pitch at a hover
constexpr float kWashReach = 18;    // how high above the ground the downdraught still raises dust
constexpr eng::LayerMask kGround = 0x2001;

}  // namespace

// With the default numbers a standing craft at full stick gets 1.4 * 50 = 70 times its mass.
// Thrust shrinks with speed and meets the drag at 70 / 2.3, about 30, so maxSpeed is chased but
// not reached. Up and down held together cancel to pure braking.
eng::Vec3 RotorFlight::Force(const eng::Vec3& v, float m, const VehicleInputController& input) const {
    const eng::Vec3& a = accelerationMultiplier;
    const eng::Vec3& d = dragMultiplier;
    const float s = maxSpeed;
    eng::Vec3 f;
    // Each axis chases +s or -s by the stick's share; the sign of the stick and of the gap agree,
    // so both directions push the same way as the stick.
    if (input.horAxis > 0) f.x += a.x * (s - v.x) * input.horAxis * m;
    if (input.horAxis < 0) f.x -= a.x * (-s - v.x) * input.horAxis * m;
    if (input.up) f.y += (s - v.y) * m * a.y;
    if (input.down) f.y += (-s - v.y) * m * a.y;
    if (input.verAxis > 0) f.z += a.z * (s - v.z) * input.verAxis * m;
    if (input.verAxis < 0) f.z -= a.z * (-s - v.z) * input.verAxis * m;
    f.x -= v.x * d.x * m;
    f.y -= v.y * d.y * m;
    f.z -= v.z * d.z * m;
    return f;
}

// Half of maxSpeed forward gives 12.5 degrees at the default 25; the clamp stops the tilt growing
// beyond maxSpeed.
eng::Vec3 RotorFlight::Tilt(const eng::Vec3& v) const {
    float pitch = std::clamp(v.z / maxSpeed, -1.0f, 1.0f) * maxPitchAngle;
    float roll = std::clamp(-v.x / maxSpeed, -1.0f, 1.0f) * maxRollAngle;
    return {pitch, 0, roll};
}

// currentRof starts full, so the first shot waits one interval. Dust and rotor loop are created
// switched off; StirDust() and SetRotor() turn them on.
void Rotorcraft::InitializeSpecific() {
    BindRecord();
    RotorcraftData& data = rotorData();
    data.currentRof = data.rof;
    const RotorLayout& l = rotorLayout();
    eng::GameObject* model = vehicle.Get();
    data.body = model;
    data.mainRotor = Part(l.mainRotor);
    data.tailRotor = Part(l.tailRotor);

    eng::Rigidbody* body = GetComponent<eng::Rigidbody>();
    if (!body) body = gameObject().AddComponent<eng::Rigidbody>();
    body->mass = std::max(static_cast<float>(vehicleData.mass), 1.0f);
    body->interpolation = eng::RigidbodyInterpolation::Interpolate;
    data.rigidBody = body;
    data.collider = model->GetComponent<eng::Collider>();
    for (auto* collider : model->GetComponentsInChildren<eng::MeshCollider>(true)) collider->convex = true;
    InitializeWeapons();
    if (eng::GameObject* wash = Loader::LoadGameObject("Effects/RotorWash_Prefab")) {
        wash->transform().SetParent(&transform(), false);
        GameObjectExtensions::SetEmissionInChildren(*wash, false);
        rotorWash_ = wash;
    }
    if (AudioManager* audio = Scripts::state().audioManager)
        if ((data.rotorSound = audio->PlaySFX3D(l.loopSound, model, "Aiming"))) data.rotorSound->SetEnabled(false);
}

void Rotorcraft::FixedUpdateSpecific() {
    eng::Rigidbody* body = rotorData().rigidBody.Get();
    const VehicleInputController* input = controller.Get();
    if (!body || !input || body->isKinematic) return;
    eng::Vec3 local = transform().InverseTransformDirection(body->velocity());
    body->AddRelativeForce(flight.Force(local, body->mass, *input));
}

void Rotorcraft::UpdateSpecific() {
    RotorcraftData& data = rotorData();
    const VehicleInputController* input = controller.Get();
    const std::string kind = input ? input->type : "Empty";
    eng::Vec3 local = transform().InverseTransformDirection(speed);
    // The computer's rotor-craft moves by placing itself and points its model at the target.
    if (eng::GameObject* model = data.body.Get(); model && kind != "AI") {
        eng::Vec3 tilt = flight.Tilt(local);
        model->transform().SetLocalEulerAngles({tilt.x, model->transform().localEulerAngles().y, tilt.z});
    }
    // At the default maxSpeed the pitch climbs from 0.6 at rest to 1 at speed 20 and stays there.
    if (eng::AudioSource* sound = data.rotorSound.Get(); sound && kind != "Empty")
        sound->pitch = std::min(1.0f, speed.Length() / flight.maxSpeed + kIdlePitch);
    float turn = data.rotorSpeed * eng::Time::deltaTime();
    if (eng::GameObject* rotor = data.mainRotor.Get()) rotor->transform().Rotate(eng::Vec3::Up(), turn, eng::Space::Self);
    if (eng::GameObject* rotor = data.tailRotor.Get()) rotor->transform().Rotate(eng::Vec3::Right(), 2 * turn, eng::Space::Self);
    StirDust();
    bounds_.Keep(*this, data.rigidBody.Get());
}

// Below a rotor rate of 600 no ray is cast, so a parked craft raises nothing. The effect moves
// only on a hit, because ground holds no point otherwise.
void Rotorcraft::StirDust() {
    eng::GameObject* wash = rotorWash_.Get();
    if (!wash) return;
    eng::RaycastHit ground;
    bool near = rotorData().rotorSpeed >= kFlyingRotorSpeed / 2 &&
                eng::Physics::Raycast(transform().position(), eng::Vec3::Down(), ground, kWashReach, kGround);
    GameObjectExtensions::SetEmissionInChildren(*wash, near);
    if (near) wash->transform().SetPositionAndRotation(ground.point, eng::Quat::Euler(-90, 0, 0));
}

// UpdateSpecific() overwrites pitch and roll but keeps the model's yaw, so without this the yaw
// left by AimAI() would stay, and the nose would point away from the heading.
void Rotorcraft::EnterVehicleSpecific() {
    if (eng::GameObject* model = rotorData().body.Get()) model->transform().SetLocalRotation(eng::Quat::Identity());
}

// Jumps straight to full rate or zero; the gradual spin-up is in the computer's LiftOff(), which
// raises rotorSpeed itself.
void Rotorcraft::SetRotor(bool running) {
    RotorcraftData& data = rotorData();
    data.rotorSpeed = running ? kFlyingRotorSpeed : 0;
    if (eng::AudioSource* sound = data.rotorSound.Get()) sound->SetEnabled(running);
}

}  // namespace brakk

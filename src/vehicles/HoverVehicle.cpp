/*
 * Holds a vehicle body up with one downward ray per wheel and places the wheel models to match.
 * FindWheels fills the parallel per-wheel lists that SetUpBody and Hover read, so it must succeed
 * before either runs. In a physics step Hover refreshes bodyUpVector and hovering, which the turn
 * damping and the tilt check rely on, so it comes first. A body that stays tilted off the ground
 * is stopped, lifted and turned upright.
 */
#include "vehicles/HoverVehicle.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/GenericFunctionsScript.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

namespace brakk {

BRAKK_COMPONENT(HoverVehicle, Vehicle);

namespace {

constexpr int kMaxRearAxles = 4;
constexpr float kUprightDot = 0.3f;
constexpr float kTiltedSpeed = 2;
constexpr int kGroundWithoutWheels = 1;  // ground on this layer carries the body but shows no wheel on it

}  // namespace

// Child names are the model's name plus a suffix, so a model named Car needs CarWheelLF. The front
// pair is required, while rear axles are numbered from 1 and the search ends at the first missing
// left wheel: LB1 and LB3 without LB2 yield one rear axle.
bool HoverVehicle::FindWheels(eng::GameObject& model) {
    const std::string& m = model.name();
    auto wheel = [&](const std::string& name) { return GenericFunctionsScript::FindChildSimple(&model, m + name); };
    eng::GameObject* lf = wheel("WheelLF");
    eng::GameObject* rf = wheel("WheelRF");
    if (!lf || !rf) {
        MissingPart(m + (lf ? "WheelRF" : "WheelLF"));
        return false;
    }
    std::vector<eng::GameObject*> wheels{lf, rf};
    for (int n = 1; n <= kMaxRearAxles; ++n) {
        eng::GameObject* left = wheel("WheelLB" + std::to_string(n));
        if (!left) break;
        eng::GameObject* right = wheel("WheelRB" + std::to_string(n));
        if (!right) {
            MissingPart(m + "WheelRB" + std::to_string(n));
            return false;
        }
        wheels.push_back(left);
        wheels.push_back(right);
    }
    centerCom = eng::Vec3::Zero();
    for (eng::GameObject* w : wheels) {
        auto* renderer = w->GetComponent<eng::MeshRenderer>();
        if (!renderer) {
            MissingPart(w->name() + " (its renderer)");
            return false;
        }
        float radius = renderer->bounds().extents.y;
        eng::Vec3 local = transform().InverseTransformPoint(w->transform().position());
        wheelList.emplace_back(w);
        wheelRadiusList.push_back(radius);
        // The height is the radius, not the modelled height, so each ray starts one wheel radius
        // above the root's origin.
        wheelLocalList.push_back({local.x, radius, local.z});
        wheelRest_.push_back(w->transform().localRotation());
        centerCom += wheelLocalList.back();
    }
    centerCom = centerCom / static_cast<float>(wheels.size());
    wheelOnGroundArray.assign(wheels.size(), false);
    wheelOffsetList.assign(wheels.size(), 0);
    return true;
}

void HoverVehicle::SetUpBody(eng::Rigidbody& body, eng::GameObject& model) {
    com = {0, wheelRadiusList.front(), centerCom.z};
    body.SetCenterOfMass(com);
    if (auto* collider = model.GetComponent<eng::Collider>()) {
        auto material = std::make_shared<eng::PhysicsMaterial>();
        material->dynamicFriction = 0.5f;
        material->staticFriction = 0.1f;
        material->bounciness = 0.05f;
        collider->SetMaterial(material);
    }
}

void HoverVehicle::Hover(float m, float strength, float damping, float hoverOffset, float& grounded) {
    eng::Rigidbody* body = rigidBody.Get();
    bodyUpVector = transform().up();
    bodyDownVector = -bodyUpVector;
    hovering = false;
    grounded = 0;
    float share = 1.0f / static_cast<float>(wheelList.size());
    for (size_t i = 0; i < wheelList.size(); ++i) {
        eng::Vec3 p = transform().TransformPoint(wheelLocalList[i]);
        ray = eng::Ray(p, bodyDownVector);
        eng::GameObject* w = wheelList[i].Get();
        float r = wheelRadiusList[i];
        float extension = hoverOffset - r;
        if (eng::Physics::Raycast(ray, rayCastHit, hoverOffset, layerMask)) {
            float d = rayCastHit.distance;
            wheelOffsetList[i] = d;
            eng::Vec3 u = body->GetPointVelocity(p);
            // The spring pushes harder the shorter the hit distance, and the damping term adds
            // lift while the point sinks. With m 1000, strength 20, damping 2, hoverOffset 1, d
            // 0.75 and a sinking speed of 0.5, that is 1000 * (5 + 1) = 6000 along the body's up.
            float force = m * (strength * (hoverOffset - d) + damping * eng::Vec3::Dot(u, bodyDownVector));
            body->AddForceAtPosition(bodyUpVector * force, p);
            hovering = true;
            grounded += share;
            eng::GameObject* ground = rayCastHit.gameObject();
            bool seated = !rayCastHit.rigidbody() && ground && ground->layer() != kGroundWithoutWheels;
            wheelOnGroundArray[i] = seated;
            // Over a rigidbody or the excluded layer the spring still pushes, but the wheel model
            // is not moved to the hit.
            if (!seated) continue;
            // Puts the wheel's centre one radius above the hit: with r 0.5 and d 0.7 the ground is
            // at local -0.2 and the centre at 0.5 - 0.2 = 0.3.
            extension = d - r;
        } else {
            wheelOffsetList[i] = 0;
            wheelOnGroundArray[i] = false;
        }
        if (w) w->transform().SetPosition(transform().TransformPoint(wheelLocalList[i] - eng::Vec3{0, extension, 0}));
    }
}

void HoverVehicle::DampTurning(eng::Vec3 omega, float turnGain, float mass, float grounded, float forwardSpeed) {
    if (omega.Length() <= 0) return;
    eng::Rigidbody* body = rigidBody.Get();
    body->AddRelativeTorque(eng::Vec3{0, -grounded * turnGain * mass * eng::Vec3::Dot(omega, bodyUpVector), 0});
    // Both factors reach 1 at their limits, so the damping sets in without a jump. At rest a step
    // keeps 0.9 * 0.8 = 0.72 of the spin; at speed 10 only the first applies and keeps 0.95.
    float speed = std::abs(forwardSpeed);
    if (speed < 20) omega = omega * (0.9f + 0.005f * speed);
    if (speed < 5) omega = omega * (0.8f + 0.04f * speed);
    body->SetAngularVelocity(omega);
}

void HoverVehicle::CheckTilted(float forwardSpeed) {
    if (hovering) {
        upsideDownTimer = 0;
        return;
    }
    // Faster forward movement pauses the timer without clearing it.
    if (forwardSpeed >= kTiltedSpeed) return;
    // A dot of 0.3 is a lean of about 72.5 degrees; anything less counts as upright.
    if (eng::Vec3::Dot(bodyUpVector, eng::Vec3::Up()) >= kUprightDot) {
        upsideDownTimer = 0;
        return;
    }
    upsideDownTimer += eng::Time::fixedDeltaTime();
    if (upsideDownTimer <= kUpsideDownTime) return;
    ResetBody();
    SetBackOnWheels();
    upsideDownTimer = 0;
}

void HoverVehicle::ResetBody() {
    if (eng::Rigidbody* body = rigidBody.Get()) {
        body->SetVelocity(eng::Vec3::Zero());
        body->SetAngularVelocity(eng::Vec3::Zero());
    }
}

void HoverVehicle::SetBackOnWheels() {
    eng::Vec3 heading = transform().forward();
    heading.y = 0;
    if (heading.SqrLength() < 1e-6f) heading = {0, 0, 1};  // stood on its nose or tail
    transform().SetPositionAndRotation(transform().position() + eng::Vec3{0, kRightingLift, 0},
                                       eng::Quat::LookRotation(heading.Normalized(), eng::Vec3::Up()));
}

}  // namespace brakk

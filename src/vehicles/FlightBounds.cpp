/*
 * For an aircraft in use, looks for ground anywhere below it and remembers the last position that
 * had some. Without ground, x and z return to that position and horizontal velocity is dropped;
 * height is then limited separately. Transform and body are written only when something changed.
 */
#include "vehicles/FlightBounds.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "vehicles/Vehicle.h"

namespace brakk {

namespace {

constexpr eng::LayerMask kGround = 0x2001;  // the ground and buildings
constexpr float kProbeHeight = FlightBounds::kCeiling + 100;

}  // namespace

void FlightBounds::Keep(Vehicle& aircraft, eng::Rigidbody* body) {
    eng::Transform& t = aircraft.transform();
    eng::Vec3 p = t.position();
    if (!aircraft.vehicleInUseData.inUse) {
        if (p.y <= Vehicle::kFallOutHeight && !aircraft.vehicleData.destroyed) aircraft.Kill();
        return;
    }
    eng::Vec3 v = body ? body->velocity() : eng::Vec3::Zero();
    bool moved = false;
    if (eng::Physics::Raycast({p.x, kProbeHeight, p.z}, eng::Vec3::Down(), kProbeHeight - Vehicle::kFallOutHeight, kGround)) {
        lastOverGround_ = p;
        // Until a first hit there is no position to return to, so no wall applies.
        known_ = true;
    } else if (known_) {
        p.x = lastOverGround_.x;
        p.z = lastOverGround_.z;
        v.x = v.z = 0;
        moved = true;
    }
    if (p.y > kCeiling) {
        p.y = kCeiling;
        v.y = std::min(v.y, 0.0f);
        moved = true;
    }
    if (!moved) return;
    t.SetPosition(p);
    if (body && !body->isKinematic) body->SetVelocity(v);
}

}  // namespace brakk

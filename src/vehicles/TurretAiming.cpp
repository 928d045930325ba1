/*
 * Turns turret heads, gun groups and barrels toward a look axis or a target point. SwingByLookAxis
 * and SwungHeading serve a player's input and keep the release heading in the caller's Swing,
 * while SlewHead, PitchGuns and AimError form the automatic path: turn the head, pitch the guns
 * along it, then measure what is left to turn. The functions hold no state of their own, so the
 * caller supplies the step, usually a rate times the frame time.
 */
#include "vehicles/TurretAiming.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Physics.h"

namespace brakk::aiming {

namespace {
constexpr float kHighestPitch = 340, kLowestRaisedPitch = 200;  // Euler x: 20 degrees above level
constexpr float kSettled = 1;  // degrees a frame: the head is back at rest
}  // namespace

void SwingByLookAxis(eng::Transform& head, float x, Swing& swing, bool world) {
    if (swing.continuous) {
        head.Rotate(eng::Vec3::Up(), x * GameData::state().mouseSensitivity * 10, eng::Space::Self);
        return;
    }
    eng::Vec3 e = world ? head.eulerAngles() : head.localEulerAngles();
    // Called even when x is 0, because that is when it records the release heading in swing.
    e.y = SwungHeading(e.y, x, swing);
    if (x == 0) return;
    if (world)
        head.SetEulerAngles(e);
    else
        head.SetLocalEulerAngles(e);
}

float LookAxisX() {
    return Data::state().IsDragRight ? eng::Input::GetAxis("Mouse2 X") : eng::Input::GetAxis("Mouse X");
}

float SwungHeading(float yaw, float x, Swing& swing) {
    if (swing.continuous) return yaw + x * GameData::state().mouseSensitivity * 10;
    if (x == 0) {
        swing.storedY = yaw;
        return yaw;
    }
    // With storedY 30, x 0.5 and maxAngle 45 the goal is 52.5 degrees. At a lerpFactor of 0.7 a
    // yaw of 30 becomes 45.75 in the first call and closes 70 percent of the rest in the next.
    return eng::math::LerpAngle(yaw, swing.storedY + x * swing.maxAngle, swing.lerpFactor);
}

bool SwingHome(eng::Transform& head, float step) {
    eng::Quat from = head.rotation();
    head.SetRotation(eng::Quat::Slerp(from, eng::Quat::Identity(), step));
    return eng::Quat::Angle(from, head.rotation()) < kSettled;
}

eng::Quat SlewHead(eng::Transform& head, const eng::Vec3& target, float step) {
    eng::Vec3 flat{target.x - head.position().x, 0, target.z - head.position().z};
    // A target straight above or below leaves no ground direction to normalize, so the head keeps
    // its own forward.
    eng::Quat q = eng::Quat::LookRotation(flat.SqrLength() > 0 ? flat.Normalized() : head.forward(), eng::Vec3::Up());
    head.SetRotation(eng::Quat::Slerp(head.rotation(), q, step));
    // This is the goal, not the rotation reached, so that AimError can measure what remains.
    return q;
}

void PitchGuns(eng::Transform& guns, const eng::Transform& head, const eng::Vec3& target, float step, float raise) {
    eng::Vec3 e = (target - guns.position()).Normalized();
    float y = std::clamp(e.y, -0.3f, 0.7f);
    eng::Vec3 f = head.forward();
    eng::Quat look = eng::Quat::LookRotation({f.x, y, f.z}, eng::Vec3::Up());
    if (raise != 0) {
        eng::Vec3 angles = look.EulerAngles();
        // A smaller Euler x tips the guns upward, hence the subtraction.
        angles.x -= raise;
        look = eng::Quat::Euler(angles);
    }
    guns.SetRotation(eng::Quat::Slerp(guns.rotation(), look, step));
}

float AimError(const eng::Quat& wanted, const eng::Transform& head) {
    // A quaternion and its negative are the same rotation, so the sign is dropped, and the cap at
    // 1 keeps rounding from pushing acos out of its domain.
    return 2 * std::acos(std::min(std::abs(eng::Quat::Dot(wanted, head.rotation())), 1.0f)) * eng::math::kRad2Deg;
}

void PointBarrel(eng::Transform& barrel, const eng::Vec3& point) {
    barrel.LookAt(point);
    eng::Vec3 e = barrel.eulerAngles();
    // Upward pitch reads as just under 360, so 350 is 10 degrees up and stays, 330 is 30 up and
    // becomes 340, and 30 is downward and stays.
    if (e.x > kLowestRaisedPitch && e.x < kHighestPitch) {
        e.x = kHighestPitch;
        barrel.SetEulerAngles(e);
    }
}

bool RaycastPast(const eng::Transform& self, const eng::Vec3& origin, const eng::Vec3& direction, float length,
                 eng::LayerMask mask, eng::RaycastHit& hit) {
    std::vector<eng::RaycastHit> hits;
    eng::Physics::RaycastAll(origin, direction, hits, length, mask);
    bool found = false;
    for (const eng::RaycastHit& h : hits) {
        const eng::Transform* struck = h.transform();
        // Keeps the smallest distance, so the order of the hits does not matter; hit is left
        // untouched when nothing qualifies.
        if (!struck || struck->IsChildOf(self) || (found && h.distance >= hit.distance)) continue;
        hit = h;
        found = true;
    }
    return found;
}

}  // namespace brakk::aiming

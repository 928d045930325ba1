#pragma once
// The aiming every gun-carrying vehicle shares: swinging a head with the look axis (or, on phones,
// toward an offset from where the stick was let go), slewing a head and a gun group onto a
// target and back home, and keeping a barrel from rising more than 20 degrees.
#include "engine/math/Quat.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

namespace brakk::aiming {

struct Swing {
    bool continuous = true;  // the look axis turns it; otherwise the stick sets an offset
    float storedY = 0;       // the heading when the stick was last let go
    float maxAngle = 45;
    float lerpFactor = 0.7f;
};

// The look axis this frame: the right-hand stick's deflection while a phone's stick is held (a touch
// moves no mouse), else the mouse or the pad.
float LookAxisX();
// Turns head about its up axis by the look axis x this frame (world angles when world is set).
void SwingByLookAxis(eng::Transform& head, float x, Swing& swing, bool world);
// The heading yaw becomes by the look axis x this frame, by the same rule.
float SwungHeading(float yaw, float x, Swing& swing);
// Slerps head toward facing target across the ground; the rotation it turns to.
eng::Quat SlewHead(eng::Transform& head, const eng::Vec3& target, float step);
// Slerps a gun group toward the head's heading pitched at target (at most 0.7 up, 0.3 down),
// raised by raise degrees.
void PitchGuns(eng::Transform& guns, const eng::Transform& head, const eng::Vec3& target, float step, float raise = 0);
// Slerps head back toward the world's axes, where it rests between volleys; whether it has all
// but stopped moving.
bool SwingHome(eng::Transform& head, float step);
// Degrees between the head and where it should face.
float AimError(const eng::Quat& wanted, const eng::Transform& head);
// Looks the barrel at point, rising no more than 20 degrees above level.
void PointBarrel(eng::Transform& barrel, const eng::Vec3& point);
// The nearest hit of the ray on anything but self and what hangs below it.
bool RaycastPast(const eng::Transform& self, const eng::Vec3& origin, const eng::Vec3& direction, float length,
                 eng::LayerMask mask, eng::RaycastHit& hit);

}  // namespace brakk::aiming

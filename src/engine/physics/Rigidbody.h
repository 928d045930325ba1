#pragma once
// A simulated body. Its shape is the compound of the colliders in its subtree that have no body of
// their own. Settings are plain fields read before each step; the motion state (velocity, sleep,
// forces) goes straight to the simulation.
#include <memory>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/scene/Component.h"

namespace eng {

struct BodyBinding;

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };
BRAKK_ENUM(ForceMode, Force, Impulse, Acceleration, VelocityChange)

// Interpolate shows the body between its last two physics poses to per-frame code, so it moves
// smoothly when frames and steps do not line up (trailing the simulation by up to a step); the
// physics-step callbacks see the true pose.
enum class RigidbodyInterpolation { None, Interpolate };
BRAKK_ENUM(RigidbodyInterpolation, None, Interpolate)

// Bit flags; axes are world axes.
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 1 << 1;
inline constexpr int FreezePositionY = 1 << 2;
inline constexpr int FreezePositionZ = 1 << 3;
inline constexpr int FreezeRotationX = 1 << 4;
inline constexpr int FreezeRotationY = 1 << 5;
inline constexpr int FreezeRotationZ = 1 << 6;
inline constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1;            // kg; must be positive
    float drag = 0;            // linear velocity decays as exp(-drag * t)
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;  // follows its transform, pushes bodies, is not pushed
    int constraints = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

    // Velocities in world space; angular velocity in radians per second.
    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& w);

    // Centre of mass in the object's own frame; by default the volume-weighted centre of its colliders.
    Vec3 centerOfMass() const;
    void SetCenterOfMass(const Vec3& localPoint);
    void ResetCenterOfMass();
    Vec3 worldCenterOfMass() const;
    // Sets the mass from the volume of the body's colliders (kg per cubic metre).
    void SetDensity(float density);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
    // Velocity of the body's material at a world point.
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;

    // The body's pose in the simulation (its transform after the last step).
    Vec3 position() const;
    Quat rotation() const;
    // Moves a kinematic body over the next step (pushing what is in the way); teleports a dynamic one.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        Component::Reflect(v);
        v("mass", mass);
        v("drag", drag);
        v("angularDrag", angularDrag);
        v("useGravity", useGravity);
        v("isKinematic", isKinematic);
        v("constraints", constraints);
        v("interpolation", interpolation);
        v("centerOfMass", centerOfMass_);
        v("customCenterOfMass", customCenterOfMass_);
    }

private:
    friend class PhysicsWorld;
    bool Refuse(const char* what, const Vec3& v) const;
    Vec3 centerOfMass_;
    bool customCenterOfMass_ = false;
    std::unique_ptr<BodyBinding> binding_;
};

}  // namespace eng

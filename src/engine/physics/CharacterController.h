#pragma once
// A kinematic capsule mover: Move slides the capsule along what it touches, steps up ledges no higher
// than stepOffset and does not climb slopes steeper than slopeLimit. It is a collider for rays,
// overlaps, triggers and bodies (they bounce off it), but it pushes nothing and nothing pushes it.
// The capsule is upright whatever the object's rotation.
#include <array>
#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"

namespace eng {


// Bit flags of what a move touched.
enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool Any(CollisionFlags f) { return f != CollisionFlags::None; }

class CharacterController : public Collider {
public:
    CharacterController();
    ~CharacterController() override;

    float height = 2;          // end to end, caps included
    float radius = 0.5f;
    Vec3 center;               // capsule centre relative to the object's position
    float stepOffset = 0.3f;   // highest ledge it walks up
    float slopeLimit = 45;     // steepest walkable slope, degrees
    float skinWidth = 0.08f;   // gap kept to surfaces

    // Moves by offset (world space) with collide-and-slide, calls OnControllerColliderHit on the
    // components of this object for each touch, and returns what was touched.
    CollisionFlags Move(const Vec3& offset);

    // Results of the last move.
    bool isGrounded() const { return Any(flags_ & CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return flags_; }
    // Displacement of the last move over the frame's delta time.
    Vec3 velocity() const { return velocity_; }

    Shape DescribeShape() const override;

    template <class V>
    void Reflect(V& v) {
        Collider::Reflect(v);
        v("height", height);
        v("radius", radius);
        v("center", center);
        v("stepOffset", stepOffset);
        v("slopeLimit", slopeLimit);
        v("skinWidth", skinWidth);
    }

private:
    friend class PhysicsWorld;
    CollisionFlags flags_ = CollisionFlags::None;
    Vec3 velocity_;
};

}  // namespace eng

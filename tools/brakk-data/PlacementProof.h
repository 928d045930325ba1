#pragma once
// Proves that what a level places stands where it can: bodies, pick-ups and cameras clear of the
// solid scenery, solid things (vehicles, barrels) clear of it and of each other, and everything
// that rests on the ground over walkable ground.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/scene/GameObject.h"

namespace eng {
class Collider;
}

namespace brakk {

// The object's path below root, for messages.
std::string PathBelow(eng::GameObject& object, eng::GameObject& root);

class PlacementProof {
public:
    // What stands at a point: a ball of radius at each height above it.
    struct Body {
        const char* noun;  // "the avatar", "a soldier"
        float radius;
        std::vector<float> heights;
        bool grounded = true;
    };
    static const Body kAvatar, kSoldier, kPickUp, kPackage, kCamera;

    // solids: the root of the scenery in the physics world; errors name objects by their path below it.
    PlacementProof(eng::GameObject& solids, std::vector<std::string>& errors);

    // Things of the same branch, proved together so that each is also kept off the others and off
    // the level's own solid things.
    void BeginGroup();
    // The solid things placed so far stand in every group from now on.
    void KeepForLevel();
    void Place(const std::string& what, const eng::Vec3& at, const Body& body);
    // A thing with colliders of its own, which are not in the physics world; name is how what
    // stands among the group calls it.
    void PlaceSolid(const std::string& what, const std::string& name, eng::GameObject& thing);

private:
    struct Solid {
        std::string name;
        eng::Bounds box;
    };
    bool Clear(const std::string& where, const char* noun, const eng::Vec3& center, float radius);
    bool OnGround(const std::string& where, const eng::Vec3& at, float reach);
    // The height of the highest solid surface within a step of the point.
    std::optional<float> GroundBelow(const eng::Vec3& point);

    eng::GameObject& solids_;
    std::vector<std::string>& errors_;
    std::vector<Solid> group_;
    size_t level_ = 0;
    std::vector<eng::Collider*> touching_;
};

}  // namespace brakk

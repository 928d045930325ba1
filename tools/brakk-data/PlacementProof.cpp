/*
 * Tests whether things placed in a level have room and ground. The scenery is awake and is asked
 * through physics with balls, while the placed solids are compared as boxes kept in a list.
 * PlaceSolid adds to that list and Place only reads it, so solids have to be placed before what
 * stands among them. KeepForLevel marks the part of the list that BeginGroup keeps. Each failed
 * test adds a message to the caller's errors.
 */
#include "PlacementProof.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace brakk {

namespace {

// Ground no further than a step below or above; ground a foot aside may rise or fall as much
// (slopes to 45 degrees).
constexpr float kStep = 0.6f;
constexpr float kFoot = 0.3f;
// The distance between the heights GroundBelow tries. Its balls have half this as radius, so
// neighbours just touch and a thin floor cannot slip between them.
constexpr float kProbe = 0.05f;
// A collider's box: its middle, its axes and its half sizes along them.
struct Block {
    eng::Vec3 mid;
    eng::Vec3 axes[3];
    eng::Vec3 half;
};

// A solid thing's lowest part may touch kerbs and the ground it stands on.
constexpr float kSkirt = 0.25f;
// Solid things of a branch may touch each other by this much.
constexpr float kTouch = 0.1f;

std::string Point(const eng::Vec3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return text;
}

// A collider's box in the world, worked out from its fields: one never woken has no shape yet.
// Mesh colliders are left out.
std::optional<Block> BlockOf(const eng::Collider& collider) {
    using Kind = eng::Collider::Shape::Kind;
    eng::Collider::Shape shape = collider.DescribeShape();
    eng::Vec3 size;
    switch (shape.kind) {
        case Kind::Box: size = shape.size; break;
        case Kind::Sphere: size = eng::Vec3{1, 1, 1} * (2 * shape.radius); break;
        case Kind::Capsule:
            // A capsule's height includes its round ends, so a height below the diameter counts as
            // a ball.
            size = eng::Vec3{1, 1, 1} * (2 * shape.radius);
            (shape.direction == 0 ? size.x : shape.direction == 1 ? size.y : size.z) = std::max(shape.height, 2 * shape.radius);
            break;
        default: return std::nullopt;
    }
    const eng::Transform& t = collider.transform();
    eng::Vec3 scale = t.lossyScale();
    Block block;
    // A mirrored object has a negative scale, which would turn the half sizes negative. The axes
    // below are directions only, so the scale has to go in here.
    block.half = eng::Vec3::Scale(size, {std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)}) * 0.5f;
    block.mid = t.TransformPoint(shape.center);
    block.axes[0] = t.right();
    block.axes[1] = t.up();
    block.axes[2] = t.forward();
    return block;
}

}  // namespace

// Root's own name is left out: a tank in the Units of a branch gives Units/Tank_Prefab. If root is
// not among the parents, the path runs up to the topmost one.
std::string PathBelow(eng::GameObject& object, eng::GameObject& root) {
    std::string path = object.name();
    for (eng::Transform* t = object.transform().parent(); t && &t->gameObject() != &root; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

const PlacementProof::Body PlacementProof::kAvatar{"the avatar", 0.45f, {0.9f, 1.5f}};
const PlacementProof::Body PlacementProof::kSoldier{"a soldier", 0.45f, {0.9f, 1.5f}};
const PlacementProof::Body PlacementProof::kPickUp{"a pick-up", 0.25f, {0.5f}};
const PlacementProof::Body PlacementProof::kPackage{"the hidden package", 0.3f, {0.5f}};
// A ball around the point itself, with no test for ground, as a camera may hang in the air.
const PlacementProof::Body PlacementProof::kCamera{"the camera", 0.3f, {0.0f}, false};

PlacementProof::PlacementProof(eng::GameObject& solids, std::vector<std::string>& errors)
    : solids_(solids), errors_(errors) {}

// Cuts the list back to the solids marked by KeepForLevel.
void PlacementProof::BeginGroup() { group_.resize(level_); }

void PlacementProof::KeepForLevel() { level_ = group_.size(); }

// Names only the first collider touched, so one bad spot gives one message. touching_ is a buffer
// that GroundBelow overwrites as well.
bool PlacementProof::Clear(const std::string& where, const char* noun, const eng::Vec3& center, float radius) {
    eng::Physics::OverlapSphere(center, radius, touching_);
    if (!touching_.empty()) {
        errors_.push_back(where + ": " + noun + " would stand in " + PathBelow(touching_.front()->gameObject(), solids_));
        return false;
    }
    return true;
}

void PlacementProof::Place(const std::string& what, const eng::Vec3& at, const Body& body) {
    const std::string where = what + " at " + Point(at);
    for (float height : body.heights) {
        eng::Vec3 center = at + eng::Vec3{0, height, 0};
        if (!Clear(where, body.noun, center, body.radius)) return;
        for (const Solid& solid : group_) {
            // Growing the box by the radius turns the ball test into a point test. It is a little
            // stricter than a true ball at the box's edges and corners.
            eng::Bounds reach = solid.box;
            reach.extents = reach.extents + eng::Vec3{1, 1, 1} * body.radius;
            if (reach.Contains(center)) {
                errors_.push_back(where + ": " + body.noun + " would stand in " + solid.name);
                return;
            }
        }
    }
    if (body.grounded) OnGround(where, at, kFoot);
}

// The thing's own colliders are asleep and unknown to physics, so its boxes are worked out first
// and then filled with balls that are tested against the scenery. Triggers and mesh colliders do
// not count as solid here.
void PlacementProof::PlaceSolid(const std::string& what, const std::string& name, eng::GameObject& thing) {
    eng::Vec3 at = thing.transform().position();
    const std::string where = what + " at " + Point(at);  // a branch may hold many of one kind
    std::vector<Block> blocks;
    thing.VisitSubtree(true, [&](eng::GameObject& g) {
        for (eng::Collider* c : g.GetComponents<eng::Collider>())
            if (std::optional<Block> block = BlockOf(*c); block && !c->isTrigger) blocks.push_back(*block);
        return true;
    });
    std::optional<eng::Bounds> whole;
    for (const Block& b : blocks)
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of corner choose the side on each axis: corner 5 is 1 + 4, so plus on
            // x, minus on y and plus on z.
            eng::Vec3 p = b.mid + b.axes[0] * (corner & 1 ? b.half.x : -b.half.x) + b.axes[1] * (corner & 2 ? b.half.y : -b.half.y) +
                          b.axes[2] * (corner & 4 ? b.half.z : -b.half.z);
            if (whole)
                whole->Encapsulate(p);
            else
                whole = eng::Bounds(p, {});
        }
    // A thing placed by its middle (a bunker) stands on the ground below its lowest part.
    if (whole) at.y = std::min(at.y, whole->Min().y);
    bool clear = true;
    for (const Block& b : blocks) {
        // Balls laid through the block, above the skirt.
        float top = b.mid.y + std::abs(b.axes[0].y) * b.half.x + std::abs(b.axes[1].y) * b.half.y + std::abs(b.axes[2].y) * b.half.z;
        float above = top - (at.y + kSkirt);
        // A block that rises less than 0.2 above the skirt is too low to test.
        if (above < 0.2f) continue;
        float radius = std::clamp(std::min({b.half.x, b.half.y, b.half.z, above / 2}), 0.1f, 1.0f);
        // Balls stand at most a radius apart: a half size of 2 with radius 0.5 gives ceil(3 / 0.5)
        // + 1 = 7 balls, from -1.5 to 1.5. The outermost touch the block's faces from within.
        auto steps = [&](float h) { return h <= radius ? 1 : int(std::ceil((2 * h - 2 * radius) / radius)) + 1; };
        auto along = [&](float h, int i, int n) { return n == 1 ? 0.0f : -h + radius + (2 * h - 2 * radius) * i / (n - 1); };
        int nx = steps(b.half.x), ny = steps(b.half.y), nz = steps(b.half.z);
        for (int i = 0; clear && i < nx; ++i)
            for (int j = 0; clear && j < ny; ++j)
                for (int k = 0; clear && k < nz; ++k) {
                    eng::Vec3 p = b.mid + b.axes[0] * along(b.half.x, i, nx) + b.axes[1] * along(b.half.y, j, ny) +
                                  b.axes[2] * along(b.half.z, k, nz);
                    // A ball dipping into the skirt is skipped, or the ground itself would count
                    // as an obstacle.
                    if (p.y - radius < at.y + kSkirt) continue;
                    clear = Clear(where, "it", p, radius);
                }
        if (!clear) break;
    }
    // Without any box only the ground is tested, and the thing does not join the list.
    if (!whole) {
        OnGround(where, at, kFoot);
        return;
    }
    eng::Bounds box = *whole;
    // The boxes in the list were shrunk the same way, so only an overlap deeper than both margins
    // counts. Max keeps a thin box from turning inside out.
    box.extents = eng::Vec3::Max(box.extents - eng::Vec3{1, 1, 1} * kTouch, {});
    for (const Solid& other : group_) {
        if (!clear) break;
        if (other.box.Intersects(box)) {
            errors_.push_back(where + ": it would stand in " + other.name);
            clear = false;
        }
    }
    // Added even after a failure, so that later things are still kept off it.
    group_.push_back({name, box});
    // A wider thing is felt further out: extents of 2 by 4 give a reach of 1.
    if (clear) OnGround(where, at, std::max(kFoot, 0.5f * std::min(box.extents.x, box.extents.z)));
}

// Needs ground at the point and at four points around it, none differing in height by more than
// the reach.
bool PlacementProof::OnGround(const std::string& where, const eng::Vec3& at, float reach) {
    std::optional<float> ground = GroundBelow(at);
    bool walkable = ground.has_value();
    for (eng::Vec3 side : {eng::Vec3{reach, 0, 0}, eng::Vec3{-reach, 0, 0}, eng::Vec3{0, 0, reach}, eng::Vec3{0, 0, -reach}}) {
        if (!walkable) break;
        std::optional<float> beside = GroundBelow(at + side);
        walkable = beside && std::abs(*beside - *ground) <= reach;
    }
    if (!walkable)
        errors_.push_back(where + ": no walkable ground within " + std::to_string(int(kStep * 100)) + " cm below or above");
    return walkable;
}

// Felt with a small ball: rays against a floor as wide as the city's can miss it.
std::optional<float> PlacementProof::GroundBelow(const eng::Vec3& point) {
    // Goes from the top down, so the highest surface in the band is the one found.
    for (float y = point.y + kStep; y >= point.y - kStep; y -= kProbe) {
        eng::Physics::OverlapSphere({point.x, y, point.z}, kProbe / 2, touching_);
        if (!touching_.empty()) return y;
    }
    return std::nullopt;
}

}  // namespace brakk

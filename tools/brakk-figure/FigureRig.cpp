/*
 * Builds a walking character's body as a JSON tree of joints and painted shapes. BuildFigure hangs
 * the torso and both legs from the hips, and the torso in turn takes the head and arms. Joint
 * makes the nodes that move and carry children, while Shape makes scaled leaves, so a part's scale
 * never stretches the limb below it. Joint names must keep matching the paths in the joint
 * namespace, and the leg offsets must agree with what LegsOf reports.
 */
#include "FigureRig.h"

#include "FigureJson.h"

namespace brakk::tools {

namespace {

using Json = nlohmann::ordered_json;
using eng::Vec3;

// Leg lowers the hip joints by this amount and LegsOf raises the hips by it, so the two cancel and
// the feet stay at the same height whatever its value.
constexpr float kHipsAboveHip = 0.05f;
constexpr float kHipApart = 0.10f;
// The boot's underside lies 0.02 + 0.12 / 2 = 0.08 below the ankle joint, which equals the default
// ankle height and puts the sole at y = 0.
const Vec3 kBootCentre{0, -0.02f, 0.05f};
const Vec3 kBootSize{0.14f, 0.12f, 0.28f};

// The children array is written even when empty, but a zero rotation is left out to keep the text
// short.
Json Joint(const std::string& name, const Vec3& position, Json children, const Vec3& rotation = {}) {
    Json o = {{"name", name}, {"position", Arr(position)}};
    if (rotation != Vec3{}) o["rotation"] = Arr(rotation);
    o["children"] = std::move(children);
    return o;
}

// One arm; side -1 is the left, +1 the right.
Json Arm(const FigureBuild& build, float side) {
    const char* s = side < 0 ? "L" : "R";
    Json hand = Json::array({Shape(build, "Glove", "Box", SkinCell::Boots, {0, -0.045f, 0}, {0.09f, 0.11f, 0.1f})});
    // Only the right hand gets a Grip joint, and it is there even with no held weapon, so the path
    // joint::kGrip still leads to a node.
    if (side > 0) {
        Json grip = Json::array();
        if (!build.heldWeapon.empty())
            grip.push_back({{"template", "Prefabs/Weapons/" + build.heldWeapon + "_Prefab"}, {"name", build.heldWeapon}});
        // The gun's +z runs down the fingers, its +y out of the thumb side.
        hand.push_back(Joint("Grip", {0, -0.05f, 0.01f}, std::move(grip), {90, 0, 0}));
    }
    // Both the capsule and the hand joint are placed from build.forearm, so a longer forearm moves
    // the hand along with it.
    Json forearm = Json::array({Shape(build, "Forearm", "Capsule", SkinCell::Skin, {0, -build.forearm * 0.46f, 0},
                                      {0.11f, build.forearm * 0.5f, 0.11f}),
                                Joint(std::string("Hand") + s, {0, -build.forearm, 0}, std::move(hand))});
    Json arm = Json::array({Shape(build, "Shoulder", "Sphere", SkinCell::Shirt, {0, -0.02f, 0}, {0.18f, 0.18f, 0.18f}),
                            Shape(build, "Sleeve", "Capsule", SkinCell::Shirt, {0, -build.upperArm * 0.5f, 0},
                                  {0.13f, build.upperArm * 0.47f, 0.13f}),
                            Joint(std::string("Forearm") + s, {0, -build.upperArm, 0}, std::move(forearm))});
    // The shoulder joint spreads with bulk just as the chest does: at bulk 1 it sits at 0.285,
    // outside the chest's half width of 0.25. The arm's thickness does not change.
    return Joint(std::string("Arm") + s, {side * 0.285f * build.bulk, 0.44f, 0}, std::move(arm));
}

// LegsOf repeats this chain of offsets without reading the tree, so a joint moved here has to move
// there too. Hip spacing ignores bulk.
Json Leg(const FigureBuild& build, float side) {
    const char* s = side < 0 ? "L" : "R";
    Json foot = Json::array({Shape(build, "Boot", "Box", SkinCell::Boots, kBootCentre, kBootSize)});
    Json shin = Json::array({Shape(build, "Shin", "Capsule", SkinCell::Trousers, {0, -build.shin * 0.5f, 0},
                                   {0.16f, build.shin * 0.52f, 0.16f}),
                             Joint(std::string("Foot") + s, {0, -build.shin, 0}, std::move(foot))});
    Json leg = Json::array({Shape(build, "Thigh", "Capsule", SkinCell::Trousers, {0, -build.thigh * 0.5f, 0},
                                  {0.2f, build.thigh * 0.55f, 0.2f}),
                            Joint(std::string("Shin") + s, {0, -build.thigh, 0}, std::move(shin))});
    return Joint(std::string("Leg") + s, {side * kHipApart, -kHipsAboveHip, 0}, std::move(leg));
}

// The face looks along +z and the knot sits behind at -z. Apart from the atlas name, nothing here
// depends on the build. With default legs the joint is at 0.95 + 0.07 + 0.48 = 1.50, and the
// bandana tops out near 1.81.
Json Head(const FigureBuild& build) {
    // The bandana's tails hang from a knot at the back; the clips let them stream in the wind.
    Json knot = Json::array({Shape(build, "KnotBall", "Sphere", SkinCell::Bandana, {}, {0.06f, 0.06f, 0.06f}),
                             Shape(build, "TailL", "Box", SkinCell::Bandana, {-0.025f, 0, -0.085f},
                                   {0.045f, 0.015f, 0.17f}, {0, -12, 0}),
                             Shape(build, "TailR", "Box", SkinCell::Bandana, {0.025f, 0, -0.085f},
                                   {0.045f, 0.015f, 0.17f}, {0, 12, 0})});
    Json head = Json::array({
        Shape(build, "Neck", "Cylinder", SkinCell::Skin, {0, 0.02f, 0}, {0.12f, 0.05f, 0.12f}),
        Shape(build, "Skull", "Sphere", SkinCell::Skin, {0, 0.15f, 0}, {0.25f, 0.28f, 0.27f}),
        Shape(build, "Jaw", "Box", SkinCell::Skin, {0, 0.07f, 0.035f}, {0.19f, 0.1f, 0.18f}),
        Shape(build, "Nose", "Box", SkinCell::Skin, {0, 0.13f, 0.14f}, {0.045f, 0.06f, 0.05f}),
        Shape(build, "Eyes", "Box", SkinCell::Eyes, {0, 0.17f, 0.125f}, {0.18f, 0.035f, 0.03f}),
        Shape(build, "Bandana", "Sphere", SkinCell::Bandana, {0, 0.235f, -0.005f}, {0.265f, 0.15f, 0.285f}),
        Shape(build, "Band", "Cylinder", SkinCell::Bandana, {0, 0.205f, 0}, {0.25f, 0.03f, 0.265f}),
        Joint("Knot", {0, 0.21f, -0.13f}, std::move(knot), {-60, 0, 0}),
    });
    return Joint("Head", {0, 0.48f, 0}, std::move(head));
}

Json Torso(const FigureBuild& build) {
    float b = build.bulk;
    // Bulk widens parts across x only. The strap is slightly deeper than the chest, 0.295 against
    // 0.28, so it shows in front and behind, and the pack's front face meets the chest's back at z
    // = -0.13.
    Json torso = Json::array({
        Shape(build, "Belly", "Box", SkinCell::Shirt, {0, 0.11f, 0}, {0.36f * b, 0.24f, 0.23f}),
        Shape(build, "Chest", "Box", SkinCell::Shirt, {0, 0.34f, 0.01f}, {0.5f * b, 0.3f, 0.28f}),
        Shape(build, "Pouches", "Box", SkinCell::Webbing, {0, 0.2f, 0.135f}, {0.3f * b, 0.1f, 0.06f}),
        Shape(build, "Strap", "Box", SkinCell::Webbing, {0, 0.3f, 0.005f}, {0.06f, 0.5f, 0.295f}, {0, 0, -35}),
        Shape(build, "Pack", "Box", SkinCell::Webbing, {0, 0.3f, -0.19f}, {0.3f * b, 0.3f, 0.12f}),
        Head(build),
        Arm(build, -1),
        Arm(build, 1),
    });
    // The spine is the bone the game tilts with the camera's pitch; the clips bend the torso.
    return Joint("Spine", {0, 0.07f, 0}, Json::array({Joint("Torso", {}, std::move(torso))}));
}

}  // namespace

Json Shape(const FigureBuild& build, const std::string& name, const std::string& mesh, SkinCell cell,
           const Vec3& position, const Vec3& size, const Vec3& rotation) {
    int index = static_cast<int>(cell);
    // The enum's order is the atlas layout that PaintSkin fills as well. Webbing is 5, so column
    // 1, row 1: the offset becomes (0.275, 0.55) and the part samples 0.275 to 0.475 across and
    // 0.55 to 0.95 up.
    float col = static_cast<float>(index % 4), row = static_cast<float>(index / 4);
    // Each part samples the middle of its cell, clear of the neighbours' edges.
    Json renderer = {{"class", "MeshRenderer"},
                     {"texture", build.skin},
                     {"textureScale", Arr({0.2f, 0.4f})},
                     {"textureOffset", Arr({col * 0.25f + 0.025f, row * 0.5f + 0.05f})}};
    Json o = {{"name", name}, {"position", Arr(position)}};
    if (rotation != Vec3{}) o["rotation"] = Arr(rotation);
    o["scale"] = Arr(size);
    o["components"] = Json::array({{{"class", "MeshFilter"}, {"mesh", mesh}}, renderer});
    return o;
}

FigureLegs LegsOf(const FigureBuild& build) {
    FigureLegs legs;
    // With the default lengths this is 0.08 + 0.40 + 0.42 + 0.05 = 0.95. Going back down the chain
    // leaves the ankle joint at 0.08.
    legs.hips = {0, build.ankle + build.shin + build.thigh + kHipsAboveHip, 0};
    // This is the left hip; the right one has the opposite x.
    legs.hip = {-kHipApart, -kHipsAboveHip, 0};
    legs.knee = {0, -build.thigh, 0};
    legs.ankle = {0, -build.shin, 0};
    legs.bootCentre = kBootCentre;
    legs.bootSize = kBootSize;
    return legs;
}

Json BuildFigure(const FigureBuild& build) {
    float b = build.bulk;
    Json hips = Json::array({
        Shape(build, "Pelvis", "Box", SkinCell::Trousers, {}, {0.36f * b, 0.2f, 0.24f}),
        Shape(build, "Belt", "Box", SkinCell::Webbing, {0, 0.08f, 0}, {0.38f * b, 0.06f, 0.26f}),
        Torso(build),
        Leg(build, -1),
        Leg(build, 1),
    });
    // The hips' height comes from LegsOf, so builds with other leg lengths still have their ankle
    // joints at build.ankle.
    return Joint("Body", {}, Json::array({Joint("Hips", LegsOf(build).hips, std::move(hips))}));
}

}  // namespace brakk::tools

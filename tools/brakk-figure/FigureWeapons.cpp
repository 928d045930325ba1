/*
 * Models the guns as JSON trees of primitives in flat colours, with no texture. BuildWeapons lists
 * the parts of each gun, and Gun adds the points for the muzzle and, where given, the ejected
 * cases before wrapping it all under the gun's name. Positions are measured from the palm with +z
 * forward, so a part that moves at the front of a gun usually means moving its muzzle point too.
 */
#include "FigureWeapons.h"

#include "FigureJson.h"
#include "engine/math/Color.h"

namespace brakk::tools {

namespace {

using Json = nlohmann::ordered_json;
using eng::Color;
using eng::Vec3;

// A bit larger than life, so a gun still reads in the hand of a small figure.
const Color kSteel(0.17f, 0.18f, 0.2f);
const Color kChrome(0.62f, 0.64f, 0.68f);
const Color kWood(0.46f, 0.28f, 0.14f);
const Color kOlive(0.3f, 0.36f, 0.2f);
const Vec3 kAlongZ{90, 0, 0};  // turns a cylinder or cone from +y onto +z

// The position is the part's centre. Size applies along the mesh's own axes before the rotation,
// so a cylinder turned by kAlongZ still has its length in y.
Json Part(const std::string& name, const std::string& mesh, const Color& color, const Vec3& position,
          const Vec3& size, const Vec3& rotation = {}) {
    Json o = {{"name", name}, {"position", Arr(position)}};
    if (rotation != Vec3{}) o["rotation"] = Arr(rotation);
    o["scale"] = Arr(size);
    // In a braced list the JSON library turns pairs that start with a string into an object, while
    // the three plain numbers of the colour become an array.
    o["components"] = Json::array({{{"class", "MeshFilter"}, {"mesh", mesh}},
                                   {{"class", "MeshRenderer"}, {"color", {Round(color.r), Round(color.g), Round(color.b)}}}});
    return o;
}

// No rotation is written, so the point keeps the gun's axes and its +z is the gun's forward
// direction.
Json Point(const std::string& name, const Vec3& position) { return {{"name", name}, {"position", Arr(position)}}; }

// The name prefixes the points, as in "AK47Fire1_Dummy", so renaming a gun renames them as well. A
// null shell means that no ejection point is written; the pointer is read only during the call.
WeaponModel Gun(const std::string& name, Json parts, const Vec3& muzzle, const Vec3* shell) {
    parts.push_back(Point(name + "Fire1_Dummy", muzzle));
    if (shell) parts.push_back(Point(name + "Shell1_Dummy", *shell));
    return {name, Json{{"name", name}, {"children", std::move(parts)}}};
}

}  // namespace

// The names here are what FigureBuild::heldWeapon refers to, so the two have to stay in step.
std::vector<WeaponModel> BuildWeapons() {
    std::vector<WeaponModel> guns;
    // At x = 0.025 the cases appear just outside the slide, whose half width is 0.02.
    const Vec3 pistolShell{0.025f, 0.08f, 0.03f};
    // The slide ends at 0.06 + 0.25 / 2 = 0.185, and the muzzle point sits just ahead of it at
    // 0.19.
    guns.push_back(Gun("DesertEagle",
                       Json::array({Part("Handle", "Box", kSteel, {0, -0.01f, 0}, {0.035f, 0.12f, 0.05f}, {12, 0, 0}),
                                    Part("Frame", "Box", kSteel, {0, 0.04f, 0.04f}, {0.035f, 0.03f, 0.16f}),
                                    Part("Slide", "Box", kChrome, {0, 0.075f, 0.06f}, {0.04f, 0.05f, 0.25f})}),
                       {0, 0.075f, 0.19f}, &pistolShell));
    // A cylinder's y size counts as half its length in these layouts: the barrel reaches 0.12 +
    // 0.1 = 0.22, with the muzzle at 0.23. This gun has no ejection point.
    guns.push_back(Gun("Magnum",
                       Json::array({Part("Handle", "Box", kWood, {0, -0.01f, 0}, {0.035f, 0.11f, 0.05f}, {15, 0, 0}),
                                    Part("Drum", "Cylinder", kSteel, {0, 0.065f, 0.02f}, {0.05f, 0.025f, 0.05f}, kAlongZ),
                                    Part("Barrel", "Cylinder", kSteel, {0, 0.07f, 0.12f}, {0.03f, 0.1f, 0.03f}, kAlongZ)}),
                       {0, 0.07f, 0.23f}, nullptr));
    const Vec3 shotgunShell{0.03f, 0.05f, 0.06f};
    // The barrel runs from 0.14 to 0.70, starting inside the receiver, which ends at 0.15, so no
    // gap shows between them.
    guns.push_back(Gun("Remington",
                       Json::array({Part("Grip", "Box", kWood, {0, -0.03f, 0}, {0.035f, 0.09f, 0.04f}, {20, 0, 0}),
                                    Part("Stock", "Box", kWood, {0, 0, -0.17f}, {0.045f, 0.09f, 0.3f}, {-8, 0, 0}),
                                    Part("Receiver", "Box", kSteel, {0, 0.04f, 0.05f}, {0.05f, 0.07f, 0.2f}),
                                    Part("Barrel", "Cylinder", kSteel, {0, 0.06f, 0.42f}, {0.03f, 0.28f, 0.03f}, kAlongZ),
                                    Part("Pump", "Box", kWood, {0, 0.02f, 0.36f}, {0.055f, 0.05f, 0.16f})}),
                       {0, 0.06f, 0.71f}, &shotgunShell));
    const Vec3 rifleShell{0.03f, 0.06f, 0.08f};
    // The receiver ends at z = 0.20, where both the handguard and the barrel begin. The barrel
    // reaches 0.52, just short of the muzzle point.
    guns.push_back(Gun("AK47",
                       Json::array({Part("Grip", "Box", kWood, {0, -0.03f, -0.02f}, {0.035f, 0.09f, 0.04f}, {20, 0, 0}),
                                    Part("Stock", "Box", kWood, {0, 0.01f, -0.2f}, {0.04f, 0.08f, 0.26f}, {-6, 0, 0}),
                                    Part("Receiver", "Box", kSteel, {0, 0.04f, 0.06f}, {0.05f, 0.07f, 0.28f}),
                                    Part("Magazine", "Box", kSteel, {0, -0.06f, 0.12f}, {0.035f, 0.15f, 0.06f}, {-25, 0, 0}),
                                    Part("Handguard", "Box", kWood, {0, 0.04f, 0.28f}, {0.05f, 0.05f, 0.16f}),
                                    Part("Barrel", "Cylinder", kSteel, {0, 0.055f, 0.36f}, {0.022f, 0.16f, 0.022f}, kAlongZ)}),
                       {0, 0.055f, 0.53f}, &rifleShell));
    // Tube, warhead and tip follow one another along z: the tube ends at 0.55 where the warhead
    // starts, and the warhead ends at 0.71, just inside the tip. The cone's y size is its full
    // length, so the tip ends at 0.9, exactly at the muzzle point.
    guns.push_back(Gun("Rpg",
                       Json::array({Part("Grip", "Box", kSteel, {0, 0.03f, 0}, {0.035f, 0.1f, 0.04f}),
                                    Part("FrontGrip", "Box", kSteel, {0, 0.03f, 0.25f}, {0.035f, 0.1f, 0.04f}),
                                    Part("Tube", "Cylinder", kOlive, {0, 0.17f, 0.05f}, {0.09f, 0.5f, 0.09f}, kAlongZ),
                                    Part("Sight", "Box", kSteel, {-0.06f, 0.23f, 0.15f}, {0.02f, 0.05f, 0.04f}),
                                    Part("Warhead", "Cylinder", kOlive, {0, 0.17f, 0.63f}, {0.12f, 0.08f, 0.12f}, kAlongZ),
                                    Part("Tip", "Cone", kOlive, {0, 0.17f, 0.8f}, {0.12f, 0.2f, 0.12f}, kAlongZ)}),
                       {0, 0.17f, 0.9f}, nullptr));
    return guns;
}

}  // namespace brakk::tools

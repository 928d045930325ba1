/*
 * Turns sizes, places and colours into JSON objects for the template. A piece starts as a Shape,
 * whose second component is the renderer; Texture and SeeThrough edit it there, and Turn sets a
 * rotation. Building and Bench return an object, while Tree and Ring append to the caller's array.
 * Attach reads numbers back out of the JSON, so it works on values already rounded. Facades, roofs
 * and trees draw from Random, so adding or reordering a draw changes what the same seed gives.
 */
#include "CityPieces.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"

namespace brakk::tools::city {

using eng::Color;
using eng::Random;
using eng::Vec3;

namespace {

const std::array<Color, 8> kFacades = {
    Color(0.72f, 0.70f, 0.66f), Color(0.80f, 0.74f, 0.62f), Color(0.62f, 0.36f, 0.30f), Color(0.45f, 0.55f, 0.66f),
    Color(0.56f, 0.58f, 0.60f), Color(0.86f, 0.82f, 0.72f), Color(0.40f, 0.42f, 0.46f), Color(0.70f, 0.56f, 0.42f)};

Vec3 VecOf(const Json& a) { return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()}; }

}  // namespace

// Keeps hundredths: 0.126 becomes 0.13, and a size below 0.005 becomes 0.
float Round(float v) { return std::round(v * 100.0f) / 100.0f; }
Json Arr(const Vec3& v) { return Json::array({Round(v.x), Round(v.y), Round(v.z)}); }
// Alpha is dropped here; SeeThrough puts one in.
Json Arr(const Color& c) { return Json::array({Round(c.r), Round(c.g), Round(c.b)}); }
Json Fine(const Vec3& v) {
    auto r = [](float x) { return std::round(x * 10000.0f) / 10000.0f; };
    return Json::array({r(v.x), r(v.y), r(v.z)});
}

Json Shape(const std::string& name, const std::string& mesh, const Vec3& position, const Vec3& scale,
           const Color& color, const std::string& layer, bool collider, bool isStatic) {
    // The renderer must stay second in the components, after the mesh: Texture and SeeThrough find
    // it by index 1.
    Json renderer = {{"class", "MeshRenderer"}, {"color", Arr(color)}, {"static", isStatic}};
    Json o = {{"name", name}, {"layer", layer}, {"position", Arr(position)}, {"scale", Arr(scale)},
              {"components", Json::array({{{"class", "MeshFilter"}, {"mesh", mesh}}, renderer})}};
    // Collider sizes are in the mesh's unit frame and grow with scale. Anything but a box or
    // sphere gets a capsule two units high, so a cylinder's y scale is half its height.
    if (collider) {
        if (mesh == "Box")
            o["components"].push_back({{"class", "BoxCollider"}});
        else if (mesh == "Sphere")
            o["components"].push_back({{"class", "SphereCollider"}, {"radius", 0.5}});
        else
            o["components"].push_back({{"class", "CapsuleCollider"}, {"radius", 0.5}, {"height", 2.0}});
    }
    return o;
}

Json Slab(const std::string& name, float x0, float z0, float x1, float z1, float y0, float y1, const Color& color,
          bool collider) {
    // Needs x0 < x1, y0 < y1 and z0 < z1, or a size comes out zero or negative.
    return Shape(name, "Box", {(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2}, {x1 - x0, y1 - y0, z1 - z0}, color,
                 "Default", collider);
}

void Texture(Json& shape, const std::string& texture, float tilesX, float tilesY) {
    Json& renderer = shape["components"][1];
    renderer["texture"] = texture;
    renderer["textureScale"] = Json::array({Round(tilesX), Round(tilesY)});
}

void Turn(Json& shape, float yawDegrees) { shape["rotation"] = Json::array({0, Round(yawDegrees), 0}); }

void SeeThrough(Json& shape, float alpha) {
    Json& renderer = shape["components"][1];
    // c must not be used once blend is added: new keys can move an ordered_json object's members
    // in memory.
    Json& c = renderer["color"];
    renderer["color"] = Json::array({c[0], c[1], c[2], alpha});
    renderer["blend"] = "Transparent";
    renderer["doubleSided"] = true;
}

Color PickFacade() { return kFacades[Random::Range(0, static_cast<int>(kFacades.size()))]; }

Json Building(const std::string& name, const Vec3& foot, float w, float h, float d) {
    Color facade = PickFacade();
    // At 40 m or lower the && skips the draw, so only taller buildings use up a random number for
    // the aerial.
    return Building(name, foot, w, h, d, facade, h > 40 && Random::Range(0, 2) == 0);
}

// Windows are counted whole, at least one each way: 16 m wide and 35 m high gives 5 bays and 10
// storeys, so 1.25 by 2.5 tiles.
Json Building(const std::string& name, const Vec3& foot, float w, float h, float d, const Color& facade, bool aerial) {
    Json b = Shape(name, "Box", foot + Vec3{0, h / 2, 0}, {w, h, d}, facade, "Buildings", true);
    // The painted facade holds 4 x 4 windows: one window a bay of 3.2 m and a storey of 3.5 m.
    Texture(b, "Generated/Windows", std::max(1.0f, std::round(w / 3.2f)) / 4, std::max(1.0f, std::round(h / 3.5f)) / 4);
    b["children"] = Json::array();
    Vec3 top = foot + Vec3{0, h, 0};
    Color roof = facade * 0.7f;
    roof.a = 1;
    // A plain roof slab over the painted top, a plant-room box, sometimes an aerial.
    Attach(b, Shape("Roof_Slab", "Box", top + Vec3{0, 0.1f, 0}, {w + 0.3f, 0.2f, d + 0.3f}, roof, "Buildings", true));
    // The shift keeps the box on the roof: for w = 30 it moves up to 5 and is 6 to each side, so
    // it ends at 11 of 15.
    Attach(b, Shape("Roof_Plant", "Box", top + Vec3{Random::Range(-w / 6, w / 6), 1.2f, 0}, {w * 0.4f, 2.4f, d * 0.4f},
                    roof, "Buildings", true));
    // Twelve metres tall, from 2 to 14 above the roof: its foot is sunk in the plant room, and its
    // tip matches kAerialReach.
    if (aerial)
        Attach(b, Shape("Roof_Aerial", "Cylinder", top + Vec3{0, 8, 0}, {0.4f, 6, 0.4f}, Color(0.3f, 0.3f, 0.32f),
                        "Buildings", false));
    return b;
}

void Tree(const std::string& name, const Vec3& foot, Json& out) {
    // Few greens, so that the trees batch into few draws.
    static const std::array<Color, 3> greens = {Color(0.22f, 0.42f, 0.20f), Color(0.26f, 0.50f, 0.22f),
                                                 Color(0.20f, 0.36f, 0.18f)};
    float trunk = Random::Range(2.0f, 3.5f), crown = Random::Range(3.0f, 5.0f);
    out.push_back(Shape(name + "Trunk", "Cylinder", foot + Vec3{0, trunk / 2, 0}, {0.5f, trunk / 2, 0.5f},
                        Color(0.40f, 0.28f, 0.18f), "Default", true));
    // A round crown dips a tenth of its size below the trunk's top, so no gap shows. It has no
    // collider; only the trunk is solid.
    out.push_back(Shape(name + "Crown", Random::Range(0, 2) ? "Sphere" : "Cone", foot + Vec3{0, trunk + crown * 0.4f, 0},
                        {crown, crown, crown}, greens[Random::Range(0, 3)], "Default", false));
}

void Ring(const std::string& name, const Vec3& centre, float radius, float top, const Color& color, Json& out) {
    const int stones = std::max(12, static_cast<int>(radius * 2.2f));
    // The side of a polygon drawn round the circle, plus one width so that the outer corners
    // close: radius 9 gives 19 stones about 3.5 long.
    const float width = 0.5f, length = 2 * radius * std::tan(eng::math::kPi / stones) + width;
    for (int k = 0; k < stones; ++k) {
        float a = 2 * eng::math::kPi * k / stones;
        // Stones stand on centre.y and top is an absolute height, so top must lie above centre.y.
        // The angle runs from +z toward +x, and the same yaw lays each stone along the ring.
        Vec3 p = centre + Vec3{std::sin(a) * radius, (top - centre.y) / 2, std::cos(a) * radius};
        Json stone = Shape(name + std::to_string(k), "Box", p, {length, top - centre.y, width}, color, "Default", true);
        Turn(stone, a * eng::math::kRad2Deg);
        out.push_back(stone);
    }
}

Json Bench(const std::string& name, const Vec3& foot, float yawDegrees) {
    const Vec3 size{1.8f, 0.45f, 0.55f};
    // The long side lies along x until turned, so a yaw of 90 lays it along z.
    Json b = Shape(name, "Box", foot + Vec3{0, size.y / 2, 0}, size, Color(0.45f, 0.30f, 0.18f), "Destructibles", true);
    Turn(b, yawDegrees);
    return b;
}

// Both must still be in world terms, so attach from the top down: a crown to its shaft before the
// shaft to its base. The parent's rotation is not read, and its scale must not be zero on any
// axis. For a parent 40 high centred at 20, a child 2.4 high at 41.2 gets y 0.53 and height 0.06.
void Attach(Json& parent, Json child) {
    Vec3 at = VecOf(parent["position"]), size = VecOf(parent["scale"]);
    Vec3 p = VecOf(child["position"]), s = VecOf(child["scale"]);
    child["position"] = Fine({(p.x - at.x) / size.x, (p.y - at.y) / size.y, (p.z - at.z) / size.z});
    child["scale"] = Fine({s.x / size.x, s.y / size.y, s.z / size.z});
    if (!parent.contains("children")) parent["children"] = Json::array();
    parent["children"].push_back(std::move(child));
}

}  // namespace brakk::tools::city

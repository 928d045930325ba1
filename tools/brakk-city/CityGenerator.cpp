#include "CityGenerator.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/math/Vec.h"

namespace brakk::tools {

namespace {

using Json = nlohmann::ordered_json;
using eng::Color;
using eng::Random;
using eng::Vec3;

float Round(float v) { return std::round(v * 100.0f) / 100.0f; }
Json Arr(const Vec3& v) { return Json::array({Round(v.x), Round(v.y), Round(v.z)}); }
Json Arr(const Color& c) { return Json::array({Round(c.r), Round(c.g), Round(c.b)}); }

// A box or other primitive with its look; scale gives its size.
Json Shape(const std::string& name, const std::string& mesh, const Vec3& position, const Vec3& scale,
           const Color& color, const std::string& layer, bool collider, bool isStatic = true) {
    Json renderer = {{"class", "MeshRenderer"}, {"color", Arr(color)}, {"static", isStatic}};
    Json o = {{"name", name}, {"layer", layer}, {"position", Arr(position)}, {"scale", Arr(scale)},
              {"components", Json::array({{{"class", "MeshFilter"}, {"mesh", mesh}}, renderer})}};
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

void Texture(Json& shape, const std::string& texture, float tilesX, float tilesY) {
    Json& renderer = shape["components"][1];
    renderer["texture"] = texture;
    renderer["textureScale"] = Json::array({Round(tilesX), Round(tilesY)});
}

const std::array<Color, 8> kFacades = {
    Color(0.72f, 0.70f, 0.66f), Color(0.80f, 0.74f, 0.62f), Color(0.62f, 0.36f, 0.30f), Color(0.45f, 0.55f, 0.66f),
    Color(0.56f, 0.58f, 0.60f), Color(0.86f, 0.82f, 0.72f), Color(0.40f, 0.42f, 0.46f), Color(0.70f, 0.56f, 0.42f)};

Color Pick(const std::array<Color, 8>& palette) { return palette[Random::Range(0, static_cast<int>(palette.size()))]; }

class City {
public:
    explicit City(const CityLayout& l) : l_(l) {
        pitch_ = l_.blockSize + l_.streetWidth;
        half_ = (l_.blocksX * pitch_) * 0.5f;
        halfZ_ = (l_.blocksZ * pitch_) * 0.5f;
    }

    Json Build() {
        Json root = {{"name", "City"}, {"children", Json::array()}};
        Json& children = root["children"];
        children.push_back(Ground());
        children.push_back(Streets());
        Json blocks = {{"name", "Blocks"}, {"children", Json::array()}};
        Json props = {{"name", "StreetFurniture"}, {"children", Json::array()}};
        for (int bx = 0; bx < l_.blocksX; ++bx)
            for (int bz = 0; bz < l_.blocksZ; ++bz) {
                blocks["children"].push_back(Block(bx, bz));
                Furnish(bx, bz, props["children"]);
            }
        children.push_back(blocks);
        children.push_back(props);
        return root;
    }

private:
    Vec3 BlockCentre(int bx, int bz) const {
        return {-half_ + pitch_ * (bx + 0.5f), 0, -halfZ_ + pitch_ * (bz + 0.5f)};
    }

    Json Ground() {
        float sizeX = l_.blocksX * pitch_ + 400, sizeZ = l_.blocksZ * pitch_ + 400;
        Json g = Shape("Ground", "Box", {0, -0.5f, 0}, {sizeX, 1, sizeZ}, Color(0.36f, 0.37f, 0.38f), "Default", true);
        Texture(g, "Generated/Asphalt", sizeX / 8, sizeZ / 8);
        return g;
    }

    // Dashed centre lines along every street.
    Json Streets() {
        Json s = {{"name", "Streets"}, {"children", Json::array()}};
        const Color paint(0.92f, 0.90f, 0.80f);
        int n = 0;
        for (int i = 0; i <= l_.blocksX; ++i) {
            float x = -half_ + pitch_ * i;
            for (float z = -halfZ_ + 4; z < halfZ_ - 4; z += 8)
                s["children"].push_back(Shape("Line" + std::to_string(n++), "Box", {x, 0.01f, z}, {0.25f, 0.02f, 3.5f},
                                              paint, "Default", false));
        }
        for (int i = 0; i <= l_.blocksZ; ++i) {
            float z = -halfZ_ + pitch_ * i;
            for (float x = -half_ + 4; x < half_ - 4; x += 8)
                s["children"].push_back(Shape("Line" + std::to_string(n++), "Box", {x, 0.01f, z}, {3.5f, 0.02f, 0.25f},
                                              paint, "Default", false));
        }
        return s;
    }

    Json Block(int bx, int bz) {
        Vec3 c = BlockCentre(bx, bz);
        std::string id = std::to_string(bx) + "_" + std::to_string(bz);
        Json block = {{"name", "Block" + id}, {"children", Json::array()}};
        Json& kids = block["children"];
        Json pavement = Shape("Pavement", "Box", c + Vec3{0, 0.08f, 0}, {l_.blockSize, 0.16f, l_.blockSize},
                              Color(0.40f, 0.40f, 0.39f), "Default", true);
        kids.push_back(pavement);

        // Taller towers toward the middle of town; a few blocks are parks.
        float centrality = 1.0f - (Vec3{c.x, 0, c.z}.Length() / std::sqrt(half_ * half_ + halfZ_ * halfZ_));
        int kind = Random::Range(0, 10);
        float inner = l_.blockSize - 2 * l_.pavementWidth;
        if (kind == 0 && !(bx == l_.blocksX / 2 && bz == l_.blocksZ / 2)) {
            Park(c, inner, kids);
            return block;
        }
        int lots = kind < 4 ? 1 : 2;  // 1: one big building, 2: four lots
        float lot = inner / lots;
        for (int i = 0; i < lots; ++i)
            for (int k = 0; k < lots; ++k) {
                Vec3 lc = c + Vec3{-inner / 2 + lot * (i + 0.5f), 0, -inner / 2 + lot * (k + 0.5f)};
                float w = lot - Random::Range(2.0f, 6.0f), d = lot - Random::Range(2.0f, 6.0f);
                float h = Random::Range(8.0f, 22.0f) + centrality * centrality * Random::Range(10.0f, 70.0f);
                h = std::round(h / 3.5f) * 3.5f;  // whole storeys
                Building("Building" + std::to_string(i) + std::to_string(k), lc, w, h, d, kids);
            }
        return block;
    }

    void Building(const std::string& name, const Vec3& at, float w, float h, float d, Json& out) {
        Color facade = Pick(kFacades);
        Json b = Shape(name, "Box", at + Vec3{0, 0.16f + h / 2, 0}, {w, h, d}, facade, "Buildings", true);
        // The painted facade holds 4 x 4 windows: one window a bay of 3.2 m and a storey of 3.5 m.
        Texture(b, "Generated/Windows", std::max(1.0f, std::round(w / 3.2f)) / 4, std::max(1.0f, std::round(h / 3.5f)) / 4);
        out.push_back(b);
        // A plain roof slab over the painted top, a plant-room box, sometimes an aerial.
        Color roof = facade * 0.7f;
        roof.a = 1;
        out.push_back(Shape(name + "RoofSlab", "Box", at + Vec3{0, 0.16f + h + 0.1f, 0}, {w + 0.3f, 0.2f, d + 0.3f},
                            roof, "Buildings", false));
        out.push_back(Shape(name + "Roof", "Box", at + Vec3{Random::Range(-w / 6, w / 6), 0.16f + h + 1.2f, 0},
                            {w * 0.4f, 2.4f, d * 0.4f}, roof, "Buildings", true));
        if (h > 40 && Random::Range(0, 2) == 0)
            out.push_back(Shape(name + "Aerial", "Cylinder", at + Vec3{0, 0.16f + h + 8, 0}, {0.4f, 6, 0.4f},
                                Color(0.3f, 0.3f, 0.32f), "Buildings", false));
    }

    void Park(const Vec3& c, float inner, Json& out) {
        Json grass = Shape("Grass", "Box", c + Vec3{0, 0.2f, 0}, {inner, 0.1f, inner}, Color(0.33f, 0.52f, 0.26f),
                           "Default", false);
        out.push_back(grass);
        for (int t = 0; t < 10; ++t) {
            Vec3 p = c + Vec3{Random::Range(-inner / 2 + 3, inner / 2 - 3), 0, Random::Range(-inner / 2 + 3, inner / 2 - 3)};
            float trunk = Random::Range(2.0f, 3.5f);
            std::string n = "Tree" + std::to_string(t);
            out.push_back(Shape(n + "Trunk", "Cylinder", p + Vec3{0, 0.25f + trunk / 2, 0}, {0.5f, trunk / 2, 0.5f},
                                Color(0.40f, 0.28f, 0.18f), "Default", true));
            float crown = Random::Range(3.0f, 5.0f);
            out.push_back(Shape(n + "Crown", Random::Range(0, 2) ? "Sphere" : "Cone",
                                p + Vec3{0, 0.25f + trunk + crown * 0.4f, 0}, {crown, crown, crown},
                                Color(0.22f, Random::Range(0.40f, 0.55f), 0.20f), "Default", false));
        }
    }

    // Lamp posts along the kerbs, barrels and crates here and there.
    void Furnish(int bx, int bz, Json& out) {
        Vec3 c = BlockCentre(bx, bz);
        std::string id = std::to_string(bx) + "_" + std::to_string(bz);
        float edge = l_.blockSize / 2 - 0.8f;
        int n = 0;
        for (float t = -l_.blockSize / 2 + 6; t <= l_.blockSize / 2 - 6; t += 20) {
            const Vec3 spots[] = {{t, 0, edge}, {t, 0, -edge}, {edge, 0, t}, {-edge, 0, t}};
            for (const Vec3& s : spots) Lamp("Lamp" + id + "_" + std::to_string(n++), c + s, out);
        }
        int clusters = Random::Range(1, 4);
        for (int k = 0; k < clusters; ++k) {
            float side = Random::Range(0, 2) ? 1.0f : -1.0f;
            Vec3 base = c + (Random::Range(0, 2) ? Vec3{Random::Range(-edge, edge), 0, side * (edge - 1)}
                                                  : Vec3{side * (edge - 1), 0, Random::Range(-edge, edge)});
            int count = Random::Range(1, 4);
            for (int i = 0; i < count; ++i) {
                Vec3 p = base + Vec3{Random::Range(-1.5f, 1.5f), 0, Random::Range(-1.5f, 1.5f)};
                bool barrel = Random::Range(0, 2) != 0;
                std::string name = (barrel ? "Barrel" : "Crate") + id + "_" + std::to_string(n++);
                if (barrel) {
                    out.push_back(Shape(name, "Cylinder", p + Vec3{0, 0.16f + 0.6f, 0}, {0.8f, 0.6f, 0.8f},
                                        Random::Range(0, 2) ? Color(0.75f, 0.18f, 0.12f) : Color(0.20f, 0.38f, 0.62f),
                                        "Destructibles", true, false));
                } else {
                    Json crate = Shape(name, "Box", p + Vec3{0, 0.16f + 0.5f, 0}, {1, 1, 1}, Color(0.60f, 0.45f, 0.26f),
                                       "Destructibles", true, false);
                    crate["rotation"] = Json::array({0, Random::Range(0, 90), 0});
                    out.push_back(crate);
                }
            }
        }
    }

    void Lamp(const std::string& name, const Vec3& at, Json& out) {
        Json lamp = {{"name", name}, {"layer", "Destructibles"}, {"position", Arr(at + Vec3{0, 0.16f, 0})},
                     {"children", Json::array()}};
        lamp["children"].push_back(Shape("Pole", "Cylinder", {0, 2.5f, 0}, {0.2f, 2.5f, 0.2f},
                                         Color(0.25f, 0.27f, 0.30f), "Destructibles", true));
        Json head = Shape("Head", "Box", {0, 5.1f, 0}, {0.7f, 0.25f, 0.7f}, Color(1.0f, 0.93f, 0.7f), "Destructibles",
                          false);
        head["components"][1]["lit"] = false;
        lamp["children"].push_back(head);
        out.push_back(lamp);
    }

    CityLayout l_;
    float pitch_ = 0, half_ = 0, halfZ_ = 0;
};

}  // namespace

Json GenerateCity(const CityLayout& layout) {
    Random::Seed(layout.seed);
    return City(layout).Build();
}

}  // namespace brakk::tools

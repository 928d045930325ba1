#include "Dock.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"

namespace brakk::tools::city {

using eng::Color;
using eng::Random;
using eng::Vec3;

namespace {

// Few colours, so that the stacks batch into few draws.
const std::array<Color, 5> kContainers = {Color(0.62f, 0.17f, 0.12f), Color(0.15f, 0.30f, 0.55f),
                                          Color(0.20f, 0.44f, 0.28f), Color(0.82f, 0.45f, 0.14f),
                                          Color(0.58f, 0.59f, 0.58f)};
const std::array<Color, 3> kSheet = {Color(0.55f, 0.58f, 0.56f), Color(0.48f, 0.52f, 0.58f), Color(0.66f, 0.60f, 0.50f)};
const Color kCrane(0.80f, 0.32f, 0.14f);
const float kContainerLong = 12.2f, kContainerShort = 6.1f, kContainerWide = 2.44f, kContainerHigh = 2.6f;

// Ribbed sheet: the noise stretched tall reads as corrugation.
void Corrugated(Json& shape, float width) { Texture(shape, "Generated/Noise", width / 0.7f, 0.02f); }

// A warehouse with its doors on the side that faces doorSide (+1: +z, -1: -z).
void Warehouse(const std::string& name, const Vec3& foot, float w, float d, float doorSide, Json& out) {
    const float h = std::round(Random::Range(8.0f, 11.0f));
    Color sheet = kSheet[Random::Range(0, static_cast<int>(kSheet.size()))];
    out.push_back(Shape(name, "Box", foot + Vec3{0, h / 2, 0}, {w, h, d}, sheet, "Default", true));
    Corrugated(out.back(), w);
    // A low-pitched roof: a flat slab and a ridge.
    out.push_back(Shape(name + "Roof", "Box", foot + Vec3{0, h + 0.15f, 0}, {w + 0.6f, 0.3f, d + 0.6f}, sheet * 0.75f,
                        "Default", true));
    out.push_back(Shape(name + "Ridge", "Box", foot + Vec3{0, h + 0.6f, 0}, {w + 0.6f, 0.6f, d * 0.5f}, sheet * 0.75f,
                        "Default", true));
    // Loading doors painted on, each with a yellow band over it.
    const float door = 4.2f, doorHigh = 4.8f;
    int doors = std::max(1, static_cast<int>(w / 9));
    for (int k = 0; k < doors; ++k) {
        float x = -w / 2 + w * (k + 0.5f) / doors;
        Vec3 face = foot + Vec3{x, 0, doorSide * (d / 2 + 0.03f)};
        out.push_back(Shape(name + "Door", "Box", face + Vec3{0, doorHigh / 2, 0}, {door, doorHigh, 0.06f},
                            Color(0.30f, 0.32f, 0.34f), "Default", false));
        out.push_back(Shape(name + "DoorBand", "Box", face + Vec3{0, doorHigh + 0.25f, 0}, {door, 0.3f, 0.07f},
                            Color(0.85f, 0.68f, 0.14f), "Default", false));
    }
}

// Rows of containers along x, stacked up to three high from centre's height; rows apart by an aisle.
void ContainerYard(const Vec3& centre, float w, float d, Json& out) {
    int n = 0;
    const float aisle = 1.6f;
    int rows = static_cast<int>((d + aisle) / (kContainerWide + aisle));
    for (int row = 0; row < rows; ++row) {
        float z = centre.z - d / 2 + kContainerWide / 2 + row * (kContainerWide + aisle);
        for (float x = centre.x - w / 2; x < centre.x + w / 2 - kContainerShort;) {
            float length = Random::Range(0, 3) == 0 ? kContainerShort : kContainerLong;
            if (x + length > centre.x + w / 2) length = kContainerShort;
            int high = Random::RangeInclusive(0, 3);
            for (int level = 0; level < high; ++level) {
                Vec3 p{x + length / 2, centre.y + kContainerHigh * (level + 0.5f), z};
                Json box = Shape("Container" + std::to_string(n++), "Box", p, {length - 0.1f, kContainerHigh, kContainerWide},
                                 kContainers[Random::Range(0, static_cast<int>(kContainers.size()))], "Default", true);
                Corrugated(box, length);
                out.push_back(box);
            }
            x += length + 0.4f;
        }
    }
}

// A gantry crane on the promenade: four legs, portal beams, the machinery house and the jib out over
// the water with its trolley and spreader.
void Crane(const std::string& name, float x, float landLeg, float waterLeg, Json& out) {
    const float leg = 0.9f, spread = 7, portal = kJibHeight - 3;
    auto part = [&](const std::string& what, const Vec3& at, const Vec3& size, const Color& color, bool solid) {
        out.push_back(Shape(name + what, "Box", at, size, color, "Default", solid));
    };
    const float midZ = (landLeg + waterLeg) / 2, gauge = landLeg - waterLeg;
    for (float sx : {-1.0f, 1.0f}) {
        for (float z : {landLeg, waterLeg}) part("Leg", {x + sx * spread, kKerbTop + portal / 2, z}, {leg, portal, leg}, kCrane, true);
        // Sill and top beams between each side's land and water legs.
        for (float y : {9.0f, portal - 0.6f})
            part("Beam", {x + sx * spread, kKerbTop + y, midZ}, {leg * 0.8f, 1.0f, gauge}, kCrane, true);
    }
    for (float z : {landLeg, waterLeg}) part("Portal", {x, kKerbTop + portal - 0.6f, z}, {2 * spread + leg, 1.2f, leg}, kCrane, true);
    // The house over the legs, the jib out from its land side to far over the water.
    const float jibEnd = waterLeg - 42;
    const float houseTop = kKerbTop + portal + 4.4f;
    part("House", {x, houseTop - 2.2f, midZ - 0.5f}, {7, 4.4f, gauge + 2}, Color(0.82f, 0.82f, 0.78f), true);
    part("Jib", {x, kJibHeight + 0.8f, (landLeg + jibEnd) / 2}, {2.4f, 1.6f, landLeg - jibEnd}, kCrane, true);
    part("Mast", {x, houseTop + 5, midZ}, {1.6f, 10, 1.2f}, kCrane, true);
    // A stay from the mast's head to the jib's far end, drawn only.
    {
        Vec3 head{x, houseTop + 9.5f, midZ}, tip{x, kJibHeight + 1.6f, jibEnd + 2};
        Vec3 d = tip - head;
        Json stay = Shape(name + "Stay", "Box", (head + tip) / 2, {0.25f, 0.25f, d.Length()}, kCrane, "Default", false);
        stay["rotation"] = Json::array({Round(-std::atan2(-d.y, -d.z) * eng::math::kRad2Deg), 0, 0});
        out.push_back(stay);
    }
    float trolley = Random::Range(waterLeg - 36, waterLeg - 12);
    part("Trolley", {x, kJibHeight - 0.7f, trolley}, {3.2f, 1.4f, 3}, Color(0.82f, 0.82f, 0.78f), false);
    float hook = Random::Range(8.0f, 18.0f), hang = kJibHeight - 1.4f;
    for (float sx : {-0.8f, 0.8f})
        out.push_back(Shape(name + "Cable", "Cylinder", {x + sx, (hang + hook) / 2, trolley}, {0.06f, (hang - hook) / 2, 0.06f},
                            Color(0.2f, 0.2f, 0.2f), "Default", false));
    part("Spreader", {x, hook - 0.3f, trolley}, {kContainerLong, 0.6f, kContainerWide}, Color(0.85f, 0.68f, 0.14f), false);
}

// A container ship moored along the quay: hull, deck stacks and the bridge at its stern.
void Ship(const Vec3& bow, float length, Json& out) {
    const float beam = 22, deck = 5;
    Vec3 c = bow + Vec3{-length / 2, 0, 0};
    out.push_back(Shape("ShipHull", "Box", c + Vec3{0, (deck - 4) / 2, 0}, {length, deck + 4, beam}, Color(0.16f, 0.20f, 0.26f),
                        "Default", true));
    out.push_back(Shape("ShipBoot", "Box", c + Vec3{0, -1.2f, 0}, {length + 0.1f, 1.2f, beam + 0.1f},
                        Color(0.55f, 0.14f, 0.10f), "Default", false));
    const float bridge = 14;
    Vec3 stern = c + Vec3{-length / 2 + bridge / 2 + 2, deck, 0};
    out.push_back(Shape("ShipBridge", "Box", stern + Vec3{0, 7, 0}, {bridge, 14, beam - 4}, Color(0.86f, 0.85f, 0.80f),
                        "Default", true));
    out.push_back(Shape("ShipFunnel", "Box", stern + Vec3{-3, 16.5f, 0}, {4, 5, 4}, Color(0.75f, 0.20f, 0.14f), "Default", true));
    Json cargo = Json::array();
    ContainerYard(c + Vec3{bridge / 2 + 2, deck, 0}, length - bridge - 12, beam - 3, cargo);
    for (Json& box : cargo) {
        box["name"] = "Ship" + box["name"].get<std::string>();
        out.push_back(std::move(box));
    }
}

}  // namespace

void DockBlock(const CityGrid& grid, int bx, int bz, Json& block) {
    Vec3 c = grid.BlockCentre(bx, bz);
    std::string id = std::to_string(bx) + "_" + std::to_string(bz);
    const float r = grid.inner / 2, gap = 2;
    Vec3 foot = c + Vec3{0, kKerbTop, 0};
    switch (Random::Range(0, 3)) {
        case 0:  // one long shed to the north, containers toward the quay
            Warehouse("Warehouse" + id, foot + Vec3{0, 0, r / 2}, 2 * r - 3, r - gap, -1, block);
            ContainerYard(foot + Vec3{0, 0, -r / 2 - gap / 2}, 2 * r - 4, r - 3, block);
            break;
        case 1:  // two sheds side by side, their doors on the yard between them and the quay
            for (float side : {-1.0f, 1.0f})
                Warehouse("Warehouse" + id + (side < 0 ? "W" : "E"), foot + Vec3{side * r / 2, 0, r / 3}, r - gap,
                          r * 4 / 3 - gap, -1, block);
            ContainerYard(foot + Vec3{0, 0, -r * 2 / 3 - 1}, 2 * r - 4, r * 2 / 3 - 3, block);
            break;
        default:  // a yard of stacks with a shed at its back
            Warehouse("Warehouse" + id, foot + Vec3{-r / 2, 0, r * 2 / 3}, r - gap, r * 2 / 3 - gap, -1, block);
            ContainerYard(foot + Vec3{r / 2, 0, r * 2 / 3}, r - 4, r * 2 / 3 - 3, block);
            ContainerYard(foot + Vec3{0, 0, -r / 3}, 2 * r - 4, r * 4 / 3 - 4, block);
            break;
    }
}

Json Cranes(const CityGrid& grid) {
    Json cranes = {{"name", "Quay"}, {"children", Json::array()}};
    Json& out = cranes["children"];
    // In front of the dock's blocks but the first, so that the streets still run on to the quay.
    const int first = 2;
    const float from = -grid.half + grid.pitch * first, to = grid.half;
    const float kerb = -grid.halfZ - grid.layout.streetWidth / 2;
    const float landLeg = kerb - 1.2f, waterLeg = grid.quay + 1.4f;
    for (int bx = first + 1; bx < grid.layout.blocksX; ++bx)
        Crane("Crane" + std::to_string(bx - first - 1), grid.BlockCentre(bx, 0).x, landLeg, waterLeg, out);
    Ship({to - 10, 0, grid.quay - 14}, (to - from) * 0.8f, out);
    return cranes;
}

}  // namespace brakk::tools::city

// The city generator: what it writes is what is committed, its road markings leave the crossings
// clear, nothing solid stands on the streets, and its districts keep their rules (towers under the
// aircraft, a pond closed by its kerb).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "brakk-city/CityGenerator.h"

namespace brakk::test {
namespace {

using Json = nlohmann::ordered_json;

const Json& Child(const Json& parent, const std::string& name) {
    for (const Json& c : parent["children"])
        if (c["name"] == name) return c;
    ADD_FAILURE() << "no child " << name;
    static const Json none = Json::object({{"children", Json::array()}});
    return none;
}

// A drawn piece where it stands in the world: children are given in their parent's unit frame.
struct Piece {
    std::string name;
    float x, y, z, sx, sy, sz, yaw;
    bool solid;
    float Top() const { return y + sy / 2; }
    float Bottom() const { return y - sy / 2; }
    // Half its extent along x and z; a turned one is given all its reach both ways.
    float ExtentX() const { return yaw == 0 ? sx / 2 : std::hypot(sx, sz) / 2; }
    float ExtentZ() const { return yaw == 0 ? sz / 2 : std::hypot(sx, sz) / 2; }
};

void Collect(const Json& node, const Piece* parent, std::vector<Piece>& out) {
    Piece p{node.value("name", ""), 0, 0, 0, 1, 1, 1, 0, false};
    if (node.contains("position")) {
        p.x = node["position"][0], p.y = node["position"][1], p.z = node["position"][2];
        p.sx = node["scale"][0], p.sy = node["scale"][1], p.sz = node["scale"][2];
        if (node.contains("rotation")) p.yaw = node["rotation"][1];
        if (parent) {
            p.x = parent->x + p.x * parent->sx, p.y = parent->y + p.y * parent->sy, p.z = parent->z + p.z * parent->sz;
            p.sx *= parent->sx, p.sy *= parent->sy, p.sz *= parent->sz;
        }
        for (const Json& c : node.value("components", Json::array()))
            if (c["class"].get<std::string>().find("Collider") != std::string::npos) p.solid = true;
        // A cylinder's unit is two high.
        for (const Json& c : node.value("components", Json::array()))
            if (c["class"] == "MeshFilter" && c["mesh"] == "Cylinder") p.sy *= 2;
        out.push_back(p);
    }
    if (node.contains("children"))
        for (const Json& c : node["children"]) Collect(c, node.contains("position") ? &p : parent, out);
}

std::vector<Piece> Pieces(const Json& node) {
    std::vector<Piece> out;
    for (const Json& c : node["children"]) Collect(c, nullptr, out);
    return out;
}

TEST(CityGenerator, TheCommittedCityIsWhatTheGeneratorWrites) {
    std::ifstream in(std::string(BRAKK_CONTENT_DIR) + "/Prefabs/City/City_Prefab.json", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream committed;
    committed << in.rdbuf();
    EXPECT_TRUE(committed.str() == tools::GenerateCity({}).dump(1) + "\n")
        << "regenerate it: build/tools/brakk-city content/Prefabs/City/City_Prefab.json";
}

TEST(CityGenerator, MarkingsStopShortOfEveryCrossingAndStillMarkEveryStretch) {
    tools::CityLayout small;
    small.blocksX = 3;
    small.blocksZ = 2;
    small.streetWidth = 12;
    for (const tools::CityLayout& layout : {tools::CityLayout{}, small}) {
        SCOPED_TRACE(std::to_string(layout.blocksX) + " x " + std::to_string(layout.blocksZ));
        float pitch = layout.blockSize + layout.streetWidth, road = layout.streetWidth / 2;
        float x0 = -layout.blocksX * pitch / 2, z0 = -layout.blocksZ * pitch / 2;
        // Dashes seen on each stretch of street: by street and by the block it passes.
        std::vector<int> alongZ((layout.blocksX + 1) * layout.blocksZ), alongX((layout.blocksZ + 1) * layout.blocksX);
        Json city = tools::GenerateCity(layout);
        const Json& streets = Child(city, "Streets");
        ASSERT_FALSE(streets["children"].empty());
        for (const Json& m : streets["children"]) {
            float x = m["position"][0], z = m["position"][2], hx = m["scale"][0].get<float>() / 2,
                  hz = m["scale"][2].get<float>() / 2;
            // The nearest crossing, and how far the marking keeps from its square.
            float i = std::round((x - x0) / pitch), j = std::round((z - z0) / pitch);
            float cx = x0 + i * pitch, cz = z0 + j * pitch;
            bool clear = std::abs(x - cx) - hx >= road || std::abs(z - cz) - hz >= road;
            EXPECT_TRUE(clear) << m["name"] << " at " << x << ", " << z << " paints the crossing at " << cx << ", " << cz;
            if (m["name"].get<std::string>().rfind("Line", 0) != 0) continue;
            int block = static_cast<int>(std::floor(((hz > hx ? z - z0 : x - x0)) / pitch));
            if (hz > hx)
                ++alongZ[static_cast<int>(i) * layout.blocksZ + block];
            else
                ++alongX[static_cast<int>(j) * layout.blocksX + block];
        }
        for (int n : alongZ) EXPECT_GE(n, 3);
        for (int n : alongX) EXPECT_GE(n, 3);
    }
}

// Street furniture stands on the pavements, none of it over the kerb into the road.
TEST(CityGenerator, StreetFurnitureStandsOnThePavementsOffTheRoad) {
    tools::CityLayout small;
    small.blocksX = 3;
    small.blocksZ = 2;
    small.seed = 7;
    for (const tools::CityLayout& layout : {tools::CityLayout{}, small}) {
        SCOPED_TRACE(std::to_string(layout.blocksX) + " x " + std::to_string(layout.blocksZ));
        float pitch = layout.blockSize + layout.streetWidth;
        float x0 = -layout.blocksX * pitch / 2, z0 = -layout.blocksZ * pitch / 2;
        Json city = tools::GenerateCity(layout);
        const Json& misc = Child(city, "Misc");
        ASSERT_GT(misc["children"].size(), size_t(10 * layout.blocksX * layout.blocksZ));
        for (const Json& m : misc["children"]) {
            float x = m["position"][0], z = m["position"][2];
            // From the centre of the block it stands in, the kerb is half a block away.
            float cx = x0 + (std::floor((x - x0) / pitch) + 0.5f) * pitch;
            float cz = z0 + (std::floor((z - z0) / pitch) + 0.5f) * pitch;
            float reach = std::max(m["scale"][0].get<float>(), m["scale"][2].get<float>()) / 2;
            EXPECT_LE(std::max(std::abs(x - cx), std::abs(z - cz)) + reach, layout.blockSize / 2)
                << m["name"] << " at " << x << ", " << z << " stands in the street";
        }
    }
}

// The roads and their crossings stay open: cars drive them and the missions place their people on them.
TEST(CityGenerator, NothingSolidStandsOnTheRoads) {
    tools::CityLayout small;
    small.blocksX = 3;
    small.blocksZ = 2;
    small.seed = 11;
    for (const tools::CityLayout& layout : {tools::CityLayout{}, small}) {
        SCOPED_TRACE(std::to_string(layout.blocksX) + " x " + std::to_string(layout.blocksZ));
        float pitch = layout.blockSize + layout.streetWidth, road = layout.streetWidth / 2;
        float hx = layout.blocksX * pitch / 2, hz = layout.blocksZ * pitch / 2;
        Json city = tools::GenerateCity(layout);
        int solid = 0;
        for (const Piece& p : Pieces(city)) {
            if (!p.solid || p.name == "Ground" || p.Top() <= 0.2f) continue;
            ++solid;
            float ex = p.ExtentX(), ez = p.ExtentZ();
            // Inside the grid, the nearest street each way; beyond it no road runs.
            bool inX = p.x + ex > -hx - road && p.x - ex < hx + road, inZ = p.z + ez > -hz - road && p.z - ez < hz + road;
            float sx = -hx + std::round((p.x + hx) / pitch) * pitch, sz = -hz + std::round((p.z + hz) / pitch) * pitch;
            bool onStreetAlongZ = inZ && std::abs(p.x - sx) < ex + road - 0.01f;
            bool onStreetAlongX = inX && std::abs(p.z - sz) < ez + road - 0.01f;
            EXPECT_FALSE(onStreetAlongZ || onStreetAlongX) << p.name << " at " << p.x << ", " << p.z << " stands on a road";
        }
        EXPECT_GT(solid, 100);
    }
}

// Downtown's towers climb in tiers, each standing on the one below and inside its edges, and the
// highest point of any of them, aerials too, stays below the aircraft's cruising height.
TEST(CityGenerator, TowersRiseInSetBackTiersBelowTheAircraft) {
    tools::CityLayout big;
    big.blocksX = big.blocksZ = 10;
    big.seed = 5;
    for (const tools::CityLayout& layout : {tools::CityLayout{}, big}) {
        SCOPED_TRACE(std::to_string(layout.blocksX) + " x " + std::to_string(layout.blocksZ));
        Json city = tools::GenerateCity(layout);
        std::vector<Piece> buildings = Pieces(Child(city, "Buildings"));
        int towers = 0;
        float highest = 0, tallest = 0;
        for (const Piece& p : buildings) highest = std::max(highest, p.Top());
        for (size_t i = 0; i < buildings.size(); ++i) {
            const Piece& base = buildings[i];
            // Its tiers, in order up.
            std::vector<const Piece*> tiers{&base};
            for (const char* tier : {"_Shaft", "_Crown"})
                for (size_t k = i + 1; k < buildings.size(); ++k)
                    if (buildings[k].name == base.name + tier) tiers.push_back(&buildings[k]);
            if (tiers.size() < 3) continue;
            ++towers;
            tallest = std::max(tallest, tiers.back()->Top() - base.Bottom());
            for (size_t k = 1; k < tiers.size(); ++k) {
                const Piece &below = *tiers[k - 1], &above = *tiers[k];
                EXPECT_NEAR(above.Bottom(), below.Top(), 0.05f) << above.name << " stands on " << below.name;
                EXPECT_LE(std::abs(above.x - below.x) + above.sx / 2, below.sx / 2 - 1) << above.name;
                EXPECT_LE(std::abs(above.z - below.z) + above.sz / 2, below.sz / 2 - 1) << above.name;
            }
        }
        EXPECT_GE(towers, 3);
        EXPECT_GE(tallest, 70) << "towers, not houses";
        EXPECT_LT(highest, 105) << "into the aircraft's way";
    }
}

// Nothing at all hangs over the south avenue, where the jets take off, below the cranes' jibs:
// the cranes stand on the quay's promenade, and their jibs reach out over the water.
TEST(CityGenerator, TheCranesStandOnTheQuayAndLeaveTheRunwayOpenBelowThirtyMetres) {
    tools::CityLayout layout;
    float pitch = layout.blockSize + layout.streetWidth, road = layout.streetWidth / 2;
    float hx = layout.blocksX * pitch / 2, avenue = -layout.blocksZ * pitch / 2;
    float kerb = avenue - road, quay = kerb - 7;
    Json city = tools::GenerateCity(layout);
    std::vector<Piece> all = Pieces(city);
    int legs = 0, jibs = 0;
    for (const Piece& p : all) {
        if (p.name == "Ground" || p.Top() <= 0.2f) continue;  // the ground and the paint on it
        float ex = p.ExtentX(), ez = p.ExtentZ();
        bool over = std::abs(p.z - avenue) < ez + road && std::abs(p.x) < hx + road + ex;
        if (over) {
            EXPECT_GE(p.Bottom(), 30) << p.name << " at " << p.x << ", " << p.z << " over the runway";
        }
        if (p.name.rfind("Crane", 0) != 0) continue;
        if (p.name.find("Leg") != std::string::npos) {
            ++legs;
            EXPECT_TRUE(p.z - ez >= quay && p.z + ez <= kerb) << p.name << " off the promenade at " << p.z;
            EXPECT_LE(p.Bottom(), 0.2f) << p.name << " stands on the ground";
            // Not in the way of a walker going on from a street to the quay's edge.
            float street = -hx + std::round((p.x + hx) / pitch) * pitch;
            EXPECT_GE(std::abs(p.x - street), road + ex) << p.name << " in line with the street at " << street;
        }
        if (p.name.find("Jib") != std::string::npos) {
            ++jibs;
            EXPECT_LT(p.z - ez, quay - 25) << p.name << " reaches out over the water";
        }
    }
    EXPECT_GE(jibs, 2);
    EXPECT_EQ(legs, 4 * jibs);
}

// From the street north of the army base a walker gets through its gate to both helipads, and
// nothing solid stands on the pads where the helicopters are parked.
TEST(CityGenerator, TheHelipadsAreReachedThroughTheBasesGate) {
    tools::CityLayout layout;
    float pitch = layout.blockSize + layout.streetWidth;
    float x0 = -layout.blocksX * pitch / 2, z0 = -layout.blocksZ * pitch / 2;
    Json city = tools::GenerateCity(layout);
    std::vector<Piece> all = Pieces(city);
    // Half-metre cells over the corner block and the streets round it; a cell is blocked by what
    // stands in it between knee and head height.
    const float cell = 0.5f, from = x0 - 7, to = x0 + pitch + 7;
    const int n = static_cast<int>((to - from) / cell);
    std::vector<char> blocked(n * n, 0);
    std::vector<const Piece*> pads;
    for (const Piece& p : all) {
        if (p.name.rfind("Helipad", 0) == 0 && p.solid) pads.push_back(&p);
        if (!p.solid || p.Bottom() > 1.8f || p.Top() < 0.5f) continue;
        float ex = p.ExtentX(), ez = p.ExtentZ();
        for (int i = std::max(0, int((p.x - ex - from) / cell)); i <= std::min(n - 1, int((p.x + ex - from) / cell)); ++i)
            for (int k = std::max(0, int((p.z - ez - z0 + 7) / cell)); k <= std::min(n - 1, int((p.z + ez - z0 + 7) / cell)); ++k)
                blocked[k * n + i] = 1;
    }
    ASSERT_EQ(pads.size(), 2u);
    // Flooded from the middle of the street to the north of the block.
    std::vector<char> reached(n * n, 0);
    std::vector<int> open{static_cast<int>((pitch + 7 - 0.5f) / cell) * n + n / 2};
    reached[open[0]] = 1;
    while (!open.empty()) {
        int c = open.back();
        open.pop_back();
        int i = c % n, k = c / n;
        for (auto [di, dk] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            int a = i + di, b = k + dk;
            if (a < 0 || b < 0 || a >= n || b >= n || reached[b * n + a] || blocked[b * n + a]) continue;
            reached[b * n + a] = 1;
            open.push_back(b * n + a);
        }
    }
    for (const Piece* pad : pads) {
        SCOPED_TRACE(pad->name);
        int i = int((pad->x - from) / cell), k = int((pad->z - z0 + 7) / cell);
        EXPECT_TRUE(reached[k * n + i]) << "cannot be walked to";
        // Clear of anything solid but the pad itself over its whole square, up to a rotor's height.
        for (const Piece& p : all)
            if (p.solid && &p != pad && p.Bottom() < 8 && p.Top() > pad->Top() + 0.05f) {
                float ex = p.ExtentX(), ez = p.ExtentZ();
                EXPECT_FALSE(std::abs(p.x - pad->x) < ex + pad->sx / 2 && std::abs(p.z - pad->z) < ez + pad->sz / 2)
                    << p.name << " on the pad";
            }
    }
}

// The highway's carriageways run the width of the town with nothing solid on them below a lorry's
// height; a car driving up either ring street comes straight on to the near one, and up the middle
// street across both.
TEST(CityGenerator, TheHighwaysLanesAreFreeAndTheStreetsLeadOnToThem) {
    tools::CityLayout layout;
    float pitch = layout.blockSize + layout.streetWidth, road = layout.streetWidth / 2;
    float hx = layout.blocksX * pitch / 2, northKerb = layout.blocksZ * pitch / 2 + road;
    Json city = tools::GenerateCity(layout);
    std::vector<Piece> all = Pieces(city);
    std::vector<Piece> lanes;
    for (const Piece& p : all)
        if (p.name.rfind("Carriageway", 0) == 0) lanes.push_back(p);
    ASSERT_EQ(lanes.size(), 2u);
    for (const Piece& lane : lanes) {
        SCOPED_TRACE(lane.name);
        EXPECT_GE(lane.sx, 2 * hx) << "from one side of town to the other";
        EXPECT_GE(lane.sz, 2 * 3.5f) << "two lanes";
        for (const Piece& p : all) {
            if (!p.solid || p.Top() <= 0.2f || p.Bottom() >= 4.5f || p.name == "Ground") continue;
            float ex = p.ExtentX(), ez = p.ExtentZ();
            EXPECT_FALSE(std::abs(p.x - lane.x) < ex + lane.sx / 2 && std::abs(p.z - lane.z) < ez + lane.sz / 2)
                << p.name << " at " << p.x << ", " << p.z << " on the lanes";
        }
    }
    // Straight on from the street's end: nothing to drive into between the kerb and the lanes' far side.
    float nearSide = std::min(lanes[0].z + lanes[0].sz / 2, lanes[1].z + lanes[1].sz / 2);
    float farSide = std::max(lanes[0].z + lanes[0].sz / 2, lanes[1].z + lanes[1].sz / 2);
    for (float street : {-hx, 0.0f, hx}) {
        SCOPED_TRACE(street);
        float farthest = street == 0 ? farSide : nearSide;
        for (const Piece& p : all) {
            if (!p.solid || p.Top() <= 0.2f || p.Bottom() >= 4.5f || p.name == "Ground") continue;
            float ex = p.ExtentX(), ez = p.ExtentZ();
            bool inWay = std::abs(p.x - street) < ex + road - 1 && p.z + ez > northKerb && p.z - ez < farthest;
            EXPECT_FALSE(inWay) << p.name << " at " << p.x << ", " << p.z << " closes the way on";
        }
    }
}

// The pond is water to wade through, closed all round by its kerb.
TEST(CityGenerator, TheParksPondIsClosedByItsKerb) {
    Json city = tools::GenerateCity({});
    std::vector<Piece> blocks = Pieces(Child(city, "Blocks"));
    auto water = std::find_if(blocks.begin(), blocks.end(), [](const Piece& p) { return p.name == "PondWater"; });
    ASSERT_NE(water, blocks.end());
    EXPECT_FALSE(water->solid);
    float radius = water->sx / 2;
    std::vector<const Piece*> kerb;
    for (const Piece& p : blocks)
        if (p.name.rfind("PondKerb", 0) == 0) kerb.push_back(&p);
    // Every way out of the pond meets a solid kerb stone at its edge, low enough to step over.
    for (int k = 0; k < 360; k += 5) {
        float a = k * 3.14159265f / 180;
        float x = water->x + std::sin(a) * radius, z = water->z + std::cos(a) * radius;
        bool met = std::any_of(kerb.begin(), kerb.end(), [&](const Piece* s) {
            float t = s->yaw * 3.14159265f / 180, dx = x - s->x, dz = z - s->z;
            float lx = dx * std::cos(t) - dz * std::sin(t), lz = dx * std::sin(t) + dz * std::cos(t);
            return s->solid && s->Top() < 0.6f && std::abs(lx) <= s->sx / 2 && std::abs(lz) <= s->sz / 2;
        });
        EXPECT_TRUE(met) << "a gap in the kerb at " << k << " degrees";
    }
}

}  // namespace
}  // namespace brakk::test

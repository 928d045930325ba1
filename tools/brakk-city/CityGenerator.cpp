#include "CityGenerator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ArmyBase.h"
#include "CityGrid.h"
#include "CityPark.h"
#include "CityPieces.h"
#include "Dock.h"
#include "Downtown.h"
#include "Highway.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/math/Vec.h"

namespace brakk::tools {

namespace {

using eng::Color;
using eng::Random;
using eng::Vec3;
using namespace city;

// How far the ground and the harbour water run out beyond the city's edge: far enough that
// their own edge lies deep in the fog.
const float kOutskirts = 600;

struct Crossing {
    int i, j;  // street numbers across x and along z
};

class City {
public:
    explicit City(const CityLayout& l) : g_(l), l_(g_.layout) {}

    Json Build() {
        Json root = {{"name", "City"}, {"children", Json::array()}};
        Json& children = root["children"];
        children.push_back(Ground());
        children.push_back(Streets());
        // The mission hands Buildings and Misc to the destructibles by name: everything drawn below
        // them breaks, so pavements, parks and the edge stay out of them.
        Json blocks = {{"name", "Blocks"}, {"children", Json::array()}};
        Json buildings = {{"name", "Buildings"}, {"children", Json::array()}};
        Json misc = {{"name", "Misc"}, {"children", Json::array()}};
        // Each block and its furniture draw from streams of their own, so that a change to one district
        // leaves the others as they were.
        for (int bx = 0; bx < l_.blocksX; ++bx)
            for (int bz = 0; bz < l_.blocksZ; ++bz) {
                SeedFor(bx, bz, 0);
                blocks["children"].push_back(Block(bx, bz, buildings["children"], misc["children"]));
                SeedFor(bx, bz, 1);
                Furnish(bx, bz, misc["children"]);
            }
        children.push_back(blocks);
        children.push_back(Runway());
        children.push_back(buildings);
        Random::Seed(l_.seed);
        children.push_back(Edge());
        if (l_.blocksX > 2 && g_.Of(2, 0) == District::Dock) children.push_back(Cranes(g_));
        for (int bx = 0; bx < l_.blocksX; ++bx)
            for (int bz = 0; bz < l_.blocksZ; ++bz) {
                SeedFor(bx, bz, 2);
                Dress(bx, bz, misc["children"]);
            }
        children.push_back(misc);
        return root;
    }

private:
    void SeedFor(int bx, int bz, int part) const {
        Random::Seed(l_.seed * 1000003u + static_cast<uint64_t>((bx * 131 + bz) * 4 + part));
    }

    Vec3 BlockCentre(int bx, int bz) const { return g_.BlockCentre(bx, bz); }

    Json Ground() {
        float x = g_.east + kOutskirts;
        Json g = Slab("Ground", -x, g_.quay, x, g_.north + kOutskirts, -1, 0, Color(0.36f, 0.37f, 0.38f), true);
        Texture(g, "Generated/Asphalt", 2 * x / 8, (g_.north + kOutskirts - g_.quay) / 8);
        return g;
    }

    // The city's edge, closed all round: terraces along the north, east and west whose facades stand
    // flush and touch, and to the south a quay over the harbour with a fence along it.
    Json Edge() {
        Json e = {{"name", "Edge"}, {"children", Json::array()}};
        Json& out = e["children"];
        float kerbX = g_.half + l_.streetWidth / 2, kerbZ = g_.halfZ + l_.streetWidth / 2;
        out.push_back(Slab("PavementWest", -g_.east, g_.quay, -kerbX, g_.north, 0, 0.16f, kPavement, true));
        out.push_back(Slab("PavementEast", kerbX, g_.quay, g_.east, g_.north, 0, 0.16f, kPavement, true));
        // Where the highway runs behind it, the north pavement opens at the ends of the streets that lead on to it.
        float from = -kerbX;
        for (float gap : g_.highway ? HighwayOpenings(g_) : std::vector<float>{}) {
            float a = gap - l_.streetWidth / 2, b = gap + l_.streetWidth / 2;
            if (a > from) out.push_back(Slab("PavementNorth", from, kerbZ, a, g_.northPavement, 0, 0.16f, kPavement, true));
            from = std::max(from, b);
        }
        if (from < kerbX) out.push_back(Slab("PavementNorth", from, kerbZ, kerbX, g_.northPavement, 0, 0.16f, kPavement, true));
        out.push_back(Slab("Promenade", -kerbX, g_.quay, kerbX, -kerbZ, 0, 0.16f, kPavement, true));
        // The north terrace runs on past the corners, so that they are built over too.
        const float minDepth = 16, maxDepth = 24;
        Terrace("North", -g_.east - minDepth, g_.east + minDepth, g_.north, {0, 0, 1}, minDepth, maxDepth, out);
        Terrace("East", g_.quay, g_.north, g_.east, {1, 0, 0}, minDepth, maxDepth, out);
        Terrace("West", g_.quay, g_.north, -g_.east, {-1, 0, 0}, minDepth, maxDepth, out);
        Harbour(out);
        if (g_.highway) out.push_back(Highway(g_));
        return e;
    }

    // Buildings side by side from one end of the edge to the other, facades on the line facing town.
    void Terrace(const std::string& name, float from, float to, float facade, const Vec3& outward, float minDepth,
                 float maxDepth, Json& out) {
        bool alongX = outward.z != 0;
        int n = 0;
        for (float t = from; t < to - 0.01f;) {
            float w = Random::Range(26.0f, 48.0f);
            if (to - t - w < minDepth) w = to - t;  // no sliver at the end
            float d = Random::Range(minDepth, maxDepth);
            float h = std::round(Random::Range(14.0f, 32.0f) / 3.5f) * 3.5f;
            float across = facade + (outward.x + outward.z) * d / 2;
            Vec3 at = alongX ? Vec3{t + w / 2, kKerbTop, across} : Vec3{across, kKerbTop, t + w / 2};
            out.push_back(Building("Terrace" + name + std::to_string(n++), at, alongX ? w : d, h, alongX ? d : w));
            t += w;
        }
    }

    // Along the south edge: the quay wall down to the water, and on top a parapet and a fence.
    void Harbour(Json& out) {
        float x = g_.east + kOutskirts;
        const Color stone(0.55f, 0.52f, 0.47f), steel(0.25f, 0.27f, 0.30f);
        out.push_back(Slab("QuayWall", -x, g_.quay - 0.8f, x, g_.quay, -2.6f, 0.16f, stone * 0.8f, true));
        out.push_back(
            Slab("Water", -x, g_.quay - kOutskirts, x, g_.quay - 0.8f, -1.8f, -1.6f, Color(0.20f, 0.31f, 0.36f), false));
        out.push_back(Slab("Parapet", -g_.east, g_.quay, g_.east, g_.quay + 0.6f, 0.16f, 1.1f, stone, true));
        // See-through mesh up to the rail; it is what stops a walker, not the posts.
        const Color wire(0.62f, 0.64f, 0.66f);
        Json mesh = Slab("Fence", -g_.east, g_.quay + 0.27f, g_.east, g_.quay + 0.33f, 1.1f, 3.2f, wire, true);
        SeeThrough(mesh, 0.25f);
        out.push_back(mesh);
        out.push_back(Slab("Rail", -g_.east, g_.quay + 0.24f, g_.east, g_.quay + 0.36f, 3.2f, 3.32f, steel, false));
        int n = 0;
        for (float px = -g_.east + 6; px < g_.east; px += 12)
            out.push_back(Shape("Post" + std::to_string(n++), "Cylinder", {px, 2.21f, g_.quay + 0.3f},
                                {0.12f, 1.1f, 0.12f}, steel, "Default", false));
    }

    Vec3 CrossingCentre(const Crossing& c) const { return {-g_.half + g_.pitch * c.i, 0, -g_.halfZ + g_.pitch * c.j}; }
    bool IsCorner(const Crossing& c) const {
        return (c.i == 0 || c.i == l_.blocksX) && (c.j == 0 || c.j == l_.blocksZ);
    }
    bool HasZebra(const Crossing& c) const { return c.i == l_.blocksX / 2 && c.j == l_.blocksZ / 2; }

    // Markings on each stretch of street between two crossings; nothing is painted inside a crossing.
    Json Streets() {
        Json s = {{"name", "Streets"}, {"children", Json::array()}};
        for (int i = 0; i <= l_.blocksX; ++i)
            for (int j = 0; j < l_.blocksZ; ++j) Stretch({i, j}, {i, j + 1}, s["children"]);
        for (int j = 0; j <= l_.blocksZ; ++j)
            for (int i = 0; i < l_.blocksX; ++i) Stretch({i, j}, {i + 1, j}, s["children"]);
        return s;
    }

    // Centre dashes, a stop line across the lane that meets a crossing (none at the corners, where
    // the road only bends), and zebra stripes in front of the middle crossing.
    void Stretch(const Crossing& from, const Crossing& to, Json& out) {
        Vec3 a = CrossingCentre(from);
        Vec3 along = (CrossingCentre(to) - a) / g_.pitch;
        Vec3 right = {along.z, 0, -along.x};  // traffic keeps right: the lane on this side heads along
        bool alongZ = along.z != 0;
        auto size = [&](float lengthwise, float across) {
            return alongZ ? Vec3{across, 0.02f, lengthwise} : Vec3{lengthwise, 0.02f, across};
        };
        // A mark at distance at from the first crossing's centre, across to the right of the centre line.
        auto paint = [&](const std::string& name, float at, float across, const Vec3& size) {
            Vec3 p = a + along * at + right * across + Vec3{0, 0.01f, 0};
            out.push_back(Shape(name + std::to_string(markings_++), "Box", p, size, kPaint, "Default", false));
        };
        float road = l_.streetWidth / 2;
        // How far from the crossing's edge at each end the dashes keep.
        float clear[2] = {0, 0};
        const Crossing* ends[2] = {&from, &to};
        for (int e = 0; e < 2; ++e) {
            float sign = e == 0 ? 1.0f : -1.0f;  // away from this end's crossing
            float edge = e == 0 ? road : g_.pitch - road;
            float d = 0.5f;
            if (HasZebra(*ends[e])) {
                const float stripe = 0.6f, depth = 3.0f;
                int stripes = static_cast<int>((2 * road - 1 + stripe) / (2 * stripe));
                for (int k = 0; k < stripes; ++k)
                    paint("Zebra", edge + sign * (d + depth / 2), (k - (stripes - 1) * 0.5f) * 2 * stripe,
                          size(depth, stripe));
                d += depth + 0.5f;
            }
            if (!IsCorner(*ends[e])) {
                // The lane that meets this end is on the right of traffic heading into it.
                float lane = road - 0.5f;
                paint("StopLine", edge + sign * (d + 0.2f), -sign * (0.2f + lane / 2), size(0.4f, lane));
                d += 0.4f;
            }
            clear[e] = d + 2.0f;
        }
        const float dash = 3.5f, gap = 4.5f;
        float first = road + clear[0], last = g_.pitch - road - clear[1];
        int dashes = static_cast<int>((last - first + gap) / (dash + gap));
        float start = (first + last) / 2 - (dashes * (dash + gap) - gap) / 2;
        for (int k = 0; k < dashes; ++k) paint("Line", start + k * (dash + gap) + dash / 2, 0, size(dash, 0.25f));
    }

    static std::string Id(int bx, int bz) { return std::to_string(bx) + "_" + std::to_string(bz); }

    // The block's pavement and what its district puts on it: its breakable buildings go to buildingsOut,
    // its benches to miscOut.
    Json Block(int bx, int bz, Json& buildingsOut, Json& miscOut) {
        Vec3 c = BlockCentre(bx, bz);
        std::string id = Id(bx, bz);
        Json block = {{"name", "Block" + id}, {"children", Json::array()}};
        Json& kids = block["children"];
        kids.push_back(Shape("Pavement", "Box", c + Vec3{0, kKerbTop / 2, 0}, {l_.blockSize, kKerbTop, l_.blockSize},
                             kPavement, "Default", true));
        switch (g_.Of(bx, bz)) {
            case District::Army: ArmyBlock(g_, bx, bz, kids); break;
            case District::Dock: DockBlock(g_, bx, bz, kids); break;
            case District::Downtown: DowntownBlock(g_, bx, bz, kids, buildingsOut, miscOut); break;
            case District::Park: ParkBlock(g_, bx, bz, kids, miscOut); break;
            case District::Town: Houses(bx, bz, buildingsOut); break;
        }
        return block;
    }

    // One big building or four on their lots, taller toward the middle of town.
    void Houses(int bx, int bz, Json& out) {
        Vec3 c = BlockCentre(bx, bz);
        float centrality = 1.0f - (Vec3{c.x, 0, c.z}.Length() / std::sqrt(g_.half * g_.half + g_.halfZ * g_.halfZ));
        int lots = Random::Range(0, 10) < 4 ? 1 : 2;
        float inner = g_.inner, lot = inner / lots;
        for (int i = 0; i < lots; ++i)
            for (int k = 0; k < lots; ++k) {
                Vec3 lc = c + Vec3{-inner / 2 + lot * (i + 0.5f), kKerbTop, -inner / 2 + lot * (k + 0.5f)};
                float w = lot - Random::Range(2.0f, 6.0f), d = lot - Random::Range(2.0f, 6.0f);
                float h = Random::Range(8.0f, 22.0f) + centrality * centrality * Random::Range(10.0f, 70.0f);
                h = std::round(h / 3.5f) * 3.5f;  // whole storeys
                out.push_back(Building("Building_" + Id(bx, bz) + "_" + std::to_string(i * lots + k), lc, w, h, d));
            }
    }

    // The south avenue doubles as the jets' runway: threshold bars across it at both ends, an aiming
    // mark further in.
    Json Runway() {
        Json r = {{"name", "Runway"}, {"children", Json::array()}};
        Json& out = r["children"];
        const float z = -g_.halfZ, road = l_.streetWidth / 2;
        int n = 0;
        auto mark = [&](float x, float across, const Vec3& size) {
            out.push_back(Shape("RunwayMark" + std::to_string(n++), "Box", {x, 0.012f, z + across}, size, kPaint, "Default",
                                false));
        };
        for (float end : {-1.0f, 1.0f}) {
            float threshold = end * (g_.half - road - 8);
            for (int bar = 0; bar < 6; ++bar) mark(threshold, -road + 1.4f + bar * (2 * road - 2.8f) / 5, {6, 0.02f, 0.7f});
            float aim = threshold - end * 30;
            for (float side : {-1.0f, 1.0f}) mark(aim, side * road / 2, {10, 0.02f, 1.2f});
        }
        return r;
    }

    // Lamp posts along the kerbs, barrels and crates here and there. The first word of each name,
    // up to its "_", is the kind of breakable thing it is.
    void Furnish(int bx, int bz, Json& out) {
        Vec3 c = BlockCentre(bx, bz);
        std::string id = Id(bx, bz);
        float edge = l_.blockSize / 2 - 0.8f;
        int n = 0;
        for (float t = -l_.blockSize / 2 + 6; t <= l_.blockSize / 2 - 6; t += 20) {
            const Vec3 spots[] = {{t, 0, edge}, {t, 0, -edge}, {edge, 0, t}, {-edge, 0, t}};
            for (const Vec3& s : spots) Lamp("LampPost_" + id + "_" + std::to_string(n++), c + s, out);
        }
        int clusters = Random::Range(1, 4);
        for (int k = 0; k < clusters; ++k) {
            float side = Random::Range(0, 2) ? 1.0f : -1.0f;
            Vec3 base = c + (Random::Range(0, 2) ? Vec3{Random::Range(-edge, edge), 0, side * (edge - 1)}
                                                  : Vec3{side * (edge - 1), 0, Random::Range(-edge, edge)});
            int count = Random::Range(1, 4);
            for (int i = 0; i < count; ++i) {
                Vec3 p = base + Vec3{Random::Range(-1.5f, 1.5f), 0, Random::Range(-1.5f, 1.5f)};
                // Kept back from the kerb at the corners, a turned crate's corner too.
                const float keep = l_.blockSize / 2 - 0.75f;
                p = {std::clamp(p.x, c.x - keep, c.x + keep), 0, std::clamp(p.z, c.z - keep, c.z + keep)};
                taken_.push_back(p);
                bool barrel = Random::Range(0, 2) != 0;
                if (barrel) {
                    bool red = Random::Range(0, 2) != 0;
                    out.push_back(Shape((red ? "RedBarrel_" : "Barrel_") + id + "_" + std::to_string(n++), "Cylinder",
                                        p + Vec3{0, 0.16f + 0.6f, 0}, {0.8f, 0.6f, 0.8f},
                                        red ? Color(0.75f, 0.18f, 0.12f) : Color(0.20f, 0.38f, 0.62f), "Destructibles",
                                        true));
                } else {
                    Json crate = Shape("Crate_" + id + "_" + std::to_string(n++), "Box", p + Vec3{0, 0.16f + 0.5f, 0},
                                       {1, 1, 1}, Color(0.60f, 0.45f, 0.26f), "Destructibles", true);
                    crate["rotation"] = Json::array({0, Random::Range(0, 90), 0});
                    out.push_back(crate);
                }
            }
        }
    }

    // The pole is the lamp post; its head, a child, breaks on its own or goes down with it.
    void Lamp(const std::string& name, const Vec3& at, Json& out) {
        taken_.push_back(at);
        Json pole = Shape(name, "Cylinder", at + Vec3{0, 0.16f + 2.5f, 0}, {0.2f, 2.5f, 0.2f},
                          Color(0.25f, 0.27f, 0.30f), "Destructibles", true);
        Json head = Shape("LampHead", "Box", {0, 2.6f / 2.5f, 0}, {0.7f / 0.2f, 0.25f / 2.5f, 0.7f / 0.2f},
                          Color(1.0f, 0.93f, 0.7f), "Destructibles", false);
        head["components"][1]["lit"] = false;
        pole["children"] = Json::array({head});
        out.push_back(pole);
    }

    // Bins, hydrants and benches along the kerb; safes and drinks machines back against the
    // buildings' side of the pavement. Nothing stands on the road or within reach of another thing.
    void Dress(int bx, int bz, Json& out) {
        Vec3 c = BlockCentre(bx, bz);
        std::string id = Id(bx, bz);
        float kerb = l_.blockSize / 2, inner = kerb - l_.pavementWidth;
        int n = 0;
        struct Kind {
            const char* name;
            const char* mesh;
            Vec3 size;
            Color color;
            float fromKerb;  // centre's distance in from the kerb
            int least, most;
        };
        const Kind kinds[] = {
            {"Bin", "Cylinder", {0.6f, 1.0f, 0.6f}, Color(0.18f, 0.32f, 0.22f), 1.2f, 1, 3},
            {"Hydrant", "Cylinder", {0.35f, 0.8f, 0.35f}, Color(0.85f, 0.68f, 0.14f), 0.6f, 0, 2},
            {"Bench", "Box", {1.8f, 0.45f, 0.55f}, Color(0.45f, 0.30f, 0.18f), 2.2f, 0, 3},
            {"Safe", "Box", {0.8f, 0.9f, 0.8f}, Color(0.22f, 0.26f, 0.24f), kerb - inner - 0.45f, 0, 1},
            {"BeverageMachine", "Box", {1.0f, 1.9f, 0.8f}, Color(0.80f, 0.12f, 0.15f), kerb - inner - 0.45f, 0, 2},
        };
        for (const Kind& kind : kinds) {
            int count = Random::RangeInclusive(kind.least, kind.most);
            for (int k = 0; k < count; ++k)
                for (int attempt = 0; attempt < 8; ++attempt) {
                    int side = Random::Range(0, 4);
                    float along = Random::Range(-inner + 1, inner - 1), across = kerb - kind.fromKerb;
                    bool alongX = side < 2;  // the kerbs facing north and south run along x
                    Vec3 p = c + (alongX ? Vec3{along, 0, side == 0 ? across : -across}
                                         : Vec3{side == 2 ? across : -across, 0, along});
                    if (!Free(p, 2.5f)) continue;
                    taken_.push_back(p);
                    Color color = kind.color;
                    if (std::string(kind.name) == "BeverageMachine" && Random::Range(0, 2)) color = Color(0.12f, 0.30f, 0.75f);
                    Json o = Shape(std::string(kind.name) + "_" + id + "_" + std::to_string(n++), kind.mesh,
                                   p + Vec3{0, 0.16f + kind.size.y / 2, 0},
                                   std::string(kind.mesh) == "Cylinder" ? Vec3{kind.size.x, kind.size.y / 2, kind.size.z}
                                                                         : kind.size,
                                   color, "Destructibles", true);
                    if (!alongX) o["rotation"] = Json::array({0, 90, 0});
                    out.push_back(o);
                    break;
                }
        }
    }

    bool Free(const Vec3& p, float clearance) const {
        for (const Vec3& t : taken_)
            if (Vec3::Distance(t, p) < clearance) return false;
        return true;
    }

    CityGrid g_;
    const CityLayout& l_;
    int markings_ = 0;
    std::vector<Vec3> taken_;  // where street furniture already stands
};

}  // namespace

Json GenerateCity(const CityLayout& layout) {
    Random::Seed(layout.seed);
    return City(layout).Build();
}

}  // namespace brakk::tools

#include "Highway.h"

#include <string>

namespace brakk::tools::city {

using eng::Color;
using eng::Vec3;

namespace {

// Across, from the pavement's edge northward.
const float kBarrier = 0.5f, kShoulder = 1.0f, kLane = 3.75f, kInnerShoulder = 0.7f, kMedian = 1.6f;
const float kCarriageway = kShoulder + 2 * kLane + kInnerShoulder;
// Under the sign gantries.
const float kClearance = 4.9f;
const Color kSteel(0.62f, 0.64f, 0.66f), kConcrete(0.68f, 0.67f, 0.63f);

bool InOpening(const std::vector<float>& openings, float x, float half) {
    for (float o : openings)
        if (std::abs(x - o) < half) return true;
    return false;
}

// A guardrail from x0 to x1 at z, broken where a street leads on: the rail is solid, the posts are drawn only.
void Guardrail(float x0, float x1, float z, const std::vector<float>& openings, float gap, Json& out) {
    float from = x0;
    auto rail = [&](float a, float b) {
        if (b - a < 1) return;
        out.push_back(Slab("GuardRail", a, z - 0.06f, b, z + 0.06f, 0.5f, 0.85f, kSteel, true));
        for (float x = a + 1; x < b; x += 6)
            out.push_back(Shape("GuardRailPost", "Box", {x, 0.42f, z + 0.12f}, {0.15f, 0.84f, 0.15f}, kSteel * 0.7f,
                                "Default", false));
    };
    for (float o : openings) {
        if (o + gap < x0 || o - gap > x1) continue;
        rail(from, o - gap);
        from = o + gap;
    }
    rail(from, x1);
}

// Dashed lines between the lanes and solid lines along their edges, on the carriageway from z0 north.
void Markings(float x0, float x1, float z0, const std::vector<float>& openings, Json& out) {
    const Color paint = kPaint;
    for (float edge : {z0 + kShoulder, z0 + kShoulder + 2 * kLane})
        out.push_back(Slab("HighwayEdgeLine", x0, edge - 0.1f, x1, edge + 0.1f, 0.01f, 0.03f, paint, false));
    float divider = z0 + kShoulder + kLane;
    for (float x = x0 + 4; x + 6 < x1; x += 15)
        if (!InOpening(openings, x + 3, 10))
            out.push_back(Slab("HighwayLaneLine", x, divider - 0.08f, x + 6, divider + 0.08f, 0.01f, 0.03f, paint, false));
}

// A lamp on the median: a tall pole with an arm and a lamp over each carriageway.
void MedianLamp(float x, float z, Json& out) {
    const float h = 10;
    out.push_back(Shape("HighwayLampPole", "Cylinder", {x, h / 2, z}, {0.25f, h / 2, 0.25f}, kSteel * 0.8f, "Default", false));
    for (float side : {-1.0f, 1.0f}) {
        out.push_back(Shape("HighwayLampArm", "Box", {x, h - 0.1f, z + side * 1.6f}, {0.15f, 0.15f, 3.2f}, kSteel * 0.8f,
                            "Default", false));
        Json head = Shape("HighwayLampHead", "Box", {x, h - 0.3f, z + side * 3.1f}, {0.5f, 0.2f, 1.0f},
                          Color(1.0f, 0.93f, 0.7f), "Default", false);
        head["components"][1]["lit"] = false;
        out.push_back(head);
    }
}

// A gantry over the whole road, legs on the pavement and by the terrace, a green sign over each
// carriageway facing its traffic.
void SignGantry(const std::string& name, float x, float south, float north, float z0, Json& out) {
    const float top = 7.2f;
    for (float z : {south, north})
        out.push_back(Shape(name + "Leg", "Box", {x, top / 2, z}, {0.5f, top, 0.5f}, kSteel, "Default", true));
    out.push_back(Shape(name + "Beam", "Box", {x, top - 0.2f, (south + north) / 2}, {0.6f, 0.8f, north - south + 0.5f},
                        kSteel, "Default", true));
    const Color green(0.10f, 0.38f, 0.22f), white(0.90f, 0.90f, 0.86f);
    for (int k = 0; k < 2; ++k) {
        float mid = z0 + kBarrier + (k == 0 ? kCarriageway / 2 : kCarriageway + kMedian + kCarriageway / 2);
        float facing = k == 0 ? -1.0f : 1.0f;  // eastbound traffic sees the west face
        const float high = 2.2f, wide = 6.5f;
        Vec3 centre{x + facing * 0.45f, kClearance + high / 2, mid};
        out.push_back(Shape(name + "Sign", "Box", centre, {0.15f, high, wide}, green, "Default", true));
        // The lettering, as strokes.
        for (int line = 0; line < 2; ++line)
            out.push_back(Shape(name + "SignText", "Box", centre + Vec3{facing * 0.09f, 0.35f - line * 0.7f, 0},
                                {0.02f, 0.25f, wide * (line == 0 ? 0.7f : 0.45f)}, white, "Default", false));
        out.push_back(Shape(name + "SignArrow", "Box", centre + Vec3{facing * 0.09f, -0.35f, wide * 0.32f}, {0.02f, 0.6f, 0.25f},
                            white, "Default", false));
    }
}

}  // namespace

std::vector<float> HighwayOpenings(const CityGrid& grid) {
    // The two ring streets at the corners and the middle street.
    return {-grid.half, -grid.half + grid.pitch * (grid.layout.blocksX / 2), grid.half};
}

Json Highway(const CityGrid& grid) {
    Json h = {{"name", "Highway"}, {"children", Json::array()}};
    Json& out = h["children"];
    const float x0 = -grid.half - grid.layout.streetWidth / 2, x1 = -x0, z0 = grid.northPavement;
    const std::vector<float> openings = HighwayOpenings(grid);
    const float gap = grid.layout.streetWidth / 2;
    const float south = z0 + kBarrier, medianZ = south + kCarriageway + kMedian / 2;
    const float northEdge = medianZ + kMedian / 2 + kCarriageway;
    Json surface = Slab("HighwaySurface", x0, z0, x1, northEdge + kBarrier, 0, 0.01f, Color(0.28f, 0.29f, 0.30f), false);
    Texture(surface, "Generated/Asphalt", (x1 - x0) / 8, (northEdge + kBarrier - z0) / 8);
    out.push_back(surface);
    // The carriageways, named for what must stay free on them.
    out.push_back(Slab("CarriagewayEast", x0, south, x1, south + kCarriageway, 0.01f, 0.012f, Color(0.28f, 0.29f, 0.30f), false));
    out.push_back(Slab("CarriagewayWest", x0, northEdge - kCarriageway, x1, northEdge, 0.01f, 0.012f,
                       Color(0.28f, 0.29f, 0.30f), false));
    Markings(x0, x1, south, openings, out);
    Markings(x0, x1, northEdge - kCarriageway, {}, out);
    // Crash barriers along both sides, the southern one open to the streets; the median's concrete
    // barrier has one crossing, at the middle street.
    Guardrail(x0, x1, south - kBarrier / 2, openings, gap, out);
    Guardrail(x0, x1, northEdge + kBarrier / 2, {}, gap, out);
    const float middle = openings[1];
    for (auto [a, b] : {std::pair{x0, middle - gap}, std::pair{middle + gap, x1}}) {
        out.push_back(Slab("MedianBarrier", a, medianZ - 0.3f, b, medianZ + 0.3f, 0, 0.8f, kConcrete, true));
        out.push_back(Slab("MedianBarrierFoot", a, medianZ - 0.45f, b, medianZ + 0.45f, 0, 0.25f, kConcrete, true));
        for (float x = a + 20; x < b - 5; x += 40) MedianLamp(x, medianZ, out);
    }
    // The gantries' far legs stand against the terrace.
    int n = 0;
    for (float x : {-grid.half + grid.pitch * 1.5f, grid.half - grid.pitch * 1.5f})
        SignGantry("Gantry" + std::to_string(n++), x, z0 - 1.5f, grid.north - 0.25f, z0, out);
    return h;
}

}  // namespace brakk::tools::city

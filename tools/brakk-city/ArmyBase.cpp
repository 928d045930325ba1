#include "ArmyBase.h"

#include <string>

#include "engine/math/Random.h"

namespace brakk::tools::city {

using eng::Color;
using eng::Random;
using eng::Vec3;

namespace {

const Color kOlive(0.40f, 0.43f, 0.31f), kSandbag(0.58f, 0.52f, 0.38f), kConcrete(0.52f, 0.52f, 0.50f);
const float kFenceHeight = 2.6f, kGate = 10;
// The pads' side; the helicopters stand on their centres.
const float kHelipad = 18;

Vec3 HelipadCentre(const CityGrid& grid, int pad) {
    return grid.BlockCentre(0, 0) + Vec3{(pad == 0 ? -1.0f : 1.0f) * (kHelipad / 2 + 1.5f), 0, 0};
}

// Two concrete pads side by side, each with its ring and H.
void Helipads(const CityGrid& grid, Json& out) {
    const Color yellow(0.85f, 0.68f, 0.14f), white(0.86f, 0.86f, 0.82f);
    const float top = 0.3f;
    for (int k = 0; k < 2; ++k) {
        Vec3 p = HelipadCentre(grid, k);
        std::string n = "Helipad" + std::to_string(k + 1);
        out.push_back(Shape(n, "Box", p + Vec3{0, top / 2, 0}, {kHelipad, top, kHelipad}, kConcrete, "Default", true));
        out.push_back(Shape(n + "Ring", "Cylinder", p + Vec3{0, top + 0.01f, 0}, {14, 0.01f, 14}, yellow, "Default", false));
        out.push_back(Shape(n + "Inside", "Cylinder", p + Vec3{0, top + 0.02f, 0}, {12.6f, 0.01f, 12.6f}, kConcrete,
                            "Default", false));
        for (float x : {-2.0f, 2.0f})
            out.push_back(Shape(n + "H", "Box", p + Vec3{x, top + 0.03f, 0}, {0.9f, 0.02f, 6}, white, "Default", false));
        out.push_back(Shape(n + "H", "Box", p + Vec3{0, top + 0.03f, 0}, {3.2f, 0.02f, 0.9f}, white, "Default", false));
    }
}

// A wire fence along the inside of the block's pavement, its gate in the middle of the north side.
void Fence(const CityGrid& grid, const Vec3& c, Json& out) {
    const float r = grid.inner / 2, y = kKerbTop, thin = 0.06f;
    const Color wire(0.62f, 0.64f, 0.66f), steel(0.28f, 0.30f, 0.32f);
    auto run = [&](float x0, float z0, float x1, float z1) {
        Json mesh = Slab("BaseFence", c.x + x0 - thin / 2, c.z + z0 - thin / 2, c.x + x1 + thin / 2, c.z + z1 + thin / 2, y,
                         y + kFenceHeight, wire, true);
        SeeThrough(mesh, 0.3f);
        out.push_back(mesh);
        out.push_back(Slab("BaseFenceRail", c.x + x0 - 0.05f, c.z + z0 - 0.05f, c.x + x1 + 0.05f, c.z + z1 + 0.05f,
                           y + kFenceHeight, y + kFenceHeight + 0.08f, steel, false));
    };
    run(-r, -r, r, -r);
    run(-r, -r, -r, r);
    run(r, -r, r, r);
    run(-r, r, -kGate / 2, r);
    run(kGate / 2, r, r, r);
    for (float side : {-1.0f, 1.0f}) {
        Vec3 post = c + Vec3{side * (kGate / 2 + 0.2f), y + 1.6f, r};
        out.push_back(Shape("GatePost", "Box", post, {0.4f, 3.2f, 0.4f}, Color(0.75f, 0.72f, 0.62f), "Default", true));
    }
    // The barrier stands raised, red and white, beside the guard's booth.
    Json arm = Shape("GateBarrier", "Box", c + Vec3{kGate / 2 + 0.2f, y + 4.2f, r}, {0.2f, 4.6f, 0.2f},
                     Color(0.78f, 0.18f, 0.14f), "Default", false);
    out.push_back(arm);
    out.push_back(Shape("GuardBooth", "Box", c + Vec3{kGate / 2 + 2.2f, y + 1.4f, r - 2.2f}, {2.4f, 2.8f, 2.4f},
                        Color(0.75f, 0.72f, 0.62f), "Default", true));
    out.push_back(Shape("GuardBoothRoof", "Box", c + Vec3{kGate / 2 + 2.2f, y + 2.9f, r - 2.2f}, {2.9f, 0.2f, 2.9f}, kOlive,
                        "Default", true));
}

// A row of sandbags from a to b, knee to chest high.
void Sandbags(const Vec3& a, const Vec3& b, Json& out) {
    Vec3 d = b - a;
    float length = d.Length();
    Json wall = Shape("Sandbags", "Box", (a + b) / 2 + Vec3{0, kKerbTop + 0.55f, 0}, {length, 1.1f, 0.9f}, kSandbag,
                      "Default", true);
    if (std::abs(d.z) > std::abs(d.x)) Turn(wall, 90);
    out.push_back(wall);
}

// A U of sandbags open toward the back: a gun position.
void Emplacement(const Vec3& at, float facing, Json& out) {
    const float w = 4.5f;
    Vec3 ahead = facing > 0 ? Vec3{0, 0, 1} : Vec3{0, 0, -1}, side{1, 0, 0};
    Sandbags(at + ahead * (w / 2) - side * (w / 2), at + ahead * (w / 2) + side * (w / 2), out);
    Sandbags(at - side * (w / 2 - 0.45f) + ahead * (w / 2 - 0.45f), at - side * (w / 2 - 0.45f) - ahead * (w / 4), out);
    Sandbags(at + side * (w / 2 - 0.45f) + ahead * (w / 2 - 0.45f), at + side * (w / 2 - 0.45f) - ahead * (w / 4), out);
}

// The control tower: a shaft, the glazed cab on top with its roof and an aerial.
void ControlTower(const Vec3& foot, Json& out) {
    const float shaft = 15, cab = 3.6f;
    out.push_back(Shape("ControlTower", "Box", foot + Vec3{0, shaft / 2, 0}, {4.5f, shaft, 4.5f}, Color(0.80f, 0.78f, 0.72f),
                        "Default", true));
    out.push_back(Shape("ControlTowerCab", "Box", foot + Vec3{0, shaft + cab / 2, 0}, {7, cab, 7},
                        Color(0.20f, 0.30f, 0.36f), "Default", true));
    out.push_back(Shape("ControlTowerRoof", "Box", foot + Vec3{0, shaft + cab + 0.2f, 0}, {7.8f, 0.4f, 7.8f},
                        Color(0.80f, 0.78f, 0.72f), "Default", true));
    out.push_back(Shape("ControlTowerAerial", "Cylinder", foot + Vec3{1.5f, shaft + cab + 3.4f, 1.5f}, {0.2f, 3, 0.2f},
                        Color(0.3f, 0.3f, 0.32f), "Default", false));
    out.push_back(Shape("ControlTowerBeacon", "Sphere", foot + Vec3{1.5f, shaft + cab + 6.5f, 1.5f}, {0.5f, 0.5f, 0.5f},
                        Color(0.95f, 0.20f, 0.12f), "Default", false));
}

// A long low hut with a darker roof and a door at each end.
void Barracks(const std::string& name, const Vec3& foot, float length, Json& out) {
    const float h = 3.6f, d = 7;
    out.push_back(Shape(name, "Box", foot + Vec3{0, h / 2, 0}, {length, h, d}, kOlive, "Default", true));
    out.push_back(Shape(name + "Roof", "Box", foot + Vec3{0, h + 0.15f, 0}, {length + 0.6f, 0.3f, d + 0.6f},
                        kOlive * 0.7f, "Default", true));
    for (float side : {-1.0f, 1.0f})
        out.push_back(Shape(name + "Door", "Box", foot + Vec3{side * (length / 2 + 0.03f), 1.1f, 0}, {0.06f, 2.2f, 1.2f},
                            Color(0.25f, 0.22f, 0.18f), "Default", false));
    // Windows painted along the long sides.
    for (float x = -length / 2 + 2.5f; x < length / 2 - 1.5f; x += 3)
        for (float side : {-1.0f, 1.0f})
            out.push_back(Shape(name + "Window", "Box", foot + Vec3{x, 2.2f, side * (d / 2 + 0.03f)}, {1.2f, 0.9f, 0.06f},
                                Color(0.18f, 0.25f, 0.33f), "Default", false));
}

// A hangar with its arched roof, its door toward the runway.
void Hangar(const Vec3& foot, float w, float d, Json& out) {
    const float h = 8;
    const Color metal(0.55f, 0.57f, 0.56f);
    out.push_back(Shape("Hangar", "Box", foot + Vec3{0, h / 2, 0}, {w, h, d}, metal, "Default", true));
    Texture(out.back(), "Generated/Noise", w / 0.8f, 0.02f);
    // The arch: a cylinder laid along the hangar, half of it above the walls.
    Json arch = Shape("HangarRoof", "Cylinder", foot + Vec3{0, h, 0}, {w, d / 2, 7}, metal * 0.85f, "Default", false);
    arch["rotation"] = Json::array({90, 0, 0});
    out.push_back(arch);
    out.push_back(Shape("HangarDoor", "Box", foot + Vec3{0, h * 0.42f, -d / 2 - 0.03f}, {w * 0.8f, h * 0.84f, 0.06f},
                        Color(0.34f, 0.36f, 0.35f), "Default", false));
    out.push_back(Shape("HangarApron", "Box", foot + Vec3{0, 0.01f, -d / 2 - 4}, {w * 0.8f, 0.02f, 8}, kConcrete,
                        "Default", false));
}

}  // namespace

void ArmyBlock(const CityGrid& grid, int bx, int bz, Json& block) {
    Vec3 c = grid.BlockCentre(bx, bz);
    const float r = grid.inner / 2, y = kKerbTop;
    Fence(grid, c, block);
    if (bx == 0) {
        Helipads(grid, block);
        // By the runway's west end, clear of the pads.
        ControlTower(c + Vec3{-r + 4.5f, y, -r + 4.5f}, block);
        Emplacement(c + Vec3{r - 5, 0, -r + 4}, -1, block);
        return;
    }
    // The barracks either side of the way in from the gate, the hangar toward the runway, a sandbag
    // wall before it.
    const float length = r - kGate / 2 - 2;
    for (float side : {-1.0f, 1.0f})
        Barracks("Barracks", c + Vec3{side * (kGate / 2 + 1 + length / 2), y, r - 6}, length, block);
    Barracks("Barracks", c + Vec3{-r / 2, y, r - 16}, r - 4, block);
    Hangar(c + Vec3{-r + 14, y, -r + 13.5f}, 26, 18, block);
    Sandbags(c + Vec3{6, 0, -r + 3}, c + Vec3{r - 2, 0, -r + 3}, block);
    Emplacement(c + Vec3{r - 7, 0, -4}, -1, block);
    int crates = Random::RangeInclusive(2, 4);
    for (int k = 0; k < crates; ++k)
        block.push_back(Shape("AmmoBox", "Box", c + Vec3{4.0f + 1.3f * k, y + 0.4f, 2}, {1.1f, 0.8f, 0.7f},
                              Color(0.30f, 0.33f, 0.22f), "Default", true));
}

}  // namespace brakk::tools::city

#include "Downtown.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"

namespace brakk::tools::city {

using eng::Color;
using eng::Random;
using eng::Vec3;

namespace {

// Pale stone and steel: few of them, so that the towers batch into few draws; warm enough that
// their lit windows glow warm at night.
const std::array<Color, 4> kTowerFacades = {Color(0.74f, 0.72f, 0.66f), Color(0.62f, 0.62f, 0.60f),
                                            Color(0.80f, 0.76f, 0.66f), Color(0.56f, 0.60f, 0.64f)};
const float kStorey = 3.5f;

float Storeys(float h) { return std::round(h / kStorey) * kStorey; }

// A tier of a tower: a box with windows and a ledge round its top.
Json Tier(const std::string& name, const Vec3& foot, float w, float h, float d, const Color& facade) {
    Json t = Shape(name, "Box", foot + Vec3{0, h / 2, 0}, {w, h, d}, facade, "Buildings", true);
    Texture(t, "Generated/Windows", std::max(1.0f, std::round(w / 3.2f)) / 4, std::max(1.0f, std::round(h / kStorey)) / 4);
    Color ledge = facade * 0.7f;
    ledge.a = 1;
    Attach(t, Shape("Roof_Ledge", "Box", foot + Vec3{0, h + 0.15f, 0}, {w + 0.6f, 0.3f, d + 0.6f}, ledge, "Buildings", true));
    return t;
}

// A podium over the whole lot, a shaft set back from it and a crown set back again, each a child of
// the one below so that the tower goes down whole.
Json Tower(const std::string& name, const Vec3& foot, float w, float d) {
    Color facade = kTowerFacades[Random::Range(0, static_cast<int>(kTowerFacades.size()))];
    Color podiumFacade = Random::Range(0, 2) ? facade : PickFacade();
    float top = Storeys(Random::Range(50.0f, 100.0f));
    bool aerial = Random::Range(0, 2) == 0;
    // Roof plant and aerial stay under the ceiling too.
    top = std::min(top, std::floor((kTowerCeiling - 1 - kRoofPlant - (aerial ? kAerialReach : 0)) / kStorey) * kStorey);
    float podium = Storeys(Random::Range(10.0f, 15.0f));
    float shaftTop = Storeys(podium + (top - podium) * Random::Range(0.55f, 0.75f));
    float narrow = std::min(w, d);
    float inset1 = narrow * Random::Range(0.10f, 0.16f), inset2 = narrow * Random::Range(0.08f, 0.14f);
    float w1 = w - 2 * inset1, d1 = d - 2 * inset1, w2 = w1 - 2 * inset2, d2 = d1 - 2 * inset2;
    // The upper tiers sit off-centre a little, toward a random corner.
    Vec3 shift{Random::Range(-1.0f, 1.0f) * inset1 * 0.5f, 0, Random::Range(-1.0f, 1.0f) * inset1 * 0.5f};
    Json base = Tier(name, foot, w, podium, d, podiumFacade);
    Json shaft = Tier(name + "_Shaft", foot + shift + Vec3{0, podium, 0}, w1, shaftTop - podium, d1, facade);
    Json crown = Building(name + "_Crown", foot + shift + Vec3{0, shaftTop, 0}, w2, top - shaftTop, d2, facade, aerial);
    Attach(shaft, std::move(crown));
    Attach(base, std::move(shaft));
    return base;
}

// Paving, a fountain in the middle, trees in planters at the corners, benches round the fountain.
void Plaza(const CityGrid& grid, const Vec3& c, const std::string& id, Json& block, Json& misc) {
    const float inner = grid.inner, y = kKerbTop;
    const Color stone(0.62f, 0.60f, 0.56f), rim(0.50f, 0.48f, 0.45f);
    block.push_back(Shape("Paving", "Box", c + Vec3{0, y + 0.01f, 0}, {inner, 0.02f, inner}, stone, "Default", false));
    Texture(block.back(), "Generated/Noise", inner / 6, inner / 6);
    const float basin = 7;
    Ring("FountainRim", c + Vec3{0, y, 0}, basin, y + 0.55f, rim, block);
    block.push_back(Shape("FountainWater", "Cylinder", c + Vec3{0, y + 0.3f, 0}, {2 * basin, 0.01f, 2 * basin},
                          Color(0.22f, 0.36f, 0.42f), "Default", false));
    block.push_back(Shape("FountainColumn", "Cylinder", c + Vec3{0, y + 1.4f, 0}, {1.2f, 1.4f, 1.2f}, rim, "Default", true));
    block.push_back(
        Shape("FountainBowl", "Cylinder", c + Vec3{0, y + 2.9f, 0}, {3.6f, 0.15f, 3.6f}, rim, "Default", true));
    int n = 0;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            Vec3 p = c + Vec3{sx * inner / 3, 0, sz * inner / 3};
            block.push_back(Shape("Planter", "Box", p + Vec3{0, y + 0.3f, 0}, {3.2f, 0.6f, 3.2f}, rim, "Default", true));
            Tree("PlazaTree" + std::to_string(n++), p + Vec3{0, y + 0.6f, 0}, block);
        }
    // Benches on the four ways in, facing the fountain.
    for (int k = 0; k < 4; ++k) {
        float a = 90.0f * k + 45;
        Vec3 out{std::sin(a * eng::math::kDeg2Rad), 0, std::cos(a * eng::math::kDeg2Rad)};
        misc.push_back(Bench("Bench_" + id + "_plaza" + std::to_string(k), c + out * (basin + 3.5f) + Vec3{0, y, 0}, a + 180));
    }
}

}  // namespace

void DowntownBlock(const CityGrid& grid, int bx, int bz, Json& block, Json& buildings, Json& misc) {
    Vec3 c = grid.BlockCentre(bx, bz);
    std::string id = std::to_string(bx) + "_" + std::to_string(bz);
    if (grid.IsPlaza(bx, bz)) {
        Plaza(grid, c, id, block, misc);
        return;
    }
    // One tower over the block or two side by side, along x or z.
    const float inner = grid.inner, margin = 1.5f;
    int towers = Random::Range(0, 3) == 0 ? 1 : 2;
    bool alongX = Random::Range(0, 2) == 0;
    for (int k = 0; k < towers; ++k) {
        float lot = inner / towers;
        float offset = -inner / 2 + lot * (k + 0.5f);
        Vec3 at = c + (alongX ? Vec3{offset, kKerbTop, 0} : Vec3{0, kKerbTop, offset});
        float w = (alongX ? lot : inner) - 2 * margin, d = (alongX ? inner : lot) - 2 * margin;
        buildings.push_back(Tower("Building_" + id + "_" + std::to_string(k), at, w, d));
    }
}

}  // namespace brakk::tools::city

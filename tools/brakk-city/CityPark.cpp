#include "CityPark.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Random.h"

namespace brakk::tools::city {

using eng::Color;
using eng::Random;
using eng::Vec3;

namespace {

const float kPath = 3;           // a path's width
const float kPondRadius = 9;     // to the kerb
const float kGrassTop = 0.25f;

}  // namespace

void ParkBlock(const CityGrid& grid, int bx, int bz, Json& block, Json& misc) {
    Vec3 c = grid.BlockCentre(bx, bz);
    std::string id = std::to_string(bx) + "_" + std::to_string(bz);
    const float inner = grid.inner, reach = inner / 2;
    const bool pond = bx == 0 && bz == grid.layout.blocksZ - 1;
    block.push_back(Shape("Grass", "Box", c + Vec3{0, 0.2f, 0}, {inner, 0.1f, inner}, Color(0.33f, 0.52f, 0.26f),
                          "Default", false));
    // A cross of paths from the middle of each side; round the pond they stop at its kerb and a path rings it.
    const Color gravel(0.62f, 0.57f, 0.47f);
    float from = pond ? kPondRadius + 1.0f : 0;
    for (int side = 0; side < 4; ++side) {
        Vec3 out = side == 0 ? Vec3{1, 0, 0} : side == 1 ? Vec3{-1, 0, 0} : side == 2 ? Vec3{0, 0, 1} : Vec3{0, 0, -1};
        float length = reach - from;
        Vec3 mid = c + out * (from + length / 2) + Vec3{0, kGrassTop + 0.01f, 0};
        Vec3 size = out.x != 0 ? Vec3{length, 0.02f, kPath} : Vec3{kPath, 0.02f, length};
        block.push_back(Shape("Path", "Box", mid, size, gravel, "Default", false));
        // Two benches beside each arm, turned along it.
        for (int k = 0; k < 2; ++k) {
            float along = from + length * (k == 0 ? 0.35f : 0.75f), aside = (k == 0 ? 1.0f : -1.0f) * (kPath / 2 + 0.6f);
            Vec3 across{out.z, 0, -out.x};
            misc.push_back(Bench("Bench_" + id + "_park" + std::to_string(side * 2 + k),
                                 c + out * along + across * aside + Vec3{0, kGrassTop, 0}, out.x != 0 ? 0.0f : 90.0f));
        }
    }
    if (pond) {
        block.push_back(Shape("PondPath", "Cylinder", c + Vec3{0, kGrassTop + 0.005f, 0},
                              {2 * (kPondRadius + 2), 0.005f, 2 * (kPondRadius + 2)}, gravel, "Default", false));
        // Water has no collider: a walker wades through; the kerb round it is low enough to step over.
        block.push_back(Shape("PondWater", "Cylinder", c + Vec3{0, kGrassTop + 0.03f, 0},
                              {2 * kPondRadius, 0.01f, 2 * kPondRadius}, Color(0.20f, 0.34f, 0.40f), "Default", false));
        Ring("PondKerb", c + Vec3{0, kKerbTop, 0}, kPondRadius, kGrassTop + 0.2f, Color(0.55f, 0.53f, 0.49f), block);
    }
    // Trees in groups in the lawns between the paths, never on a path nor by the pond.
    int n = 0;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            if (Random::Range(0, 4) == 0) continue;  // an open lawn
            Vec3 group = c + Vec3{sx * reach * 0.55f, 0, sz * reach * 0.55f};
            int trees = Random::RangeInclusive(3, 6);
            for (int t = 0; t < trees; ++t)
                for (int attempt = 0; attempt < 8; ++attempt) {
                    Vec3 p = group + Vec3{Random::Range(-6.0f, 6.0f), 0, Random::Range(-6.0f, 6.0f)};
                    Vec3 local = p - c;
                    bool clear = std::abs(local.x) > kPath / 2 + 2 && std::abs(local.z) > kPath / 2 + 2 &&
                                 std::abs(local.x) < reach - 2 && std::abs(local.z) < reach - 2 &&
                                 (!pond || Vec3{local.x, 0, local.z}.Length() > kPondRadius + 4);
                    if (!clear) continue;
                    Tree("Tree" + std::to_string(n++), p + Vec3{0, kGrassTop, 0}, block);
                    break;
                }
        }
}

}  // namespace brakk::tools::city

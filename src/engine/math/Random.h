#pragma once
// The one seeded random source of the whole game: same seed, same run.
#include <cstdint>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace eng {

class Random {
public:
    static void Seed(uint64_t seed);
    // Uniform in [min, max].
    static float Range(float min, float max);
    // Whole number in [min, max) like a half-open range; max <= min gives min.
    static int Range(int min, int max);
    // Whole number in [min, max].
    static int RangeInclusive(int min, int max);
    static float Value();  // [0, 1]
    static Vec2 InsideUnitCircle();
    static Vec3 InsideUnitSphere();
    static Vec3 OnUnitSphere();
    static Quat Rotation();
    static uint64_t NextBits();

private:
    static uint64_t state_;
};

}  // namespace eng

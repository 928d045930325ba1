/*
 * Draws bits, numbers, points and rotations from one shared 64-bit state. Each draw goes through
 * NextBits and moves that state on, so the order and number of calls decide what later callers
 * get.
 */
#include "engine/math/Random.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace eng {

uint64_t Random::state_ = 0x9E3779B97F4A7C15ull;

void Random::Seed(uint64_t seed) { state_ = seed ^ 0x9E3779B97F4A7C15ull; }

// splitmix64: small, fast and good enough for game randomness.
uint64_t Random::NextBits() {
    // Only the copy z is mixed; the state itself just counts up by an odd step, so it visits all
    // 2^64 values before repeating.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// 24 bits fit a float exactly, and dividing by 2^24 - 1 lets 1 itself come up.
float Random::Value() { return static_cast<float>(NextBits() >> 40) / static_cast<float>((1ull << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // 64 bits hold the span of even the full int range. Bounds 3 and 6 give span 3, so 3, 4 or 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextBits() % span));
}

int Random::RangeInclusive(int min, int max) { return max <= min ? min : Range(min, max + 1); }

Vec2 Random::InsideUnitCircle() {
    float a = Value() * 2.0f * math::kPi;
    // The root evens out the area: a draw of 0.25 gives radius 0.5, which encloses a quarter of
    // the disc.
    float r = std::sqrt(Value());
    return {std::cos(a) * r, std::sin(a) * r};
}

Vec3 Random::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float a = Value() * 2.0f * math::kPi;
    float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {s * std::cos(a), s * std::sin(a), z};
}

Vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

Quat Random::Rotation() {
    // Uniform over rotations (Shoemake).
    float u1 = Value(), u2 = Value() * 2.0f * math::kPi, u3 = Value() * 2.0f * math::kPi;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quat{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.Normalized();
}

}  // namespace eng

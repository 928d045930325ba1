#pragma once
// Paints a sky into a picture that wraps the built-in sphere mesh from the inside: u turns once
// round the horizon, v climbs from straight down (0) to straight up (1).
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"
#include "world/SkyData.h"

namespace brakk {

class SkyPainter {
public:
    SkyPainter() = delete;

    // toSun: the direction toward the sun (or the moon) in the world.
    static eng::TexturePtr Paint(const SkyData& sky, const eng::Vec3& toSun, int width, int height);
    // The colour seen looking along direction (a unit vector).
    static eng::Color Look(const SkyData& sky, const eng::Vec3& toSun, const eng::Vec3& direction);
    // The world direction a point of the picture shows, and back.
    static eng::Vec3 Direction(float u, float v);
    static eng::Vec2 TextureCoordinate(const eng::Vec3& direction);
};

}  // namespace brakk

#pragma once
// The primitive shapes every model of the game is built from, flat shaded.
// Sizes: box 1 x 1 x 1; sphere diameter 1; cylinder and capsule 2 high, radius 0.5;
// cone 1 high, radius 0.5; wedge 1 x 1 x 1 rising toward -z; quad 1 x 1 facing -z;
// plane 10 x 10 facing +y. All centred on the origin.
#include <optional>
#include <string_view>

#include "engine/render/Mesh.h"

namespace eng {

enum class PrimitiveType { Box, Cylinder, Sphere, Capsule, Cone, Wedge, Quad, Plane };

class Primitives {
public:
    // A fresh mesh the caller may change.
    static MeshPtr Create(PrimitiveType type);
    // One shared mesh per shape: what renderers use unless they rewrite it.
    static MeshPtr Shared(PrimitiveType type);
    // "Box" (or "Cube"), "Cylinder", "Sphere", "Capsule", "Cone", "Wedge", "Quad", "Plane".
    static std::optional<PrimitiveType> FromName(std::string_view name);
};

}  // namespace eng

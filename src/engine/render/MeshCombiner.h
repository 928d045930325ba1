#pragma once
// Merges meshes placed in the world into one mesh: static scenery that shares a material
// then costs one draw call instead of one per object.
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/render/Mesh.h"

namespace eng {

struct MeshInstance {
    const Mesh* mesh = nullptr;
    Mat4 localToWorld;
};

class MeshCombiner {
public:
    // World-space vertices, normals turned with the inverse-transpose, colours white where
    // a mesh has none. Mirrored placements keep their faces turned outward.
    static MeshPtr Combine(const std::vector<MeshInstance>& parts);
    // A placement with a mirroring (negative) scale turns triangles round.
    static bool Mirrors(const Mat4& m);
};

}  // namespace eng

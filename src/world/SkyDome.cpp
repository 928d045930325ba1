/*
 * Builds one sphere mesh on first use and hands the same mesh to every dome's filter when it
 * wakes. Vertices come from SkyPainter::Direction, so a picture painted by SkyPainter lines up
 * with the directions it shows.
 */
#include "world/SkyDome.h"

#include "engine/reflect/ClassRegistry.h"
#include "engine/render/MeshFilter.h"
#include "world/SkyPainter.h"

namespace brakk {

BRAKK_COMPONENT(SkyDome, eng::Component);

const eng::MeshPtr& SkyDome::Mesh() {
    static const eng::MeshPtr mesh = [] {
        std::vector<eng::Vec3> vertices;
        std::vector<eng::Vec2> uvs;
        std::vector<uint32_t> triangles;
        // Rings from straight down to straight up; the corners on a pole take the middle of their
        // segment's u, so the picture does not swirl there.
        auto corner = [&](int ring, float u) {
            float v = static_cast<float>(ring) / kRings;
            // Direction gives unit vectors; half of that makes the diameter 1.
            vertices.push_back(SkyPainter::Direction(u, v) * 0.5f);
            uvs.push_back({u, v});
            return static_cast<uint32_t>(vertices.size() - 1);
        };
        for (int r = 0; r < kRings; ++r)
            for (int s = 0; s < kSegments; ++s) {
                // The last segment ends at u = 1 rather than wrapping to 0, which would squeeze
                // the whole picture backwards into it.
                float u0 = static_cast<float>(s) / kSegments, u1 = static_cast<float>(s + 1) / kSegments;
                float mid = (u0 + u1) / 2;
                // Corners are not shared between faces, which lets u differ at a pole: 32 x 64
                // faces make 8192 vertices. At a pole two corners coincide, so one of the face's
                // two triangles has no area.
                uint32_t a = corner(r, r == 0 ? mid : u0), b = corner(r, r == 0 ? mid : u1);
                uint32_t c = corner(r + 1, r + 1 == kRings ? mid : u1), d = corner(r + 1, r + 1 == kRings ? mid : u0);
                triangles.insert(triangles.end(), {a, b, c, a, c, d});
            }
        auto m = std::make_shared<eng::Mesh>();
        m->name = "SkyDome";
        m->SetVertices(std::move(vertices));
        m->SetUVs(std::move(uvs));
        m->SetTriangles(std::move(triangles));
        m->RecalculateNormals();
        m->RecalculateBounds();
        return m;
    }();
    return mesh;
}

void SkyDome::Awake() {
    auto* filter = GetComponent<eng::MeshFilter>();
    if (!filter) filter = gameObject().AddComponent<eng::MeshFilter>();
    filter->SetMesh(Mesh());
}

}  // namespace brakk

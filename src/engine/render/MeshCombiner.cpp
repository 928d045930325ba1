/*
 * Bakes placed meshes into one world-space mesh. Combine counts first to reserve memory, then
 * appends each part's vertices, fills in the attributes it lacks and shifts its indices. Every
 * vertex gets a normal, uv and colour, so the arrays stay equally long and one index serves them
 * all.
 */
#include "engine/render/MeshCombiner.h"

namespace eng {

// The sign of the upper 3x3 determinant decides: scale (-1, 1, 1) gives -1 and mirrors, while (-1,
// -1, 1) gives 1, a mere half turn. A zero scale counts as not mirrored.
bool MeshCombiner::Mirrors(const Mat4& m) {
    float det = m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
                m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
                m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
    return det < 0;
}

MeshPtr MeshCombiner::Combine(const std::vector<MeshInstance>& parts) {
    std::vector<Vec3> vertices, normals;
    std::vector<Vec2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    size_t vertexCount = 0, indexCount = 0;
    for (const auto& p : parts)
        if (p.mesh) {
            vertexCount += p.mesh->vertices().size();
            indexCount += p.mesh->triangles().size();
        }
    vertices.reserve(vertexCount);
    normals.reserve(vertexCount);
    uv.reserve(vertexCount);
    colors.reserve(vertexCount);
    triangles.reserve(indexCount);
    for (const auto& p : parts) {
        if (!p.mesh || p.mesh->empty()) continue;
        const Mesh& m = *p.mesh;
        Mat4 normalMatrix = p.localToWorld.Inverse().Transposed();
        // A part's indices count from its own first vertex: after 24 earlier vertices, its index 5
        // becomes 29.
        uint32_t base = uint32_t(vertices.size());
        for (size_t i = 0; i < m.vertices().size(); ++i) {
            vertices.push_back(p.localToWorld.MultiplyPoint3x4(m.vertices()[i]));
            Vec3 n = i < m.normals().size() ? m.normals()[i] : Vec3::Up();
            normals.push_back(normalMatrix.MultiplyVector(n).Normalized());
            uv.push_back(i < m.uv().size() ? m.uv()[i] : Vec2{});
            colors.push_back(i < m.colors().size() ? m.colors()[i] : Color::White());
        }
        bool mirrored = Mirrors(p.localToWorld);
        const auto& t = m.triangles();
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            triangles.push_back(base + t[i]);
            // Mirroring reverses the winding, so swapping the last two corners, 0 1 2 to 0 2 1,
            // restores it.
            triangles.push_back(base + (mirrored ? t[i + 2] : t[i + 1]));
            triangles.push_back(base + (mirrored ? t[i + 1] : t[i + 2]));
        }
    }
    auto combined = std::make_shared<Mesh>();
    combined->name = "Combined";
    // Vertices go first, because SetTriangles rejects indices beyond those already set.
    combined->SetVertices(std::move(vertices));
    combined->SetNormals(std::move(normals));
    combined->SetUVs(std::move(uv));
    combined->SetColors(std::move(colors));
    combined->SetTriangles(std::move(triangles));
    return combined;
}

}  // namespace eng

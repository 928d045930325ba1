/*
 * Records a wheel's track as linked cross-sections and draws them as one mesh. AddSkidMark()
 * writes a section and hands back its index, which the caller passes in again to continue the
 * strip; LateUpdate() later joins each section to its predecessor. Indices keep counting up and
 * are reduced modulo maxMarks only on access, which lets old links be recognised, so maxMarks must
 * not change once the ring is sized.
 */
#include "vehicles/Skidmarks.h"

#include <algorithm>

#include "engine/render/MeshFilter.h"

namespace brakk {

BRAKK_COMPONENT(Skidmarks, eng::Component);

void Skidmarks::Awake() {
    skidmarks.assign(static_cast<size_t>(maxMarks), markSection{});
    if (auto* filter = GetComponent<eng::MeshFilter>(); filter && !filter->hasMesh()) filter->mesh();
}

// An intensity of zero is still recorded, as an invisible section; only a negative one writes
// nothing. The ring is sized here if Awake() has not yet run.
int Skidmarks::AddSkidMark(const eng::Vec3& pos, const eng::Vec3& normal, float intensity, int lastIndex) {
    intensity = std::min(intensity, 1.0f);
    if (intensity < 0) return -1;
    if (skidmarks.empty()) Awake();
    markSection& s = skidmarks[static_cast<size_t>(numMarks % maxMarks)];
    s.pos = pos + normal * groundOffset;
    s.normal = normal;
    s.intensity = intensity;
    s.lastIndex = lastIndex;
    if (lastIndex != -1) {
        markSection& l = skidmarks[static_cast<size_t>(lastIndex % maxMarks)];
        // Across the direction of travel and in the surface plane, so a width of 0.5 puts the
        // edges 0.25 to either side.
        eng::Vec3 x = eng::Vec3::Cross((s.pos - l.pos).Normalized(), normal);
        s.posl = s.pos + x * (markWidth * 0.5f);
        s.posr = s.pos - x * (markWidth * 0.5f);
        s.tangent = {x.x, x.y, x.z, 1};
        // A strip's first section has no direction of its own, so its tangent comes from the
        // second.
        if (l.lastIndex == -1) {
            l.tangent = s.tangent;
            l.posl = s.pos + x * (markWidth * 0.5f);
            l.posr = s.pos - x * (markWidth * 0.5f);
        }
    }
    updated = true;
    return numMarks++;
}

// Uses the same test as LateUpdate(), which reserves from this count. At 1030 marks in 1024 slots,
// sections 0 to 5 are overwritten; only predecessors above 6 pass, so no quad reaches into a
// reused slot.
int Skidmarks::segmentCount() const {
    int count = 0;
    int live = std::min(numMarks, maxMarks);
    for (int i = 0; i < live; ++i) {
        const markSection& s = skidmarks[static_cast<size_t>(i)];
        if (s.lastIndex != -1 && s.lastIndex > numMarks - maxMarks) ++count;
    }
    return count;
}

void Skidmarks::LateUpdate() {
    if (!updated) return;
    updated = false;
    auto* filter = GetComponent<eng::MeshFilter>();
    if (!filter) return;
    eng::Mesh& mesh = filter->mesh();
    mesh.Clear();
    int segments = segmentCount();
    std::vector<eng::Vec3> vertices, normals;
    std::vector<eng::Vec4> tangents;
    std::vector<eng::Color> colors;
    std::vector<eng::Vec2> uvs;
    std::vector<uint32_t> triangles;
    vertices.reserve(static_cast<size_t>(segments) * 4);
    normals.reserve(vertices.capacity());
    tangents.reserve(vertices.capacity());
    colors.reserve(vertices.capacity());
    uvs.reserve(vertices.capacity());
    triangles.reserve(static_cast<size_t>(segments) * 6);
    int live = std::min(numMarks, maxMarks);
    for (int i = 0; i < live; ++i) {
        const markSection& s = skidmarks[static_cast<size_t>(i)];
        if (s.lastIndex == -1 || s.lastIndex <= numMarks - maxMarks) continue;
        const markSection& l = skidmarks[static_cast<size_t>(s.lastIndex % maxMarks)];
        auto k = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {l.posl, l.posr, s.posl, s.posr});
        normals.insert(normals.end(), {l.normal, l.normal, s.normal, s.normal});
        tangents.insert(tangents.end(), {l.tangent, l.tangent, s.tangent, s.tangent});
        colors.insert(colors.end(), {eng::Color(0, 0, 0, l.intensity), eng::Color(0, 0, 0, l.intensity),
                                     eng::Color(0, 0, 0, s.intensity), eng::Color(0, 0, 0, s.intensity)});
        uvs.insert(uvs.end(), {eng::Vec2{0, 0}, eng::Vec2{0.25f, 0}, eng::Vec2{0, 1}, eng::Vec2{0.25f, 1}});
        // Two triangles share the edge from k + 1 to k + 2; the second quad, with k = 4, gives 4,
        // 6, 5 and 6, 7, 5.
        triangles.insert(triangles.end(), {k, k + 2, k + 1, k + 2, k + 3, k + 1});
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetTangents(std::move(tangents));
    mesh.SetTriangles(std::move(triangles));
    mesh.SetColors(std::move(colors));
    mesh.SetUVs(std::move(uvs));
    mesh.RecalculateBounds();
}

}  // namespace brakk

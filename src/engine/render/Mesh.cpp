/*
 * Holds a mesh's arrays and bumps the version in each setter, so the back end knows its copy is
 * stale. SetVertices also refits the bounds. SetTriangles checks against the vertices present at
 * that moment, so vertices go in first, and RecalculateNormals needs both.
 */
#include "engine/render/Mesh.h"

#include <string>

#include "engine/log/Log.h"

namespace eng {

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = Bounds();
    ++version_;
}

void Mesh::SetVertices(std::vector<Vec3> v) {
    vertices_ = std::move(v);
    RecalculateBounds();
    ++version_;
}

void Mesh::SetNormals(std::vector<Vec3> n) {
    normals_ = std::move(n);
    ++version_;
}

void Mesh::SetTangents(std::vector<Vec4> t) {
    tangents_ = std::move(t);
    ++version_;
}

void Mesh::SetUVs(std::vector<Vec2> uv) {
    uv_ = std::move(uv);
    ++version_;
}

void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    ++version_;
}

void Mesh::SetTriangles(std::vector<uint32_t> indices) {
    // Drops an incomplete last triangle: 8 indices become 8 / 3 * 3 = 6.
    indices.resize(indices.size() / 3 * 3);
    for (uint32_t i : indices)
        if (i >= vertices_.size()) {
            // An index past the vertices would read outside the buffer on the GPU.
            Log::Warning("[Mesh] Triangles of \"" + name + "\" name vertex " + std::to_string(i) + " of " +
                         std::to_string(vertices_.size()) + "; the mesh is left without triangles");
            indices.clear();
            // The loop must stop here, as clearing the list has invalidated its iterators.
            break;
        }
    triangles_ = std::move(indices);
    ++version_;
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vec3{});
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const Vec3& a = vertices_[triangles_[t]];
        const Vec3& b = vertices_[triangles_[t + 1]];
        const Vec3& c = vertices_[triangles_[t + 2]];
        // Left unnormalised on purpose of weighting: its length is twice the triangle's area, so
        // large faces count for more at shared vertices.
        Vec3 n = Vec3::Cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) normals_[triangles_[t + k]] += n;
    }
    for (auto& n : normals_) n = n.Normalized();
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a vertex and not from zero keeps the origin out of the box of a mesh that lies
    // away from it.
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const auto& v : vertices_) {
        lo = Vec3::Min(lo, v);
        hi = Vec3::Max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

}  // namespace eng

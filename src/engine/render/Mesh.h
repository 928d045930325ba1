#pragma once
// Geometry on the CPU side; the GL back end uploads it when it changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vec.h"

namespace eng {

class Mesh {
public:
    std::string name;

    // Rebuilding a dynamic mesh: Clear, then the Set calls, then the back end
    // sees the new version on the next draw.
    void Clear();
    void SetVertices(std::vector<Vec3> v);
    void SetNormals(std::vector<Vec3> n);
    void SetTangents(std::vector<Vec4> t);
    void SetUVs(std::vector<Vec2> uv);
    void SetColors(std::vector<Color> c);
    // Triangles are clockwise seen from the front, as everywhere in the game.
    void SetTriangles(std::vector<uint32_t> indices);
    // Face normals from the triangles (each triangle keeps its own vertices in the flat style).
    void RecalculateNormals();
    void RecalculateBounds();

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec4>& tangents() const { return tangents_; }
    const std::vector<Vec2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<uint32_t>& triangles() const { return triangles_; }
    const Bounds& bounds() const { return bounds_; }
    bool empty() const { return vertices_.empty() || triangles_.empty(); }
    // Bumped by every change; the back end re-uploads when it differs from its copy.
    uint64_t version() const { return version_; }

    // Back-end storage (vertex array and buffers); opaque to everyone else.
    struct GpuData;
    std::shared_ptr<GpuData> gpu;

private:
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec4> tangents_;
    std::vector<Vec2> uv_;
    std::vector<Color> colors_;
    std::vector<uint32_t> triangles_;
    Bounds bounds_;
    uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace eng

/*
 * Builds the primitive meshes in code. Each shape function feeds faces to a FlatBuilder, either
 * directly or through Revolve for round sides and Cap for their flat ends, and Finish turns the
 * collected lists into a mesh. Corner order decides which way a face looks, since normals come
 * from the cross product of its edges. Create builds a new mesh on each call, while Shared keeps
 * one per shape.
 */
#include "engine/render/Primitives.h"

#include <array>
#include <cmath>

#include "engine/math/MathUtil.h"

namespace eng {

namespace {

// Collects faces with their own vertices so that every face is flat.
class FlatBuilder {
public:
    // a, b, c clockwise seen from the front.
    void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc) {
        Vec3 n = Vec3::Cross(b - a, c - a).Normalized();
        // A triangle without area has no normal and is dropped. Revolve relies on this where a
        // profile starts at radius 0, as at the cone's tip, where two corners coincide.
        if (n.SqrLength() == 0) return;
        uint32_t base = static_cast<uint32_t>(v_.size());
        v_.insert(v_.end(), {a, b, c});
        n_.insert(n_.end(), {n, n, n});
        uv_.insert(uv_.end(), {ua, ub, uc});
        t_.insert(t_.end(), {base, base + 1, base + 2});
    }
    // a, b, c, d clockwise seen from the front, in one plane; uv 0,0 at a, 0,1 at b, 1,1 at c.
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        // Taken from the first three corners only, so the fourth must lie in their plane and the
        // three must not be in one line.
        Vec3 n = Vec3::Cross(b - a, c - a).Normalized();
        uint32_t base = static_cast<uint32_t>(v_.size());
        v_.insert(v_.end(), {a, b, c, d});
        n_.insert(n_.end(), {n, n, n, n});
        uv_.insert(uv_.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        t_.insert(t_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Moves the lists out, so a builder serves for one mesh.
    MeshPtr Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = name;
        mesh->SetVertices(std::move(v_));
        mesh->SetNormals(std::move(n_));
        mesh->SetUVs(std::move(uv_));
        mesh->SetTriangles(std::move(t_));
        return mesh;
    }

private:
    std::vector<Vec3> v_, n_;
    std::vector<Vec2> uv_;
    std::vector<uint32_t> t_;
};

constexpr int kRoundSegments = 16;

// Angle 0 points along +z and a quarter turn along +x.
Vec3 Ring(float angle, float radius, float y) {
    return {std::sin(angle) * radius, y, std::cos(angle) * radius};
}

// Surface of revolution around y from a profile of (radius, y) points, top to bottom.
void Revolve(FlatBuilder& b, const std::vector<Vec2>& profile, int segments) {
    for (int s = 0; s < segments; ++s) {
        // The last segment ends at u = 1 with vertices of its own, so the texture does not run
        // backwards across the seam. With 16 segments each spans 22.5 degrees.
        float a0 = 2 * math::kPi * s / segments, a1 = 2 * math::kPi * (s + 1) / segments;
        float u0 = float(s) / segments, u1 = float(s + 1) / segments;
        for (size_t i = 0; i + 1 < profile.size(); ++i) {
            Vec2 p = profile[i], q = profile[i + 1];
            // v falls from 1 to 0 by equal steps per profile point, whatever their distance: nine
            // points give steps of 1/8.
            float v0 = 1 - float(i) / (profile.size() - 1), v1 = 1 - float(i + 1) / (profile.size() - 1);
            Vec3 top0 = Ring(a0, p.x, p.y), top1 = Ring(a1, p.x, p.y);
            Vec3 bot0 = Ring(a0, q.x, q.y), bot1 = Ring(a1, q.x, q.y);
            // Seen from outside, angle grows to the left, so clockwise is bot1, top1, top0, bot0.
            b.Triangle(bot1, top1, top0, {u1, v1}, {u1, v0}, {u0, v0});
            b.Triangle(bot1, top0, bot0, {u1, v1}, {u0, v0}, {u0, v1});
        }
    }
}

// A fan of triangles around the centre; the texture coordinates cut a disc of radius 0.5 from the
// middle of the picture.
void Cap(FlatBuilder& b, float radius, float y, bool up, int segments) {
    Vec3 centre{0, y, 0};
    for (int s = 0; s < segments; ++s) {
        float a0 = 2 * math::kPi * s / segments, a1 = 2 * math::kPi * (s + 1) / segments;
        Vec3 p0 = Ring(a0, radius, y), p1 = Ring(a1, radius, y);
        Vec2 c{0.5f, 0.5f}, u0{0.5f + std::sin(a0) * 0.5f, 0.5f + std::cos(a0) * 0.5f},
            u1{0.5f + std::sin(a1) * 0.5f, 0.5f + std::cos(a1) * 0.5f};
        // Growing angle runs clockwise seen from above, so the lower cap swaps the rim points to
        // face down.
        if (up)
            b.Triangle(centre, p0, p1, c, u0, u1);
        else
            b.Triangle(centre, p1, p0, c, u1, u0);
    }
}

// Faces share no corners, which gives 24 vertices. The four side faces each start at the lower
// left corner seen from outside, so a texture stands upright on them.
MeshPtr Box() {
    FlatBuilder b;
    const float h = 0.5f;
    // Each face: corners clockwise as seen from outside.
    b.Quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});  // -z
    b.Quad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // +z
    b.Quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});      // +x
    b.Quad({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h});  // -x
    b.Quad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});      // +y
    b.Quad({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});  // -y
    return b.Finish("Box");
}

MeshPtr Wedge() {
    FlatBuilder b;
    const float h = 0.5f;
    b.Quad({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});    // bottom
    b.Quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});    // back wall (-z)
    // From the low edge at +z up to the top of the back wall; its normal points equally toward +y
    // and +z.
    b.Quad({h, -h, h}, {h, h, -h}, {-h, h, -h}, {-h, -h, h});      // slope
    b.Triangle({h, -h, -h}, {h, h, -h}, {h, -h, h}, {0, 0}, {0, 1}, {1, 0});    // +x side
    b.Triangle({-h, -h, h}, {-h, h, -h}, {-h, -h, -h}, {1, 0}, {0, 1}, {0, 0});  // -x side
    return b.Finish("Wedge");
}

// The profile is a half circle from the top pole down, the order Revolve needs for faces to look
// outward. Of its eight bands, step 4 ends on the equator at (0.5, 0).
MeshPtr Sphere() {
    FlatBuilder b;
    const int rings = 8;
    std::vector<Vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        float t = math::kPi * i / rings;
        profile.push_back({std::sin(t) * 0.5f, std::cos(t) * 0.5f});
    }
    Revolve(b, profile, kRoundSegments);
    return b.Finish("Sphere");
}

// Two quarter circles, centred at y 0.5 and -0.5. The last point of the upper and the first of the
// lower are joined by Revolve into the straight wall. These ten points make nine bands, so the
// wall gets just one ninth of the texture's height.
MeshPtr Capsule() {
    FlatBuilder b;
    const int capRings = 4;
    std::vector<Vec2> profile;
    for (int i = 0; i <= capRings; ++i) {
        float t = 0.5f * math::kPi * i / capRings;
        profile.push_back({std::sin(t) * 0.5f, 0.5f + std::cos(t) * 0.5f});
    }
    for (int i = 0; i <= capRings; ++i) {
        float t = 0.5f * math::kPi * i / capRings;
        profile.push_back({std::cos(t) * 0.5f, -0.5f - std::sin(t) * 0.5f});
    }
    Revolve(b, profile, kRoundSegments);
    return b.Finish("Capsule");
}

// The side is a single band; the caps bring their own vertices, which keeps the rim a hard edge.
MeshPtr Cylinder() {
    FlatBuilder b;
    Revolve(b, {{0.5f, 1.0f}, {0.5f, -1.0f}}, kRoundSegments);
    Cap(b, 0.5f, 1.0f, true, kRoundSegments);
    Cap(b, 0.5f, -1.0f, false, kRoundSegments);
    return b.Finish("Cylinder");
}

MeshPtr Cone() {
    FlatBuilder b;
    // The tip has radius 0, so only one triangle per segment remains.
    Revolve(b, {{0.0f, 0.5f}, {0.5f, -0.5f}}, kRoundSegments);
    Cap(b, 0.5f, -0.5f, false, kRoundSegments);
    return b.Finish("Cone");
}

// A single face, with no back side.
MeshPtr Quad() {
    FlatBuilder b;
    b.Quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
    return b.Finish("Quad");
}

MeshPtr Plane() {
    FlatBuilder b;
    const int cells = 10;
    for (int x = 0; x < cells; ++x)
        for (int z = 0; z < cells; ++z) {
            // Cells are one unit wide: x = 0 covers -5 to -4 and x = 9 covers 4 to 5. The texture
            // spans the whole plane once, not each cell.
            float x0 = x - 5.0f, x1 = x0 + 1, z0 = z - 5.0f, z1 = z0 + 1;
            Vec2 u0{float(x) / cells, float(z) / cells}, u1{float(x + 1) / cells, float(z + 1) / cells};
            b.Triangle({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, u0, {u0.x, u1.y}, u1);
            b.Triangle({x0, 0, z0}, {x1, 0, z1}, {x1, 0, z0}, u0, u1, {u1.x, u0.y});
        }
    return b.Finish("Plane");
}

}  // namespace

MeshPtr Primitives::Create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box: return Box();
        case PrimitiveType::Cylinder: return Cylinder();
        case PrimitiveType::Sphere: return Sphere();
        case PrimitiveType::Capsule: return Capsule();
        case PrimitiveType::Cone: return Cone();
        case PrimitiveType::Wedge: return Wedge();
        case PrimitiveType::Quad: return Quad();
        case PrimitiveType::Plane: return Plane();
    }
    // Reached only by a value outside the enum.
    return Box();
}

// Makes each mesh on first request and holds it from then on. A change to it shows in everything
// that uses the shape; Create gives a separate one.
MeshPtr Primitives::Shared(PrimitiveType type) {
    // Indexed by the enum's value, so its length must grow with PrimitiveType.
    static std::array<MeshPtr, 8> shared;
    auto& slot = shared[static_cast<size_t>(type)];
    if (!slot) slot = Create(type);
    return slot;
}

// Names must match exactly, including case; an unknown one gives an empty result.
std::optional<PrimitiveType> Primitives::FromName(std::string_view name) {
    if (name == "Box" || name == "Cube") return PrimitiveType::Box;
    if (name == "Cylinder") return PrimitiveType::Cylinder;
    if (name == "Sphere") return PrimitiveType::Sphere;
    if (name == "Capsule") return PrimitiveType::Capsule;
    if (name == "Cone") return PrimitiveType::Cone;
    if (name == "Wedge") return PrimitiveType::Wedge;
    if (name == "Quad") return PrimitiveType::Quad;
    if (name == "Plane") return PrimitiveType::Plane;
    return std::nullopt;
}

}  // namespace eng


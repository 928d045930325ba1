// The primitive shapes: sizes, outward faces, valid triangles; and merging placed meshes.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/Primitives.h"

namespace {

using namespace eng;

// Checks mesh geometry from its raw arrays: the primitives, the combiner that bakes placed copies
// into one mesh, and the mutable Mesh itself. For each triangle the tests take the cross product
// of two edges, compare it with the stored normal and, for solids, with the direction away from
// the middle. That ties the index order to the normals, so a flipped triangle is caught even when
// its normal looks right. The expected sizes are written by hand, while the combiner's bounds
// follow from its matrices.
TEST(Primitives, ShapesHaveTheirSizesAndEveryFaceTurnsOutward) {
    struct Case {
        const char* name;
        Vec3 size;
    };
    const Case cases[] = {
        {"Box", {1, 1, 1}},    {"Cube", {1, 1, 1}},     {"Sphere", {1, 1, 1}}, {"Cylinder", {1, 2, 1}},
        {"Capsule", {1, 2, 1}}, {"Cone", {1, 1, 1}},    {"Wedge", {1, 1, 1}},  {"Quad", {1, 1, 0}},
        {"Plane", {10, 0, 10}},
    };
    for (const auto& c : cases) {
        auto type = Primitives::FromName(c.name);
        // Stops on an unknown name, since the optional type is dereferenced on the next line.
        ASSERT_TRUE(type) << c.name;
        MeshPtr m = Primitives::Create(*type);
        Vec3 size = m->bounds().Size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.name;
        EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.name;
        EXPECT_NEAR(size.z, c.size.z, 1e-3f) << c.name;
        ASSERT_EQ(m->triangles().size() % 3, 0u);
        ASSERT_EQ(m->normals().size(), m->vertices().size());
        ASSERT_EQ(m->uv().size(), m->vertices().size());
        const auto& v = m->vertices();
        const auto& t = m->triangles();
        // Inside every convex solid: the average of its corners.
        Vec3 inside;
        // The sum is divided by the vertex count as it goes. Corners stored several times shift
        // the average a little, but it stays inside a convex shape.
        for (const Vec3& p : v) inside += p / float(v.size());
        for (size_t i = 0; i < t.size(); i += 3) {
            Vec3 a = v[t[i]], b = v[t[i + 1]], cc = v[t[i + 2]];
            Vec3 face = Vec3::Cross(b - a, cc - a).Normalized();
            // Flat: the stored normal is the face's; clockwise winding makes it point outward.
            EXPECT_NEAR(Vec3::Dot(face, m->normals()[t[i]]), 1.0f, 1e-3f) << c.name << " triangle " << i / 3;
            Vec3 centroid = (a + b + cc) / 3.0f;
            // Quad and Plane have no thickness, so their middle lies in the face itself and the
            // product would be 0. The direction they face is checked after the loop instead.
            if (size.y > 0 && size.z > 0) {  // closed solids, all convex
                EXPECT_GT(Vec3::Dot(face, centroid - inside), 0.0f) << c.name << " triangle " << i / 3;
            }
        }
    }
    EXPECT_NEAR(Primitives::Create(PrimitiveType::Quad)->normals()[0].z, -1.0f, 1e-5f) << "the quad faces -z";
    EXPECT_NEAR(Primitives::Create(PrimitiveType::Plane)->normals()[0].y, 1.0f, 1e-5f) << "the plane faces up";
    EXPECT_FALSE(Primitives::FromName("Torus"));
    // Both calls must return the same mesh, so users of a shared shape hold one object and not
    // separate copies.
    EXPECT_EQ(Primitives::Shared(PrimitiveType::Box), Primitives::Shared(PrimitiveType::Box));
}

TEST(MeshCombiner, PlacesPartsInTheWorldAndKeepsMirroredPartsTurnedOutward) {
    MeshPtr box = Primitives::Shared(PrimitiveType::Box);
    Mat4 right = Mat4::TRS({10, 0, 0}, Quat::Euler(0, 90, 0), {2, 2, 2});
    Mat4 mirrored = Mat4::TRS({-10, 0, 0}, Quat::Identity(), {-1, 1, 1});
    // The null entry adds nothing, which the exact doubling of the vertex count confirms.
    MeshPtr merged = MeshCombiner::Combine({{box.get(), right}, {box.get(), mirrored}, {nullptr, Mat4()}});
    ASSERT_EQ(merged->vertices().size(), box->vertices().size() * 2);
    // The unit box reaches 0.5 from its centre. The mirrored part ends at -10 - 0.5 = -10.5, and
    // the part scaled by 2 at 10 + 1 = 11; its quarter turn does not change its extent.
    EXPECT_NEAR(merged->bounds().Min().x, -10.5f, 1e-4f);
    EXPECT_NEAR(merged->bounds().Max().x, 11.0f, 1e-4f);
    const auto& v = merged->vertices();
    const auto& t = merged->triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        Vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        Vec3 face = Vec3::Cross(b - a, c - a).Normalized();
        // The parts span x from 9 to 11 and from -10.5 to -9.5, so the sign of one corner tells
        // which box a triangle belongs to. The scale of -1 flips the winding, so without a
        // reversed index order the mirrored box would fail here.
        Vec3 centre = a.x > 0 ? Vec3(10, 0, 0) : Vec3(-10, 0, 0);
        EXPECT_GT(Vec3::Dot(face, (a + b + c) / 3.0f - centre), 0.0f) << "triangle " << i / 3;
        EXPECT_NEAR(Vec3::Dot(face, merged->normals()[t[i]]), 1.0f, 1e-3f) << "triangle " << i / 3;
    }
}

TEST(Mesh, DynamicRewritesBumpTheVersionAndBadIndicesAreDropped) {
    Mesh m;
    uint64_t v0 = m.version();
    // Going up and then right from the origin is clockwise seen from -z: the cross product of (0,
    // 1, 0) and (1, 0, 0) is (0, 0, -1), the normal expected below.
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    m.SetTriangles({0, 1, 2});
    EXPECT_GT(m.version(), v0);
    EXPECT_FALSE(m.empty());
    m.RecalculateNormals();
    EXPECT_NEAR(m.normals()[0].z, -1.0f, 1e-5f);
    LogCapture log;
    // Three vertices allow indices 0 to 2. The bad list leaves the mesh without triangles; the
    // valid ones set earlier do not stay either.
    m.SetTriangles({0, 1, 7});
    EXPECT_TRUE(m.triangles().empty()) << "an index past the vertices would read outside the buffer";
    EXPECT_EQ(log.Count("vertex 7 of 3"), 1);
    m.Clear();
    EXPECT_TRUE(m.empty());
}

}  // namespace

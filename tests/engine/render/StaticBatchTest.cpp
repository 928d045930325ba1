// Static batches after changes to their members: moves of a member or of its parents, turns, new
// parents, layers, materials and meshes replaced or edited, members deactivated, moved while away and
// destroyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace {

using namespace eng;

// Boxes A and B under a holder at the origin, at (0, 0, 10) and (2, 0, 10); C at (4, 0, 10) at the
// root; a second holder stands 3 up. All three share one material and one batch.
class StaticBatchTest : public brakk::test::EngineTest {
protected:
    MeshRenderer* StaticBox(const char* name, Vec3 at, Transform* parent) {
        auto* g = GameObject::Create(name, parent);
        g->transform().SetPosition(at);
        g->AddComponent<MeshFilter>()->primitive = "Box";
        g->GetComponent<MeshFilter>()->Awake();
        g->SetActive(false);  // woken with the flag set, so it registers as static
        auto* r = g->AddComponent<MeshRenderer>();
        r->isStatic = true;
        g->SetActive(true);
        return r;
    }
    void Build() {
        holder = GameObject::Create("Holder");
        other = GameObject::Create("Other");
        other->transform().SetPosition({0, 3, 0});
        a = StaticBox("A", {0, 0, 10}, &holder->transform());
        b = StaticBox("B", {2, 0, 10}, &holder->transform());
        c = StaticBox("C", {4, 0, 10}, nullptr);
        engine->RunFrames(2);
    }
    struct Summary {
        size_t batches = 0;
        int members = 0;
        size_t vertices = 0;
        float top = -1e9f, nearest = 1e9f;  // highest y and lowest z of any batch
    };
    Summary Look() {
        Summary s;
        for (const StaticBatcher::Batch* batch : System<RenderSystem>()->staticBatcher().batches()) {
            ++s.batches;
            s.members += batch->members;
            s.vertices += batch->mesh->vertices().size();
            s.top = std::max(s.top, batch->bounds.Max().y);
            s.nearest = std::min(s.nearest, batch->bounds.Min().z);
        }
        return s;
    }
    GameObject *holder = nullptr, *other = nullptr;
    MeshRenderer *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(StaticBatchTest, BatchesFollowEveryChangeOfTheirMembers) {
    const size_t box = 24;
    struct Case {
        const char* what;
        std::function<void()> change;
        size_t batches;
        int members;
        size_t vertices;
        float top, nearest;
    } cases[] = {
        {"nothing", [] {}, 1, 3, 3 * box, 0.5f, 9.5f},
        {"moved", [this] { c->transform().SetPosition({4, 5, 10}); }, 1, 3, 3 * box, 5.5f, 9.5f},
        {"parent moved", [this] { holder->transform().SetPosition({0, 7, 0}); }, 1, 3, 3 * box, 7.5f, 9.5f},
        // A and B end up at z = -10, in the next cell of the ground.
        {"parent turned", [this] { holder->transform().SetEulerAngles({0, 180, 0}); }, 2, 3, 3 * box, 0.5f,
         -10.5f},
        {"new parent", [this] { c->transform().SetParent(&other->transform(), false); }, 1, 3, 3 * box,
         3.5f, 9.5f},
        {"layer", [this] { c->gameObject().SetLayer(5); }, 2, 3, 3 * box, 0.5f, 9.5f},
        {"material", [this] { c->material().color = Color::Red(); }, 2, 3, 3 * box, 0.5f, 9.5f},
        {"mesh replaced",
         [this] { c->GetComponent<MeshFilter>()->SetMesh(Primitives::Shared(PrimitiveType::Quad)); }, 1, 3,
         2 * box + 4, 0.5f, 9.5f},
        {"mesh edited",
         [this] {
             Mesh& m = c->GetComponent<MeshFilter>()->mesh();
             std::vector<Vec3> v = m.vertices();
             for (Vec3& p : v) p.y *= 4;
             m.SetVertices(v);
             m.RecalculateBounds();
         },
         1, 3, 3 * box, 2.0f, 9.5f},
        {"a shared mesh edited",
         [this] {
             MeshPtr shared = std::make_shared<Mesh>(*Primitives::Shared(PrimitiveType::Box));
             b->GetComponent<MeshFilter>()->SetMesh(shared);
             c->GetComponent<MeshFilter>()->SetMesh(shared);
             engine->RunFrames(1);
             std::vector<Vec3> v = shared->vertices();
             for (Vec3& p : v) p.y += 1;
             shared->SetVertices(v);
             shared->RecalculateBounds();
         },
         1, 3, 3 * box, 1.5f, 9.5f},
        {"filter removed", [this] { Destroy(c->GetComponent<MeshFilter>()); }, 1, 2, 2 * box, 0.5f, 9.5f},
        {"deactivated", [this] { c->gameObject().SetActive(false); }, 1, 2, 2 * box, 0.5f, 9.5f},
        {"moved while away",
         [this] {
             holder->SetActive(false);
             holder->transform().SetPosition({0, 4, 0});
             holder->SetActive(true);
         },
         1, 3, 3 * box, 4.5f, 9.5f},
        {"destroyed", [this] { Destroy(&c->gameObject()); }, 1, 2, 2 * box, 0.5f, 9.5f},
        {"all destroyed", [this] { Destroy(holder); Destroy(&c->gameObject()); }, 0, 0, 0, -1e9f, 1e9f},
    };
    for (const Case& k : cases) {
        engine.reset();
        SetUp();
        Build();
        k.change();
        engine->RunFrames(2);  // destroyed at the end of the first, merged without them in the next
        Summary s = Look();
        EXPECT_EQ(s.batches, k.batches) << k.what;
        EXPECT_EQ(s.members, k.members) << k.what;
        EXPECT_EQ(s.vertices, k.vertices) << k.what;
        EXPECT_NEAR(s.top, k.top, 1e-4f) << k.what;
        EXPECT_NEAR(s.nearest, k.nearest, 1e-4f) << k.what;
    }
}

}  // namespace

// Renderers tried as a group first: a group draws and casts exactly what its parts would alone,
// whatever the parts' turns and scales, and follows parts that leave it or join it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RendererGroup.h"
#include "support/EngineFixture.h"

namespace {

using namespace eng;

class RendererGroupTest : public brakk::test::EngineTest {
protected:
    RenderSystem& rs() { return *System<RenderSystem>(); }
    Camera* MakeCamera() { return GameObject::Create("Camera")->AddComponent<Camera>(); }  // along +z
    GameObject* Part(const std::string& name, GameObject* parent, const Vec3& offset, const Vec3& scale,
                     bool drawn = true) {
        auto* g = GameObject::Create(name);
        if (parent) g->transform().SetParent(&parent->transform(), false);
        g->transform().SetLocalPosition(offset);
        g->transform().SetLocalScale(scale);
        if (drawn) {
            g->AddComponent<MeshFilter>()->primitive = "Box";
            g->GetComponent<MeshFilter>()->Awake();
            g->AddComponent<MeshRenderer>();
        }
        return g;
    }
    // What a pass draws and what casts into the sun's map, as the places of their matrices.
    struct Seen {
        std::vector<Vec3> drawn, cast;
        bool operator==(const Seen&) const = default;
    };
    Seen Drawn(Camera& cam) {
        RenderPass p = rs().BuildPass(cam);
        Seen seen;
        auto places = [](const std::vector<DrawItem>& items) {
            std::vector<Vec3> out;
            for (const DrawItem& d : items) out.push_back({d.model.m[3][0], d.model.m[3][1], d.model.m[3][2]});
            std::sort(out.begin(), out.end(), [](const Vec3& a, const Vec3& b) {
                return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
            });
            return out;
        };
        seen.drawn = places(p.opaque);
        seen.cast = places(p.shadow.casters);
        return seen;
    }
};

TEST_F(RendererGroupTest, DrawsAndCastsWhatItsPartsWouldAloneWhereverTheFigureStandsAndTurns) {
    Camera* cam = MakeCamera();
    GameObject::Create("Sun")->AddComponent<Light>()->transform().SetRotation(Quat::Euler(90, 0, 0));  // overhead
    // A figure: hips that move, a stretched spine, an arm of three joints, a leg, a scaled root.
    GameObject* root = Part("Figure", nullptr, {}, {1.2f, 1.2f, 1.2f}, false);
    GameObject* hips = Part("Hips", root, {0, 1, 0}, {1, 1, 1}, false);
    GameObject* spine = Part("Spine", hips, {0, 0.4f, 0}, {0.4f, 0.9f, 0.3f});
    GameObject* arm = Part("Arm", spine, {0.7f, 0.5f, 0}, {1, 1, 1}, false);
    GameObject* forearm = Part("Forearm", arm, {0, -0.35f, 0}, {0.15f, 0.7f, 0.15f});
    GameObject* hand = Part("Hand", forearm, {0, -0.45f, 0.1f}, {2, 0.3f, 1});
    GameObject* leg = Part("Leg", hips, {0.15f, -0.5f, 0}, {0.2f, 1, 0.2f});
    const std::vector<GameObject*> joints{hips, spine, arm, forearm, hand, leg};
    auto* group = root->AddComponent<RendererGroup>();

    std::mt19937 random(77);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    int some = 0, none = 0, all = 0, casting = 0;
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        // Anywhere about, across the top or bottom edge of the view (60 degrees high), or across the
        // side of the square the sun's map covers (80 m of shadows: 53 m either side of the camera).
        const float side = i % 2 ? 1.0f : -1.0f, z = uniform(3, 40);
        const Vec3 places[] = {{uniform(-25, 25), uniform(-12, 12), uniform(-6, 40)},
                               {uniform(-2, 2), side * z * std::tan(0.5236f) + uniform(-2, 2), z},
                               {side * 53.3f + uniform(-2, 2), uniform(-5, 5), uniform(-20, 70)}};
        root->transform().SetPositionAndRotation(places[i % 3],
                                                 Quat::Euler(uniform(0, 360), uniform(0, 360), uniform(0, 360)));
        for (GameObject* j : joints) j->transform().SetLocalRotation(Quat::Euler(uniform(0, 360), uniform(0, 360), 0));
        hips->transform().SetLocalPosition({uniform(-0.3f, 0.3f), uniform(0.2f, 1.2f), 0});
        group->SetEnabled(true);
        const Seen grouped = Drawn(*cam);
        group->SetEnabled(false);
        const Seen alone = Drawn(*cam);
        ASSERT_TRUE(grouped == alone);
        const size_t drawn = alone.drawn.size();
        (drawn == 0 ? none : drawn == 4 ? all : some) += 1;
        casting += !alone.cast.empty() && alone.cast.size() < 4;
    }
    // The places cover figures wholly in view, wholly out of it and across its edges.
    EXPECT_GT(none, 30);
    EXPECT_GT(all, 30);
    EXPECT_GT(some, 10);
    EXPECT_GT(casting, 0) << "some figures stand across the edge of the sun's map";
}

TEST_F(RendererGroupTest, ReachesAsFarAsItsFarthestPartStretchedOut) {
    // The figure stands behind the camera with one part stretched 5 m forward into the view, by an
    // offset, a scale on the way, the figure's own scale, a turn or the part's own length.
    struct Case {
        const char* what;
        Vec3 rootScale, jointScale, partOffset, partScale;
        Quat jointTurn;
    } cases[] = {
        {"an offset", {1, 1, 1}, {1, 1, 1}, {0, 0, 5}, {0.2f, 0.2f, 0.2f}, Quat::Identity()},
        {"a joint's scale", {1, 1, 1}, {1, 1, 4}, {0, 0, 1.25f}, {0.05f, 0.05f, 0.05f}, Quat::Identity()},
        {"the figure's scale", {5, 5, 5}, {1, 1, 1}, {0, 0, 1}, {0.04f, 0.04f, 0.04f}, Quat::Identity()},
        {"a joint's turn", {1, 1, 1}, {1, 1, 1}, {-5, 0, 0}, {0.2f, 0.2f, 0.2f}, Quat::Euler(0, 90, 0)},
        {"the part's length", {1, 1, 1}, {1, 1, 1}, {0, 0, 0}, {0.2f, 0.2f, 10.2f}, Quat::Identity()},
    };
    Camera* cam = MakeCamera();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameObject* root = Part("Figure", nullptr, {0, 0, -3}, k.rootScale, false);
        GameObject* joint = Part("Joint", root, {}, k.jointScale, false);
        joint->transform().SetLocalRotation(k.jointTurn);
        Part("Part", joint, k.partOffset, k.partScale);
        auto* group = root->AddComponent<RendererGroup>();
        EXPECT_EQ(Drawn(*cam).drawn.size(), 1u);
        group->SetEnabled(false);
        EXPECT_EQ(Drawn(*cam).drawn.size(), 1u) << "the part is in view";
        DestroyImmediate(root);
    }
}

TEST_F(RendererGroupTest, FollowsPartsThatLeaveOrJoinTheFigure) {
    Camera* cam = MakeCamera();
    GameObject* root = Part("Figure", nullptr, {}, {1, 1, 1}, false);
    GameObject* body = Part("Body", root, {0, 1, 0}, {0.5f, 1, 0.3f});
    root->AddComponent<RendererGroup>();
    root->transform().SetPosition({0, 0, -20});  // behind the camera
    EXPECT_EQ(Drawn(*cam).drawn.size(), 0u);

    // A part taken off and thrown into view is drawn though the figure is out of view.
    body->transform().SetParent(nullptr);
    body->transform().SetPosition({0, 0, 10});
    EXPECT_EQ(Drawn(*cam).drawn.size(), 1u);
    // A part the figure picks up later (a weapon in the hand) is drawn while in view.
    root->transform().SetPosition({0, 0, 10});
    GameObject* gun = Part("Gun", root, {0.5f, 1, 0}, {0.1f, 0.1f, 0.6f});
    EXPECT_EQ(Drawn(*cam).drawn.size(), 2u);
    root->transform().SetPosition({0, 0, -20});
    EXPECT_EQ(Drawn(*cam).drawn.size(), 1u);
    // One taken away for good leaves the rest alone.
    Destroy(gun);
    engine->RunFrames(1);
    root->transform().SetPosition({0, 0, 10});
    EXPECT_EQ(Drawn(*cam).drawn.size(), 1u);
}

}  // namespace

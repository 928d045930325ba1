// What a camera draws, headless: culling mask, per-layer distances, frustum, LOD levels and
// static batches, with the null back end.
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/GLContext.h"
#include "engine/render/LODGroup.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace {

using namespace eng;

class RenderCullingTest : public brakk::test::EngineTest {
protected:
    RenderSystem& rs() { return *System<RenderSystem>(); }
    Camera* MakeCamera() {
        auto* g = GameObject::Create("Camera");
        return g->AddComponent<Camera>();  // at the origin looking along +z
    }
    MeshRenderer* Box(const std::string& name, Vec3 at, int layer, bool isStatic = false) {
        auto* g = GameObject::Create(name);
        g->SetLayer(layer);
        g->transform().SetPosition(at);
        g->AddComponent<MeshFilter>()->primitive = "Box";
        g->GetComponent<MeshFilter>()->Awake();
        auto* r = g->AddComponent<MeshRenderer>();
        if (isStatic) {
            r->isStatic = true;
            r->OnDisable();  // registered before the flag was set: register again as static
            r->OnEnable();
        }
        return r;
    }
    int Drawn(Camera& cam) {
        RenderPass p = rs().BuildPass(cam);
        return int(p.opaque.size() + p.transparent.size());
    }
};

TEST_F(RenderCullingTest, CullingMaskSelectsLayers) {
    Camera* cam = MakeCamera();
    Box("Default", {0, 0, 10}, layer::Default);
    Box("Map", {1, 0, 10}, layer::Map);
    EXPECT_EQ(Drawn(*cam), 2);
    cam->SetCullingMask(Layers::Mask(layer::Map));
    RenderPass p = rs().BuildPass(*cam);
    ASSERT_EQ(p.opaque.size(), 1u);
    cam->SetCullingMask(~Layers::Mask(layer::Map));
    EXPECT_EQ(Drawn(*cam), 1);
    cam->SetCullingMask(0);
    EXPECT_EQ(Drawn(*cam), 0);
}

TEST_F(RenderCullingTest, PerLayerDistancesCullOnlyTheirLayerAndZeroMeansTheFarPlane) {
    Camera* cam = MakeCamera();
    Box("NearEnemy", {0, 0, 100}, layer::Enemies);
    Box("FarEnemy", {0, 0, 200}, layer::Enemies);
    Box("FarBuilding", {0, 0, 200}, layer::Buildings);
    Box("BeyondFar", {0, 0, 1200}, layer::Buildings);
    std::vector<float> d(32, 0.0f);
    d[layer::Enemies] = 150;
    cam->SetLayerCullDistances(d);
    EXPECT_EQ(Drawn(*cam), 2) << "near enemy and far building; the far enemy is past 150, one is past the far plane";
    // Spherical: the distance is measured in every direction, not only along the view.
    Box("SideEnemy", {100, 0, 115}, layer::Enemies);  // 115 m ahead but 152 m away, in view
    EXPECT_EQ(Drawn(*cam), 2);
    d[layer::Enemies] = 0;
    cam->SetLayerCullDistances(d);
    EXPECT_EQ(Drawn(*cam), 4);
}

TEST_F(RenderCullingTest, DisabledRenderersInactiveObjectsAndThingsBehindAreNotDrawn) {
    Camera* cam = MakeCamera();
    MeshRenderer* a = Box("A", {0, 0, 10}, 0);
    MeshRenderer* b = Box("B", {0, 0, 12}, 0);
    Box("Behind", {0, 0, -10}, 0);
    EXPECT_EQ(Drawn(*cam), 2);
    a->SetEnabled(false);
    EXPECT_EQ(Drawn(*cam), 1);
    b->gameObject().SetActive(false);
    EXPECT_EQ(Drawn(*cam), 0);
    a->SetEnabled(true);
    EXPECT_EQ(Drawn(*cam), 1);
}

TEST_F(RenderCullingTest, StaticBoxesShareOneBatchThatStillObeysMaskAndDistance) {
    Camera* cam = MakeCamera();
    for (int i = 0; i < 50; ++i) Box("Static" + std::to_string(i), {float(i % 10), 0, 20.0f + i / 10}, layer::Props, true);
    engine->RunFrames(1);
    ASSERT_EQ(rs().staticBatcher().batches().size(), 1u);
    EXPECT_EQ(rs().staticBatcher().batches()[0]->members, 50);
    EXPECT_EQ(Drawn(*cam), 1) << "fifty boxes, one draw";
    EXPECT_EQ(rs().staticBatcher().batches()[0]->mesh->vertices().size(), 50u * 24u);

    std::vector<float> d(32, 0.0f);
    d[layer::Props] = 10;
    cam->SetLayerCullDistances(d);
    EXPECT_EQ(Drawn(*cam), 0);
    cam->SetLayerCullDistances(std::vector<float>(32, 0.0f));
    cam->SetCullingMask(~Layers::Mask(layer::Props));
    EXPECT_EQ(Drawn(*cam), 0);
}

TEST_F(RenderCullingTest, StaticBatchFollowsRemovedAndMovedMembers) {
    MakeCamera();
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 4; ++i) boxes.push_back(Box("S" + std::to_string(i), {float(i) * 2, 0, 10}, 0, true));
    engine->RunFrames(1);
    auto batch = [&] { return rs().staticBatcher().batches().at(0); };
    EXPECT_EQ(batch()->members, 4);
    Destroy(&boxes[3]->gameObject());
    engine->RunFrames(2);  // gone at the end of the first frame, merged without it in the next
    EXPECT_EQ(batch()->members, 3);
    boxes[0]->transform().SetPosition({0, 5, 10});
    engine->RunFrames(1);
    EXPECT_NEAR(batch()->bounds.Max().y, 5.5f, 1e-4f) << "the moved box is merged at its new place";
    boxes[1]->material().color = Color::Red();  // its own material: it leaves the shared batch
    engine->RunFrames(1);
    EXPECT_EQ(rs().staticBatcher().batches().size(), 2u);
}

TEST_F(RenderCullingTest, LodGroupShowsOneLevelBySizeOnScreenAndNoneWhenTiny) {
    Camera* cam = MakeCamera();
    auto* root = GameObject::Create("Prop");
    auto* lod = root->AddComponent<LODGroup>();
    MeshRenderer* detailed = Box("Detailed", {0, 0, 0}, 0);
    MeshRenderer* coarse = Box("Coarse", {0, 0, 0}, 0);
    detailed->transform().SetParent(&root->transform());
    coarse->transform().SetParent(&root->transform());
    lod->SetLODs({LOD{0.3f, {detailed}}, LOD{0.03f, {coarse}}});
    lod->RecalculateBounds();
    EXPECT_NEAR(lod->size, 1.0f, 1e-4f);
    coarse->look.color = Color::Grey();
    coarse->SetSharedMaterial(coarse->look.Resolve());
    // What is drawn with the group at distance z: "detailed", "coarse" or "".
    auto shown = [&](float z) {
        root->transform().SetPosition({0, 0, z});
        RenderPass p = rs().BuildPass(*cam);
        if (p.opaque.size() != (p.opaque.empty() ? 0u : 1u)) return std::string("both");
        if (p.opaque.empty()) return std::string();
        return std::string(p.opaque[0].material == coarse->sharedMaterial().get() ? "coarse" : "detailed");
    };
    // Relative height = size / (2 z tan 30 degrees) x bias (2 at "Fantastic", the start-up level):
    // level 0 up to z = 5.77, level 1 up to z = 57.7.
    EXPECT_EQ(shown(3), "detailed");
    EXPECT_EQ(shown(20), "coarse");
    EXPECT_EQ(shown(100), "") << "smaller than the last level: culled";
    QualitySettings::SetQualityLevel("Fastest");  // bias 0.3: level 1 ends at 8.7 m
    EXPECT_EQ(shown(20), "");
    EXPECT_EQ(shown(0.5f), "detailed");
    QualitySettings::SetQualityLevel("Fantastic");
}

TEST_F(RenderCullingTest, HeadlessFramesRunWithoutAnyGlContext) {
    // Any GL call here would abort: there is no context at all.
    MakeCamera();
    for (int i = 0; i < 20; ++i) Box("B" + std::to_string(i), {i * 0.5f, 0, 10}, 0, i % 2 == 0);
    engine->RunFrames(5);
    EXPECT_FALSE(GLContext::available());
    EXPECT_FALSE(Renderer::drawsPixels());
    EXPECT_EQ(Renderer::lastFrameStats().cameras, 1);
    EXPECT_EQ(Renderer::lastFrameStats().drawCalls, 11) << "ten dynamic boxes and one static batch";
}

}  // namespace

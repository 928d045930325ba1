// The city as the player first sees it, drawn in a window (under xvfb-run): sky above the street,
// the road below with its markings, buildings on both sides; and a sky that meets the fog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/render/RenderSettings.h"
#include "flow/StartUpFixture.h"
#include "support/Screenshot.h"
#include "support/SystemLibraryAllocations.h"
#include "missions/MissionManager.h"
#include "world/AmbientManager.h"
#include "world/Loader.h"

namespace brakk::test {
namespace {

// The painted afternoon sky overhead: a clear mid blue.
bool IsSky(const eng::Color& c) { return c.b > 0.6f && c.b > c.r + 0.15f; }
bool IsRoad(const eng::Color& c) {
    return c.r < 0.4f && std::abs(c.r - c.g) < 0.06f && std::abs(c.g - c.b) < 0.08f;
}

class GameCityScreenshotTest : public StartUpTest {};

TEST_F(GameCityScreenshotTest, SkyRoadAndBuildingsWhereThePlayerLooks) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
    SystemLibraryAllocations systemLibrary;
    BootToGameInAWindow(640, 360);
    Screenshot shot = Screenshot::Take(*engine);
    ASSERT_EQ(shot.width, 640);

    // Down the street: sky at the top in the middle, asphalt at the bottom in the middle.
    EXPECT_TRUE(IsSky(shot.At({320, 350})));
    EXPECT_TRUE(IsRoad(shot.At({320, 40})));
    // Above the horizon at both sides the sky is hidden by facades.
    for (float x : {30.0f, 610.0f}) EXPECT_FALSE(IsSky(shot.At({x, 300}))) << x;

    // The paint on the road ahead, in full sun, is an off-white well above the asphalt and short
    // of white.
    eng::Color brightest(0, 0, 0);
    for (float y = 160; y < 200; ++y)
        for (float x = 220; x < 420; ++x) {
            eng::Color c = shot.At({x, y});
            if (c.r + c.g + c.b > brightest.r + brightest.g + brightest.b) brightest = c;
        }
    EXPECT_GT(brightest.g, 0.6f) << "markings in view";
    EXPECT_LT(std::max({brightest.r, brightest.g, brightest.b}), 0.95f) << "markings blown out";
}

// Far away everything fades into the fog, and the sky the mission's lighting paints meets it:
// all below the horizon is the fog's colour, while overhead it is blue. The game cameras leave the
// sky to its own camera, whichever camera the platform gets.
TEST_F(GameCityScreenshotTest, TheSkyMeetsTheFog) {
    BootToGame();
    ASSERT_TRUE(eng::RenderSettings::fog);
    EXPECT_EQ(AmbientManager::state().ambientStyleString, MissionManager::state().missionData.ambientStyle);
    eng::Color fog = eng::RenderSettings::fogColor;
    eng::GameObject* sky = eng::GameObject::Find("Sky/Skybox_Prefab");
    ASSERT_TRUE(eng::GameObject::Find("Sky/SkyboxCamera") && sky);
    const eng::Material& material = *sky->GetComponent<eng::MeshRenderer>()->sharedMaterial();
    ASSERT_TRUE(material.mainTexture);
    EXPECT_EQ(material.color, eng::Color::White()) << "the picture untinted";
    const eng::Texture& picture = *material.mainTexture;
    for (float v : {0.05f, 0.25f, 0.45f})
        for (float u : {0.1f, 0.35f, 0.6f, 0.85f}) {
            SCOPED_TRACE(testing::Message() << "u " << u << " v " << v);
            eng::Color c = picture.GetPixel(int(u * picture.width()), int(v * picture.height()));
            EXPECT_NEAR(c.r, fog.r, 0.02f);
            EXPECT_NEAR(c.g, fog.g, 0.02f);
            EXPECT_NEAR(c.b, fog.b, 0.02f);
        }
    EXPECT_TRUE(IsSky(picture.GetPixel(picture.width() / 2, picture.height() - 1))) << "blue overhead";
    for (const char* path : {"Cameras/DefaultCameraLQ", "Cameras/DefaultCameraHQ"}) {
        SCOPED_TRACE(path);
        eng::GameObject* camera = Loader::LoadGameObject(path);
        ASSERT_NE(camera, nullptr);
        auto* view = camera->GetComponent<eng::Camera>();
        EXPECT_EQ(view->clearFlags, eng::ClearFlags::Depth);
        EXPECT_FALSE(eng::Layers::InMask(eng::layer::Skybox, view->cullingMask));
        EXPECT_TRUE(eng::Layers::InMask(eng::layer::Buildings, view->cullingMask));
    }
}

}  // namespace
}  // namespace brakk::test

// The city under its lighting presets, drawn in a window (under xvfb-run): a painted sky behind
// the buildings with its sun where the light comes from, and at night lit windows. With
// BRAKK_TEST_SHOTS=folder each view is kept as a picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "camera/CameraManager.h"
#include "camera/CameraScript.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "flow/StartUpFixture.h"
#include "support/Screenshot.h"
#include "support/SystemLibraryAllocations.h"
#include "world/AmbientManager.h"

namespace brakk::test {
namespace {

class SkyScreenshotTest : public StartUpTest {
protected:
    // Looks from at_ toward yaw, pitch degrees up, and takes the picture.
    Screenshot LookAt(const std::string& name, float yaw, float pitch) {
        eng::GameObject* camera = CameraManager::state().activeCamera.Get();
        EXPECT_NE(camera, nullptr);
        if (auto* follow = camera->GetComponent<CameraScript>()) follow->SetEnabled(false);
        camera->transform().SetPositionAndRotation(at_, eng::Quat::Euler(-pitch, yaw, 0));
        engine->RunFrames(2);
        if (const char* folder = std::getenv("BRAKK_TEST_SHOTS")) {
            std::filesystem::create_directories(folder);
            eng::Renderer::CaptureScreenshot(std::string(folder) + "/" + name + ".png");
            engine->RunFrames(1);
        }
        return Screenshot::Take(*engine);
    }
    // Over the roofs for the sky, down in the street for the windows.
    eng::Vec3 at_{0, 110, -30};
    static float Brightness(const eng::Color& c) { return (c.r + c.g + c.b) / 3; }
};

TEST_F(SkyScreenshotTest, EachStyleShowsItsSkyAndTheSunWhereTheLightComesFrom) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
    SystemLibraryAllocations systemLibrary;
    BootToGameInAWindow(640, 360);
    for (const char* style : {"Noon", "Dawn", "Dusk", "Overcast", "Night", "Level1"}) {
        SCOPED_TRACE(style);
        AmbientManager::SetAmbientStyle(style);
        eng::Light* sun = AmbientManager::state().lightSet.Get();
        ASSERT_NE(sun, nullptr);
        eng::Vec3 toSun = -sun->transform().forward();
        float yaw = std::atan2(toSun.x, toSun.z) * 57.2958f;
        float elevation = std::asin(toSun.y) * 57.2958f;
        // The sun a little above the middle of the picture.
        Screenshot shot = LookAt(std::string("Sky") + style, yaw, elevation - 8);
        ASSERT_EQ(shot.width, 640);
        eng::Color sunSpot = shot.At({320, 180 + 8 * 360 / 60.0f});
        eng::Color zenithward = shot.At({320, 352});
        EXPECT_GT(Brightness(sunSpot), Brightness(zenithward)) << "the sky is brightest at the sun";
        if (std::string(style) == "Overcast") continue;
        EXPECT_GT(Brightness(sunSpot), 0.8f) << "the sun's disc";
    }
}

TEST_F(SkyScreenshotTest, AtNightLitWindowsShine) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
    SystemLibraryAllocations systemLibrary;
    BootToGameInAWindow(640, 360);
    at_ = {0, 14, -30};
    auto litShare = [&](const char* style) {
        AmbientManager::SetAmbientStyle(style);
        Screenshot shot = LookAt(std::string("Street") + style, 0, 0);
        int lit = 0;
        for (int y = 120; y < 300; y += 2)
            for (int x = 0; x < 640; x += 2) {
                eng::Color c = shot.At({float(x), float(y)});
                // A lamp's warm light, brighter than a wall in the dawn sun.
                lit += c.r > 0.75f && c.g > 0.65f && c.b < 0.7f * c.r;
            }
        return lit;
    };
    int dawn = litShare("Dawn");
    int night = litShare("Night");
    EXPECT_GT(night, 100) << "warm windows in the dark";
    EXPECT_GT(night, dawn + 120) << "the same street shows more of them at night than at dawn";
}

}  // namespace
}  // namespace brakk::test

// The city's districts from the air, drawn in a window (under xvfb-run): the park's pond and lawns
// in the north-west, the towers of the middle standing against the sky, the dock's cranes over the
// water, the army base's helipads and the highway's sign gantries.
#include <gtest/gtest.h>

#include <cstdlib>

#include "camera/CameraScript.h"
#include "engine/render/Camera.h"
#include "flow/StartUpFixture.h"
#include "support/Screenshot.h"
#include "support/SystemLibraryAllocations.h"

namespace brakk::test {
namespace {

bool IsLawn(const eng::Color& c) { return c.g > c.r + 0.08f && c.g > c.b + 0.08f; }
bool IsWater(const eng::Color& c) { return c.b > c.r + 0.08f && c.g > c.r; }
bool IsSky(const eng::Color& c) { return c.b > 0.6f && c.b > c.r + 0.15f; }
bool IsCraneRed(const eng::Color& c) { return c.r > 0.5f && c.g > 0.15f && c.g < 0.5f && c.b < 0.3f; }
bool IsPadYellow(const eng::Color& c) { return c.r > 0.55f && c.g > 0.42f && c.b < 0.3f; }
bool IsSignGreen(const eng::Color& c) { return c.g > c.r + 0.12f && c.g > c.b + 0.05f && c.g < 0.6f; }

class CityDistrictsScreenshotTest : public StartUpTest {
protected:
    Screenshot From(const eng::Vec3& at, const eng::Vec3& target, const std::string& name) {
        eng::Camera* camera = eng::Camera::main();
        camera->transform().SetPosition(at);
        camera->transform().LookAt(target);
        engine->RunFrames(2);
        return Screenshot::Keep(*engine, name);
    }
};

TEST_F(CityDistrictsScreenshotTest, EachDistrictFromTheAir) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
    SystemLibraryAllocations systemLibrary;
    BootToGameInAWindow(960, 540);
    eng::Camera* camera = eng::Camera::main();
    ASSERT_TRUE(camera);
    if (auto* follow = camera->GetComponent<CameraScript>()) follow->SetEnabled(false);

    // The park's corner block, its pond in the middle and lawns round it.
    const eng::Vec3 pond{-165, 0.3f, 165};
    Screenshot park = From({-110, 70, 110}, pond, "CityPark");
    EXPECT_TRUE(park.Near(pond, IsWater, 4)) << "the pond";
    EXPECT_TRUE(park.Near(pond + eng::Vec3{0, 0, -16}, IsLawn, 6)) << "a lawn south of it";

    // From the south-west over the helipads: the towers of the middle rise above the roofs into the sky.
    Screenshot towers = From({-250, 60, -250}, {0, 30, 0}, "CityTowers");
    EXPECT_FALSE(towers.Near({33, 70, 33}, IsSky, 2)) << "a tower seventy metres up";
    EXPECT_TRUE(towers.Near({0, 160, 0}, IsSky, 2)) << "sky above the highest";

    // Down on the dock from the north: a crane's jib over the water beyond the quay.
    Screenshot dock = From({40, 50, -130}, {60, 8, -215}, "CityDock");
    EXPECT_TRUE(dock.Near({99, 31.8f, -229}, IsCraneRed, 4)) << "the middle crane's jib";
    // Over the army base: a helipad's yellow ring inside the fence.
    Screenshot base = From({-100, 40, -120}, {-140, 0, -170}, "CityArmyBase");
    EXPECT_TRUE(base.Near({-154.5f, 0.31f, -158}, IsPadYellow, 5)) << "the ring of the second pad";

    // Along the highway behind the park: the green sign over the eastbound lanes on its gantry.
    Screenshot highway = From({-140, 25, 190}, {-60, 3, 220}, "CityHighway");
    EXPECT_TRUE(highway.Near({-99.45f, 6, 213.6f}, IsSignGreen, 3)) << "the first gantry's sign";
}

}  // namespace
}  // namespace brakk::test

// The city's districts from the air, drawn in a window (under xvfb-run): the park's pond and lawns
// in the north-west, and the towers of the middle standing against the sky.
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

TEST_F(CityDistrictsScreenshotTest, TheParkAndTheTowersFromTheAir) {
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
}

}  // namespace
}  // namespace brakk::test

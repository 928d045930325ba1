// The taxi as the player sees it from the driving camera, drawn in a window (under xvfb-run):
// yellow bodywork ahead of the camera while it speeds up the street and drifts into a turn,
// with the skid marks it lays drawn on the road behind it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "camera/CameraData.h"
#include "characters/Brakk.h"
#include "core/GenericFunctionsScript.h"
#include "core/data/Scripts.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "flow/StartUpFixture.h"
#include "support/Screenshot.h"
#include "support/SystemLibraryAllocations.h"
#include "vehicles/Car.h"
#include "vehicles/Skidmarks.h"
#include "vehicles/VehicleManager.h"

namespace brakk::test {
namespace {

bool IsTaxiYellow(const eng::Color& c) { return c.r > 0.5f && c.g > 0.35f && c.b < 0.5f * c.g; }
float Luma(const eng::Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

class CarScreenshotTest : public StartUpTest {
protected:
};

TEST_F(CarScreenshotTest, TheTaxiSpeedsUpTheStreetAndDriftsLeavingSkidMarks) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
    SystemLibraryAllocations systemLibrary;
    BootToGameInAWindow(640, 360);
    Brakk* brakk = Scripts::state().brakk.Get();
    ASSERT_NE(brakk, nullptr);
    Car* taxi = nullptr;
    for (const auto& entry : VehicleManager::state().vehicles)
        if (entry && entry->name() == "TrafficTaxi_Prefab" && !taxi) taxi = entry->GetComponent<Car>();
    ASSERT_TRUE(taxi);
    taxi->EnterVehicle(VehicleManager::CONTROLLER::User, brakk->gameObject());

    // Pressed anew every frame: another window on the same display taking the focus lets go of
    // every key.
    for (int frame = 0; frame < 130; ++frame) {
        eng::InputScript keys;
        keys.At(0).KeyDown(eng::Key::W);
        if (frame >= 100) keys.KeyDown(eng::Key::D).KeyDown(eng::Key::Space);
        Play(keys);
        engine->RunFrames(1);
    }
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Car");
    EXPECT_GT(taxi->carData.currentSpeed, 10);
    Screenshot shot = Screenshot::Keep(*engine, "TaxiDrifting");
    ASSERT_EQ(shot.width, 640);
    eng::GameObject* roof = GenericFunctionsScript::Search(&taxi->gameObject(), "TrafficTaxiCabin1");
    ASSERT_TRUE(roof);
    eng::Vec3 top = roof->transform().position() + eng::Vec3{0, roof->transform().lossyScale().y * 0.5f, 0};
    EXPECT_TRUE(shot.Near(top, IsTaxiYellow, 4)) << "the yellow roof ahead of the camera";
    // Where the wheels slid a little while ago (the smoke round the wheels has thinned there) the
    // road is darker than beside the strips, on the whole: the street lies in the shade of its
    // buildings, and the smoke and the lamps' light still fleck it.
    float on = 0, beside = 0;
    int samples = 0;
    for (const auto& script : taxi->pSkidMarkScript) {
        Skidmarks* marks = script.Get();
        ASSERT_TRUE(marks);
        for (int age = 8; age <= 24 && age < marks->numMarks; age += 3) {
            const markSection& mark = marks->skidmarks[static_cast<size_t>((marks->numMarks - age) % marks->maxMarks)];
            eng::Vec3 a = eng::Camera::main()->WorldToScreenPoint(mark.pos);
            eng::Vec3 b = eng::Camera::main()->WorldToScreenPoint(mark.pos + (mark.posl - mark.pos) * 3);
            if (a.y < 0 || b.y < 0 || a.y >= shot.height || b.y >= shot.height) continue;
            on += Luma(shot.At({a.x, a.y}));
            beside += Luma(shot.At({b.x, b.y}));
            ++samples;
        }
    }
    ASSERT_GE(samples, 8) << "marks in view";
    EXPECT_LT(on / samples, beside / samples - 0.015f) << "dark strips on the road";
}

}  // namespace
}  // namespace brakk::test

// The aircraft as the player sees them, drawn in a window (under xvfb-run): the helicopter lifting
// off its pad, its blue-grey cabin ahead of the camera with the pads below; and the jet after its
// run down the avenue, its exhaust plumes glowing behind it.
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
#include "vehicles/F22.h"
#include "vehicles/Helicopter.h"
#include "vehicles/VehicleManager.h"

namespace brakk::test {
namespace {

bool IsCabinBlue(const eng::Color& c) { return c.b > c.r + 0.04f && c.b >= c.g; }
bool IsFlame(const eng::Color& c) { return c.r > 0.75f && c.g > 0.4f && c.b < 0.7f * c.r; }

class AircraftScreenshotTest : public StartUpTest {
protected:
    template <class T>
    T* Parked(const char* name) const {
        for (const auto& entry : VehicleManager::state().vehicles)
            if (entry && entry->name() == name) return entry->GetComponent<T>();
        return nullptr;
    }
    // Holds the keys afresh every frame: another window on the same display taking the focus lets
    // go of every key.
    void Fly(int frames, std::initializer_list<eng::Key> keys) {
        for (int frame = 0; frame < frames; ++frame) {
            eng::InputScript script;
            script.At(0);
            for (eng::Key k : keys) script.KeyDown(k);
            Play(script);
            engine->RunFrames(1);
        }
        eng::InputScript release;
        release.At(0);
        for (eng::Key k : keys) release.KeyUp(k);
        Play(release);
    }
};

TEST_F(AircraftScreenshotTest, TheHelicopterLiftsOffItsPadAndTheJetFliesOnItsPlumes) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
    SystemLibraryAllocations systemLibrary;
    BootToGameInAWindow(640, 360);
    Brakk* brakk = Scripts::state().brakk.Get();
    ASSERT_NE(brakk, nullptr);

    auto* helicopter = Parked<Helicopter>("Helicopter_Prefab");
    ASSERT_TRUE(helicopter);
    helicopter->EnterVehicle(VehicleManager::CONTROLLER::User, brakk->gameObject());
    Fly(50, {eng::Key::Space});
    engine->RunFrames(20);
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Helicopter");
    EXPECT_GT(helicopter->transform().position().y, 8);
    Screenshot lifting = Screenshot::Keep(*engine, "HelicopterLiftingOff");
    ASSERT_EQ(lifting.width, 640);
    eng::GameObject* cabin = GenericFunctionsScript::Search(&helicopter->gameObject(), "HelicopterEngine");
    ASSERT_TRUE(cabin);
    EXPECT_TRUE(lifting.Near(cabin->transform().position(), IsCabinBlue, 6)) << "the cabin ahead of the camera";

    helicopter->ExitVehicle();
    auto* jet = Parked<F22>("F22_Prefab");
    ASSERT_TRUE(jet);
    jet->EnterVehicle(VehicleManager::CONTROLLER::User, brakk->gameObject());
    Fly(40, {eng::Key::Space, eng::Key::S});
    Fly(20, {eng::Key::Space});
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "F22");
    EXPECT_GT(jet->transform().position().y, 5) << "off the runway";
    Screenshot flying = Screenshot::Keep(*engine, "JetClimbingOut");
    eng::GameObject* nozzle = GenericFunctionsScript::Search(&jet->gameObject(), "F22NozzleL");
    ASSERT_TRUE(nozzle);
    EXPECT_TRUE(flying.Near(nozzle->transform().position() - jet->transform().forward() * 1.5f, IsFlame, 8))
        << "the plume behind the nozzle";
}

}  // namespace
}  // namespace brakk::test

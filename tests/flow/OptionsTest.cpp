// Visual quality by name, with the camera's effects, and the full-screen switch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "camera/CameraManager.h"
#include "support/GameFixture.h"
#include "core/data/Data.h"
#include "engine/app/Application.h"
#include "engine/render/PostEffect.h"
#include "engine/render/QualitySettings.h"
#include "flow/Options.h"
#include "support/SystemLibraryAllocations.h"

namespace brakk::test {
namespace {

// Drives the quality setting and the full-screen switch and checks the engine state they leave
// behind. Each quality test puts a name in the shared Data state, calls SetVisuals and reads the
// engine's current level back. That level is reached through static calls and would outlast the
// test, so TearDown selects Simple again before the base fixture ends. The window test stands
// outside this fixture and builds its own engine.
class OptionsTest : public GameTest {
protected:
    void TearDown() override {
        eng::QualitySettings::SetQualityLevel("Simple");
        GameTest::TearDown();
    }
};

TEST_F(OptionsTest, TheQualityIsSelectedByNameAndOnlyFantasticRunsTheCameraEffects) {
    eng::GameObject* camera = eng::GameObject::Create("Camera1");
    auto* effect = camera->AddComponent<eng::PostEffect>();
    CameraManager::Initialize();
    CameraManager::state().activeCamera = camera;
    // Fantastic comes first, so the two names after it must turn the effect off following a level
    // that had it on.
    for (const char* quality : {"Fantastic", "Fastest", "Simple"}) {
        SCOPED_TRACE(quality);
        Data::state().quality = quality;
        Options::SetVisuals();
        EXPECT_EQ(eng::QualitySettings::current().name, quality);
        EXPECT_EQ(effect->enabled(), Data::state().quality == "Fantastic");
    }
}

TEST_F(OptionsTest, AWebPlayerUsesItsOwnLevels) {
    eng::Application::SetPlatformOverride("WebGL");
    ASSERT_TRUE(eng::Application::isWebPlayer());
    Data::state().quality = "Good";
    Options::SetVisuals();
    EXPECT_EQ(eng::QualitySettings::current().name, "WebGLGood");
    EXPECT_NO_THROW(Options::CheckQuality("Fantastic"));
    // Callers pass the bare name: Good has just selected WebGLGood, yet WebGLGood itself is
    // refused as input.
    EXPECT_THROW(Options::CheckQuality("WebGLGood"), std::invalid_argument) << "the prefix is the player's own";
}

TEST_F(OptionsTest, AnUnknownQualityFailsAndChangesNothing) {
    // A known level is selected first, which gives the last check something definite to find
    // unchanged after Ultra fails.
    Data::state().quality = "Fastest";
    Options::SetVisuals();
    Data::state().quality = "Ultra";
    // Caught by hand because the message is compared too; ADD_FAILURE is reached only when nothing
    // was thrown.
    try {
        Options::SetVisuals();
        ADD_FAILURE() << "no failure";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Unknown quality setting!");
    }
    EXPECT_THROW(Options::CheckQuality("Ultra"), std::invalid_argument);
    EXPECT_NO_THROW(Options::CheckQuality("Good"));
    EXPECT_EQ(eng::QualitySettings::current().name, "Fastest") << "neither the failure nor a check changes it";
}

// Needs a real window (under xvfb-run here).
TEST(OptionsWindowTest, FullScreenTogglesOnAndOff) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
    std::unique_ptr<eng::Engine> engine;
    {
        // The inner scope ends this object after the engine's first frame, while the engine itself
        // lives on for the toggles.
        SystemLibraryAllocations systemLibrary;
        engine = std::make_unique<eng::Engine>(WindowedConfig());
        engine->RunFrames(1);
    }
    Data::state().fullScreenWidth = 800;
    Data::state().fullScreenHeight = 600;
    ASSERT_FALSE(eng::Application::fullScreen());
    Options::ToggleFullScreen();
    engine->RunFrames(1);
    EXPECT_TRUE(eng::Application::fullScreen());
    Options::ToggleFullScreen();
    engine->RunFrames(1);
    EXPECT_FALSE(eng::Application::fullScreen());
}

}  // namespace
}  // namespace brakk::test

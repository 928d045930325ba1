// How long Run gives each frame: the target frame rate, or the slow background rate while the
// game says it is idle (a pause) until the next scene loads. The window's part (unfocused or
// hidden) is in WindowTest.
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "support/EngineFixture.h"

namespace {

using FramePacingTest = brakk::test::EngineTest;

TEST_F(FramePacingTest, IdleGamesGetFramesAtTheBackgroundRateUntilTheNextScene) {
    const double background = 1.0 / eng::Engine::kBackgroundFrameRate;
    EXPECT_EQ(engine->FrameBudget(), 0.0);
    engine->SetTargetFrameRate(30);
    EXPECT_DOUBLE_EQ(engine->FrameBudget(), 1.0 / 30);
    engine->SetIdle(true);
    EXPECT_DOUBLE_EQ(engine->FrameBudget(), background) << "idle wins over the target rate";
    engine->SetTargetFrameRate(-1);
    EXPECT_DOUBLE_EQ(engine->FrameBudget(), background);
    ASSERT_TRUE(engine->scenes().LoadScene("TestOther"));
    EXPECT_FALSE(engine->idle()) << "a new scene is not at rest";
    EXPECT_EQ(engine->FrameBudget(), 0.0);
}

}  // namespace

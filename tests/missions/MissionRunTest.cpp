// Each of the thirty missions played for a minute from "StartUp", its computer units active and a
// scripted player running, turning, shooting, throwing and jumping through it: nothing the run
// logs is an error, and no name it looks up is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/Brakk.h"
#include "engine/input/InputScript.h"
#include "engine/log/Log.h"
#include "flow/StartUpFixture.h"
#include "missions/MissionManager.h"
#include "missions/MissionPlayer.h"

namespace brakk::test {
namespace {

class MissionRunTest : public StartUpTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        eng::Log::SetSink(previous_);
        StartUpTest::TearDown();
    }

    // Every warning and error from here on.
    void Record() {
        previous_ = eng::Log::SetSink([this](eng::LogLevel level, std::string_view line) {
            if (level == eng::LogLevel::Error || level == eng::LogLevel::Warning) logged_.emplace_back(line);
        });
    }

    std::string Logged() const {
        std::string all;
        for (const std::string& line : logged_) all += line + "\n";
        return all;
    }

    std::vector<std::string> logged_;

private:
    eng::Log::Sink previous_;
};

TEST_P(MissionRunTest, AMinuteOfPlayLogsNothingAmiss) {
    const int mission = GetParam();
    Record();
    // Frames of a twentieth of a second keep a minute's run short; the physics steps as always.
    eng::EngineConfig config = HeadlessConfig();
    config.fixedFrameTime = 1.0f / 20.0f;
    Start({{"Preloader", "false"}, {"Scene", "Level"}, {"SkipGetReady", "true"}, {"GodMode", "true"},
           {"Mission", std::to_string(mission)}, {"UnlockedMissions", "30"}},
          "", {}, {}, config);
    ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
    ASSERT_TRUE(engine->RunUntil([&] { return Level() && Level()->acceptUserInput; }, 900));
    MissionManager::State& s = MissionManager::state();
    ASSERT_EQ(s.missionData.mission, mission);
    ASSERT_TRUE(s.missionInProgress);

    Play(MissionPlayer(60.0f, config.fixedFrameTime));
    const int frames = int(60.0f / config.fixedFrameTime);
    for (int frame = 0; frame < frames && s.missionInProgress; ++frame) engine->RunFrames(1);
    EXPECT_TRUE(s.missionData.time >= 55000 || s.missionData.completed) << "the mission ran for the minute, or to its end";
    EXPECT_NE(Scripts::state().brakk.Get(), nullptr);
    EXPECT_TRUE(logged_.empty()) << Logged();
}

// A newcomer who stands still to look round must not die before he can move: no gun may have
// him in reach, and none may be aimed at him, from the start.
TEST_P(MissionRunTest, APlayerStandingStillLivesThroughHisFirstTenSeconds) {
    const int mission = GetParam();
    eng::EngineConfig config = HeadlessConfig();
    config.fixedFrameTime = 1.0f / 20.0f;
    Start({{"Preloader", "false"}, {"Scene", "Level"}, {"SkipGetReady", "true"}, {"Mission", std::to_string(mission)},
           {"UnlockedMissions", "30"}},
          "", {}, {}, config);
    ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
    MissionManager::State& s = MissionManager::state();
    ASSERT_TRUE(engine->RunUntil([&] { return Level() && Level()->acceptUserInput && s.missionInProgress; }, 900));
    Brakk* brakk = Scripts::state().brakk.Get();
    ASSERT_NE(brakk, nullptr);
    engine->RunFrames(int(10.0f / config.fixedFrameTime));
    EXPECT_GT(brakk->characterData.health, 0) << "mission " << mission;
}

// Mission 10 puts a tank near Brakk: while the get-ready intro names the
// target nothing may shoot him and the clock stands; the run starts with "GO!".
TEST_F(MissionRunTest, DuringTheGetReadyIntroNothingShootsAndTheClockStands) {
    Start({{"Preloader", "false"}, {"Scene", "Level"}, {"SkipGetReady", "false"}, {"Mission", "10"},
           {"UnlockedMissions", "30"}});
    ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
    ASSERT_TRUE(engine->RunUntil([&] { return Level() && Level()->acceptUserInput && Scripts::state().brakk; }, 900));
    MissionManager::State& s = MissionManager::state();
    Brakk* brakk = Scripts::state().brakk.Get();
    const float health = brakk->characterData.maxHealth;
    int introFrames = 0;
    for (; !s.missionInProgress && introFrames < 60 * 20; ++introFrames) {
        engine->RunFrames(1);
        ASSERT_FLOAT_EQ(brakk->characterData.health, health) << "shot " << introFrames << " frames into the intro";
        ASSERT_EQ(s.missionData.time, 0);
    }
    EXPECT_TRUE(s.missionInProgress) << "the intro starts the run";
    EXPECT_GT(introFrames, 60 * 5) << "the intro takes its seconds";
    EXPECT_TRUE(brakk->allowInput);
}

INSTANTIATE_TEST_SUITE_P(AllThirty, MissionRunTest, ::testing::Range(1, 31));

}  // namespace
}  // namespace brakk::test

// A mission played from "StartUp": set up in the city, its target destroyed, completed, and its
// progress found again after the game is started anew.
#include <gtest/gtest.h>

#include "characters/Brakk.h"
#include "core/data/GameData.h"
#include "core/data/Notices.h"
#include "flow/StartUpFixture.h"
#include "missions/MissionManager.h"
#include "world/DestroyedNotices.h"

namespace brakk::test {
namespace {

class MissionScenarioTest : public StartUpTest {};

TEST_F(MissionScenarioTest, TheFirstMissionIsCompletedAndItsProgressOutlivesARestart) {
    BootToGame();
    MissionManager::State& s = MissionManager::state();
    ASSERT_TRUE(s.missionInProgress);
    ASSERT_EQ(s.missionData.mission, 1);
    ASSERT_EQ(s.missionData.target, "Enemy");
    ASSERT_NE(Scripts::state().brakk.Get(), nullptr);
    int amount = s.missionData.targetAmount;

    engine->RunFrames(60);
    for (int n = 1; n <= amount; ++n) {
        Notices<TargetDestroyed>::Send({n % 2 ? "EnemySoldier" : "EnemySwat", 100});
        engine->RunFrames(10);
        EXPECT_EQ(s.missionData.targetsLeft, amount - n);
        EXPECT_EQ(s.missionInProgress, n < amount);
    }
    ASSERT_NE(MissionManager::GetMissionByID(1), nullptr);
    EXPECT_TRUE(MissionManager::GetMissionByID(1)->completed);
    int time = MissionManager::GetMissionByID(1)->totalTime;
    EXPECT_GT(time, 1000) << "a second and more played";
    EXPECT_EQ(GameData::state().mission, 2);

    engine.reset();
    BootToGame();
    const MissionData* stored = MissionManager::GetMissionByID(1);
    ASSERT_NE(stored, nullptr) << "the progress came back from the save";
    EXPECT_TRUE(stored->completed);
    EXPECT_EQ(stored->totalTime, time);
    EXPECT_EQ(stored->totalScore, 100 * amount);
    EXPECT_EQ(GameData::state().mission, 2);
    EXPECT_EQ(GameData::state().unlockedMissions, 2);
    EXPECT_EQ(MissionManager::state().missionData.mission, 2) << "the next run is the next mission";
}

TEST_F(MissionScenarioTest, ATrafficMissionAdoptsTheCarsParkedInItsBranch) {
    BootToGame({{"Preloader", "false"}, {"Mission", "3"}});
    MissionManager::State& s = MissionManager::state();
    ASSERT_EQ(s.missionData.mission, 3);
    ASSERT_EQ(s.missionData.target, "Traffic");
    eng::GameObject* parked = eng::GameObject::Find("Mission/Mission3/Traffic");
    ASSERT_NE(parked, nullptr);
    ASSERT_GT(parked->transform().children().size(), size_t(s.missionData.targetAmount));
    for (eng::Transform* car : parked->transform().children()) {
        SCOPED_TRACE(car->gameObject().name());
        EXPECT_NE(car->gameObject().GetComponent("Vehicle"), nullptr) << "made a vehicle where it stands";
    }
    EXPECT_EQ(eng::GameObject::Find("Mission/Mission1/BrakkSpawn"), nullptr) << "the other branches stay hidden";
}

}  // namespace
}  // namespace brakk::test

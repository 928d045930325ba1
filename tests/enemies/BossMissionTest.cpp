// The shipped boss mission, headless from "StartUp": its spawner brings the boss, who reads the
// two stages of its route from the mission's branch and holds back the guards placed under it;
// Brakk walking into the trigger wakes it, it sets off along its route, and its death completes
// the mission.
#include <gtest/gtest.h>

#include "characters/Brakk.h"
#include "enemies/Boss.h"
#include "enemies/CharacterBossInput.h"
#include "flow/StartUpFixture.h"
#include "missions/MissionManager.h"
#include "missions/Spawner.h"

namespace brakk::test {
namespace {

class BossMissionTest : public StartUpTest {
protected:
    // The mission whose target is the boss, read from the shipped records.
    static int BossMission() {
        Data::Initialize(GlobalsWith({}), ReadContentFile("Data/Shared.txt"));
        for (const auto& [name, record] : MissionRecords.Dictionary())
            if (MissionRecords.Get(name).target == "EnemyBigBoss") return std::stoi(name.substr(7));
        return 0;
    }
};

TEST_F(BossMissionTest, TheBossComesReadsItsRouteWakesInItsTriggerAndItsDeathEndsTheMission) {
    Start();
    int mission = BossMission();
    ASSERT_GT(mission, 0) << "a mission names the boss its target";
    engine.reset();
    BootToGame({{"Preloader", "false"}, {"Mission", std::to_string(mission)}});
    MissionManager::State& s = MissionManager::state();
    ASSERT_EQ(s.missionData.mission, mission);
    Brakk* brakk = Scripts::state().brakk.Get();
    ASSERT_NE(brakk, nullptr);
    brakk->characterData.godMode = true;

    Boss* boss = nullptr;
    ASSERT_TRUE(engine->RunUntil([&] {
        eng::GameObject* found = eng::GameObject::Find("EnemyBigBoss_Prefab");
        return (boss = found ? found->GetComponent<Boss>() : nullptr) != nullptr;
    }, 120)) << "its spawner brought it";
    const CharacterBossData& route = *boss->bossData;
    EXPECT_EQ(route.amountOfStages, 2);
    EXPECT_GE(route.dummyList.size(), 5u);
    EXPECT_GT(route.switchStageHealth, 0);
    EXPECT_LT(route.switchStageHealth, 100);
    eng::GameObject* dummies = eng::GameObject::Find("BossMission" + std::to_string(mission) + "/BossDummies");
    ASSERT_NE(dummies, nullptr);
    std::vector<Spawner*> guards = dummies->GetComponentsInChildren<Spawner>(true);
    ASSERT_FALSE(guards.empty()) << "guards wait under a dummy";
    for (Spawner* guard : guards) EXPECT_FALSE(guard->spawnerActive || guard->enabled()) << guard->gameObject().name();

    engine->RunFrames(60);
    EXPECT_FALSE(route.active) << "asleep until Brakk comes";
    auto& input = *static_cast<CharacterBossInput*>(boss->controller.Get());
    EXPECT_EQ(input.state, CharacterBossInput::States::IDLE);

    eng::GameObject* trigger = eng::GameObject::Find("BossTrigger");
    ASSERT_NE(trigger, nullptr);
    brakk->transform().SetPosition(trigger->transform().position() - eng::Vec3{0, 1.9f, 0});
    ASSERT_TRUE(engine->RunUntil([&] { return route.active; }, 30)) << "the trigger woke it";
    engine->RunFrames(5 * 60);
    EXPECT_NE(input.state, CharacterBossInput::States::IDLE) << "it works along its route";
    EXPECT_GE(route.currentDummy, 1) << "past its first dummy";

    int left = s.missionData.targetsLeft;
    ProjectileData blow;
    blow.damage = 1e6f;
    blow.lifePercentage = 1;
    EXPECT_TRUE(boss->Damage(blow, HitData{}));
    engine->RunFrames(30);
    EXPECT_EQ(s.missionData.targetsLeft, left - 1);
    EXPECT_FALSE(s.missionInProgress) << "the boss was the whole target";
}

}  // namespace
}  // namespace brakk::test

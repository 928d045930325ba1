// Soldiers against Brakk, played frame by frame: on open ground one notices him within its home
// radius, closes in, stops within its attack radius and shoots him, and stands again when he runs
// off; a building between them takes its shots; and in the shipped game Brakk shoots three soldiers
// dead with the scripted mouse and the running mission counts three kills.
#include <gtest/gtest.h>

#include "camera/CameraManager.h"
#include "characters/Brakk.h"
#include "characters/CharacterManager.h"
#include "core/data/Notices.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyFixture.h"
#include "engine/input/InputScript.h"
#include "flow/StartUpFixture.h"
#include "missions/MissionManager.h"
#include "world/DestroyedNotices.h"

namespace brakk::test {
namespace {

using States = CharacterEnemyInput::States;

class SoldierScenarioTest : public EnemyTest {};

TEST_F(SoldierScenarioTest, ASoldierNoticesBrakkClosesInAndShootsHim) {
    Brakk* brakk = MakeBrakk({0, 0.05f, 0});
    Enemy* soldier = MakeSoldier({0, 0.05f, 40}, 180);
    ASSERT_NE(soldier, nullptr);
    CharacterEnemyInput& input = Input(*soldier);
    const CharacterEnemyData reach = CharacterEnemyRecords.Get(soldier->characterData.AIData);
    ASSERT_LT(40, reach.homeRadius) << "within its home radius from the start";
    auto gap = [&] { return (soldier->transform().position() - brakk->transform().position()).Length(); };

    bool homed = false, fired = false, aimedAtHim = false;
    float closest = gap();
    for (int f = 0; f < 60 * 12 && !(fired && brakk->characterData.health < 100); ++f) {
        engine->RunFrames(1);
        homed |= input.state == States::HOME;
        closest = std::min(closest, gap());
        if (input.primaryFire) {
            fired = true;
            aimedAtHim |= input.hitData.gameObject.Get() == &brakk->gameObject();
        }
    }
    EXPECT_TRUE(homed);
    EXPECT_TRUE(fired);
    EXPECT_TRUE(aimedAtHim) << "its aim ray finds him";
    EXPECT_LT(closest, reach.attackRadius + 0.5f) << "it came within its attack radius";
    EXPECT_GT(closest, reach.attackRadius - 1.5f) << "and stopped there";
    EXPECT_LT(brakk->characterData.health, 100) << "its shots hit him";

    // He runs away beyond its home radius: it stops chasing and stands.
    brakk->transform().SetPosition(soldier->transform().position() + eng::Vec3{0, 0, -reach.homeRadius - 10});
    engine->RunFrames(5);
    EXPECT_EQ(input.state, States::IDLE);
    EXPECT_FALSE(input.primaryFire);
    eng::Vec3 stood = soldier->transform().position();
    engine->RunFrames(30);
    EXPECT_NEAR((soldier->transform().position() - stood).Length(), 0, 0.1f);
}

TEST_F(SoldierScenarioTest, ABuildingBetweenThemTakesItsShotsAndLeavesBrakkUnhurt) {
    Brakk* brakk = MakeBrakk({0, 0.05f, 0});
    Enemy* soldier = MakeSoldier({0, 0.05f, 10}, 180);
    ASSERT_NE(soldier, nullptr);
    SetRadii(*soldier, 50, 20);
    auto* wall = eng::GameObject::Create("Building");
    wall->SetLayer(eng::layer::Buildings);
    wall->transform().SetPosition({0, 3, 5});
    wall->AddComponent<eng::BoxCollider>()->size = {10, 6, 1};
    CharacterEnemyInput& input = Input(*soldier);

    bool fired = false, struckTheWall = false, reachedHim = false;
    for (int f = 0; f < 120; ++f) {
        engine->RunFrames(1);
        fired |= input.primaryFire;
        struckTheWall |= input.hitData.gameObject.Get() == wall;
        reachedHim |= input.hitData.gameObject.Get() == &brakk->gameObject();
    }
    EXPECT_TRUE(fired) << "it shoots at him all the same";
    EXPECT_TRUE(struckTheWall) << "its aim ray ends in the building";
    EXPECT_FALSE(reachedHim);
    EXPECT_FLOAT_EQ(brakk->characterData.health, 100);
}

class SoldierKillsTest : public StartUpTest {
protected:
    // The point the middle of the view meets at height y.
    static eng::Vec3 SightsAtHeight(float y) {
        eng::Transform& view = CameraManager::state().activeCamera->transform();
        float along = (view.position().y - y) / -view.forward().y;
        return view.position() + view.forward() * along;
    }
};

TEST_F(SoldierKillsTest, BrakkShootsThreeSoldiersDeadAndTheMissionCountsThreeKills) {
    BootToGame();
    MissionManager::State& s = MissionManager::state();
    ASSERT_TRUE(s.missionInProgress);
    ASSERT_EQ(s.missionData.target, "Enemy");
    ASSERT_GT(s.missionData.targetAmount, 3);
    Brakk* brakk = Scripts::state().brakk.Get();
    ASSERT_NE(brakk, nullptr);
    brakk->characterData.godMode = true;  // three soldiers firing back must not end the run first
    auto* counter = eng::GameObject::Create("KillCounter");
    std::vector<TargetDestroyed> reports;
    Notices<TargetDestroyed>::Listen(*counter, [&](const TargetDestroyed& t) { reports.push_back(t); });

    // He looks down the street a little, with the mouse.
    for (int i = 0; i < 14; ++i) {
        Play(eng::InputScript().At(0).MouseMoveBy({0, -10}));
        engine->RunFrames(3);
    }
    engine->RunFrames(30);
    int left = s.missionData.targetsLeft;
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        // A soldier appears where his sights meet its chest, within its reach of him.
        eng::Vec3 spot = SightsAtHeight(1.0f);
        auto* spawner = eng::GameObject::Create("Spawner");
        spawner->transform().SetPosition({spot.x, brakk->transform().position().y, spot.z});
        SpawnData spawn;
        spawn.gameObject = spawner;
        spawn.position = spawner->transform().position();
        spawn.rotation = eng::Quat::Identity();
        ASSERT_TRUE(CharacterManager::AddCharacter("EnemySoldier", CharacterManager::CONTROLLER::AI, spawn));
        eng::Ref<eng::GameObject> soldier = &CharacterManager::state().characterHolder->transform().children().back()->gameObject();
        ASSERT_NE(soldier->GetComponent<Enemy>(), nullptr);
        engine->RunFrames(5);

        Play(eng::InputScript().At(0).MouseDown(eng::MouseButton::Left).At(90).MouseUp(eng::MouseButton::Left));
        ASSERT_TRUE(engine->RunUntil([&] { return !soldier || !soldier->GetComponent<Enemy>(); }, 120)) << "shot dead";
        engine->RunFrames(100);
        EXPECT_FALSE(soldier) << "the body is gone";
        EXPECT_EQ(s.missionData.targetsLeft, left - n - 1);
        eng::Destroy(spawner);
    }
    ASSERT_EQ(reports.size(), 3u);
    for (const TargetDestroyed& t : reports) EXPECT_EQ(t.type, "EnemySoldier");
    EXPECT_TRUE(s.missionInProgress);
}

}  // namespace
}  // namespace brakk::test

// The boss on a small route laid out as a mission's scene lays it out: asleep until its trigger,
// then walking, firing, starting spawners, waiting for a sight of the player, switching stages at
// its health thresholds; its hits and deaths; and a route that lacks a dummy.
#include <gtest/gtest.h>

#include "characters/CharacterAnimationEventCatcher.h"
#include "core/data/Notices.h"
#include "enemies/Boss.h"
#include "enemies/BossActivationTrigger.h"
#include "enemies/BossNotices.h"
#include "enemies/CharacterBossInput.h"
#include "enemies/EnemyFixture.h"
#include "engine/log/Log.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "missions/Spawner.h"
#include "missions/SpawnerManager.h"
#include "world/DestroyedNotices.h"

namespace brakk::test {
namespace {

using States = CharacterBossInput::States;

// Lays out stages and dummies by name, makes the boss over them and steps the engine. Spawner
// notices are gathered from SetUp on, so those sent while the boss is made are in switched too; a
// test that wants just the later ones clears it first.
class BossTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        listener = eng::GameObject::Create("Listener");
        Notices<BossSpawnersSwitched>::Listen(*listener, [this](const BossSpawnersSwitched& n) {
            switched.push_back({n.dummy ? n.dummy->name() : "", n.enabled});
        });
        Notices<BossSpawnersStarted>::Listen(*listener, [this](const BossSpawnersStarted& n) {
            started.push_back(n.dummy ? n.dummy->name() : "");
            EXPECT_FLOAT_EQ(n.range, 1000);
        });
    }

    // "BossMission1/BossDummies/Stage" + s, made once.
    eng::GameObject* Stage(int s) {
        // The two parents are made at the first call and shared by later ones. The Stage object is
        // new each time, so a test asks for a number once.
        if (!dummies) {
            auto* mission = eng::GameObject::Create("BossMission1");
            dummies = eng::GameObject::Create("BossDummies", &mission->transform());
        }
        return eng::GameObject::Create("Stage" + std::to_string(s), &dummies->transform());
    }
    static eng::GameObject* Dummy(eng::GameObject* under, const std::string& name, eng::Vec3 at) {
        auto* d = eng::GameObject::Create(name, &under->transform());
        d->transform().SetPosition(at);
        return d;
    }

    // Call it after the route is laid out, because the route is read while the boss is made,
    // before a frame has run. The new boss is picked up as the last child of Holder.
    Boss* MakeBoss(const eng::Vec3& at = {0, 0.05f, 0}) {
        SpawnData spawn;
        spawn.position = at;
        spawn.rotation = eng::Quat::Identity();
        EXPECT_TRUE(CharacterManager::AddCharacter("EnemyBigBoss", CharacterManager::CONTROLLER::AI, spawn));
        Boss* made = Holder()->transform().children().back()->gameObject().GetComponent<Boss>();
        EXPECT_NE(made, nullptr);
        return made;
    }
    static CharacterBossInput& Input(Boss& boss) { return *static_cast<CharacterBossInput*>(boss.controller.Get()); }
    static ProjectileData Shot(float damage, float strength = 1) {
        ProjectileData p;
        p.damage = damage;
        p.strength = strength;
        p.lifePercentage = 1;
        p.position = {0, 1, -10};
        p.direction = {0, 0, 1};
        return p;
    }
    eng::Vec3 Position(Boss& boss) { return boss.transform().position(); }
    // Frames until the route is in state, at most limit.
    int RunUntil(Boss& boss, States state, int limit) {
        for (int f = 0; f < limit; ++f) {
            if (Input(boss).state == state) return f;
            engine->RunFrames(1);
        }
        return -1;
    }

    eng::GameObject* dummies = nullptr;
    eng::GameObject* listener = nullptr;
    std::vector<std::pair<std::string, bool>> switched;
    std::vector<std::string> started;
};

// The boss is made asleep, with active false. The dummy at x 8 gives it somewhere to walk, so
// standing still comes from being asleep and not from an empty route. The hit must leave health,
// animation and sound untouched.
TEST_F(BossTest, AsleepItTakesNoHitsAndStandsStill) {
    eng::GameObject* stage = Stage(1);
    Dummy(stage, "Dummy1Move", {8, 0, 0});
    Dummy(stage, "Dummy2StageSwitch", {0, 0, 0});
    Boss* boss = MakeBoss();
    MakeBrakk({0, 0.05f, 20});
    float health = boss->characterData.health;
    EXPECT_FALSE(boss->Damage(Shot(50), HitData{}));
    EXPECT_FLOAT_EQ(boss->characterData.health, health);
    EXPECT_FALSE(boss->animator->GetBool("Hit1"));
    EXPECT_FALSE(Played("EnemyHit1"));
    eng::Vec3 at = Position(*boss);
    engine->RunFrames(60);
    EXPECT_EQ(Input(*boss).state, States::IDLE);
    EXPECT_EQ(Input(*boss).verAxis, 0);
    EXPECT_NEAR((Position(*boss) - at).Length(), 0, 0.05f);
}

// Dummy2Attack lies 0.8 beyond Dummy1Move, within reach from there, so the attack begins without
// another walk. Brakk is at x 10 on the same z 8, so turning to him means a yaw of 90.
TEST_F(BossTest, ARouteOfMoveAttackAndStageSwitchLoops) {
    eng::GameObject* stage = Stage(1);
    Dummy(stage, "Dummy1Move", {0, 0, 8});
    Dummy(stage, "Dummy2Attack", {0, 0, 8.8f});
    Dummy(stage, "Dummy3StageSwitch", {0, 0, 2});
    Boss* boss = MakeBoss();
    MakeBrakk({10, 0.05f, 8});
    CharacterBossInput& input = Input(*boss);
    boss->bossData->active = true;

    ASSERT_GE(RunUntil(*boss, States::MOVE, 5), 0);
    engine->RunFrames(1);
    EXPECT_EQ(input.verAxis, 1);
    ASSERT_GE(RunUntil(*boss, States::ATTACK, 180), 0);
    EXPECT_NEAR(Position(*boss).z, 8, 0.6f) << "dummy 2 was within reach of dummy 1";
    EXPECT_EQ(boss->bossData->currentDummy, 1);
    engine->RunFrames(2);
    EXPECT_TRUE(input.primaryFire);
    EXPECT_TRUE(boss->animator->GetBool("Fire1"));
    EXPECT_NEAR(boss->transform().eulerAngles().y, 90, 3) << "turned to the player";

    // RunUntil gives frames, 60 to a second, so 5 seconds with a margin of 0.1 is 294 to 306 of
    // them. The count starts two frames into the attack.
    int fired = RunUntil(*boss, States::MOVE, 400);
    EXPECT_NEAR(fired / 60.0f, 5, 0.1f) << "five seconds of fire";
    EXPECT_FALSE(input.primaryFire);
    EXPECT_EQ(boss->bossData->currentDummy, 2);
    ASSERT_GE(RunUntil(*boss, States::STAGESWITCH, 200), 0);
    engine->RunFrames(1);
    // currentDummy counts from zero, so 2 was Dummy3StageSwitch. With one stage there is no other
    // to go to, and the switch leads back to index 0.
    EXPECT_EQ(boss->bossData->currentDummy, 0) << "the route starts over";
    EXPECT_EQ(input.state, States::MOVE);
    EXPECT_EQ(boss->bossData->targetDummy->name(), "Dummy1Move");
}

// The number can have two digits, which is why 10 and 12 are among the cases. What follows the
// behaviour is dropped, AttackAK47 giving Attack. currentDummy is set to one less than the number
// in the name, as it is when the route stands at that dummy.
TEST_F(BossTest, DummyNamesReadAsTheirBehaviours) {
    eng::GameObject* stage = Stage(1);
    Dummy(stage, "Dummy1Move", {});
    Boss* boss = MakeBoss();
    CharacterBossInput& input = Input(*boss);
    struct Case {
        int currentDummy;
        const char* name;
        const char* behaviour;
    } cases[] = {{0, "Dummy1Move", "Move"},       {1, "Dummy2Jump", "Jump"},     {3, "Dummy4AttackAK47", "Attack"},
                 {4, "Dummy5SpawnEnemies", "SpawnEnemies"}, {8, "Dummy9Taunt", "Taunt"}, {11, "Dummy12Wait", "Wait"},
                 {9, "Dummy10StageSwitch", "StageSwitch"}};
    for (const Case& c : cases) {
        boss->bossData->currentDummy = c.currentDummy;
        auto* d = eng::GameObject::Create(c.name);
        EXPECT_EQ(input.GetBehaviourFromDummy(*d), c.behaviour) << c.name;
    }
}

// Dummies are looked for below the stage's direct children too, so Dummy1Move is found inside
// Group. Stages count up from 1 until one is missing: Stage2 counts though it is empty, Stage4
// does not. The threshold of 60 is read from the end of the name StageSwitchHealth60.
TEST_F(BossTest, TheRouteIsReadInOrderWithItsThresholdAndItsSpawnersSwitchedOff) {
    eng::GameObject* stage = Stage(1);
    eng::GameObject* group = Dummy(stage, "Group", {});
    Dummy(group, "Dummy1Move", {0, 0, 4});
    Dummy(stage, "Dummy3Wait", {});  // out of order: not picked up
    Dummy(stage, "Dummy2SpawnEnemies", {});
    Dummy(stage, "StageSwitchHealth60", {});
    Stage(2);
    Stage(4);  // after a gap: no stage
    Boss* boss = MakeBoss();
    const CharacterBossData& d = *boss->bossData;
    EXPECT_EQ(d.amountOfStages, 2);
    ASSERT_EQ(d.dummyList.size(), 2u);
    EXPECT_EQ(d.dummyList[0]->name(), "Dummy1Move");
    EXPECT_EQ(d.dummyList[1]->name(), "Dummy2SpawnEnemies");
    EXPECT_FLOAT_EQ(d.switchStageHealth, 60);
    EXPECT_EQ(switched, (std::vector<std::pair<std::string, bool>>{{"Stage1", false}, {"Stage2", false}}));
}

TEST_F(BossTest, ASpawnEnemiesDummyStartsItsSpawnersAndMovesOnInTheSameFrame) {
    eng::GameObject* stage = Stage(1);
    Dummy(stage, "Dummy1SpawnEnemies", {0, 0, 0.5f});
    Dummy(stage, "Dummy2Wait", {0, 0, 0.5f});
    Boss* boss = MakeBoss();
    MakeBrakk({0, 0.05f, 20});
    boss->bossData->active = true;
    switched.clear();
    CharacterBossInput& input = Input(*boss);
    // Update is called by hand to see each step apart. The first call takes up the dummy and
    // switches its spawners on; the second starts them and goes straight on to Dummy2Wait, which
    // lies at the same spot.
    input.Update();
    EXPECT_EQ(input.state, States::SPAWNENEMIES);
    EXPECT_EQ(switched, (std::vector<std::pair<std::string, bool>>{{"Dummy1SpawnEnemies", true}}));
    EXPECT_TRUE(started.empty());
    input.Update();
    EXPECT_EQ(started, std::vector<std::string>{"Dummy1SpawnEnemies"});
    EXPECT_EQ(input.state, States::WAIT);
}

TEST_F(BossTest, TheSpawnersUnderASpawnEnemiesDummyWaitForItThenReachTheWholeLevel) {
    SpawnerManager::Initialize();
    eng::GameObject* stage = Stage(1);
    Dummy(stage, "Dummy1Move", {0, 0, 6});
    eng::GameObject* spawnHere = Dummy(stage, "Dummy2SpawnEnemies", {0, 0, 6.3f});
    Dummy(stage, "Dummy3Taunt", {0, 0, 6.3f});
    auto* guard = Dummy(spawnHere, "GuardSpawner", {3, 0, 6.3f});
    guard->AddComponent<Spawner>()->spawner = "SoldierSquad";
    engine->RunFrames(1);
    SpawnerManager::SetSpawnersActive(true);  // as the mission starts them all
    // Made after the spawners were activated, so the checks below show that making the boss
    // switches a running guard off again.
    Boss* boss = MakeBoss();
    Spawner* spawner = guard->GetComponent<Spawner>();
    EXPECT_FALSE(spawner->spawnerActive);
    EXPECT_FALSE(spawner->enabled());
    // He stands about 16.6 metres from the guard, 3 across and 16.3 along, near enough for the
    // squad's own range. The count below is taken with him and the boss present, so a rise means
    // guards.
    Brakk* brakk = MakeBrakk({0, 0.05f, -10});
    size_t before = CharacterCount();
    engine->RunFrames(6 * 60);
    EXPECT_EQ(CharacterCount(), before) << "asleep, the boss keeps its guards back though he is within their reach";

    // Far beyond the squad's own reach.
    brakk->transform().SetPosition({0, 0.05f, -150});
    boss->bossData->active = true;
    ASSERT_GE(RunUntil(*boss, States::TAUNT, 240), 0);
    EXPECT_TRUE(spawner->spawnerActive);
    EXPECT_TRUE(spawner->enabled());
    // The guard is now 156 metres from Brakk, and the range of 1000 given to it at the start
    // covers that.
    EXPECT_FLOAT_EQ(spawner->spawnerData.range, 1000);
    engine->RunFrames(5 * 60);
    EXPECT_GT(CharacterCount(), before) << "its guards come from 150 metres off";
}

// The wall stands halfway to Brakk, 6 high and reaching from z -5 to 5, so it cuts the line
// between them. The boss already faces him at yaw 90; what holds it is the blocked sight, not the
// turn.
TEST_F(BossTest, AWaitHoldsItTurnedToThePlayerUntilNoBuildingStandsBetween) {
    eng::GameObject* stage = Stage(1);
    Dummy(stage, "Dummy1Wait", {0, 0, 0.3f});
    Dummy(stage, "Dummy2Taunt", {0, 0, 0.3f});
    Boss* boss = MakeBoss();
    MakeBrakk({20, 0.05f, 0});
    auto* wall = eng::GameObject::Create("Building");
    wall->SetLayer(eng::layer::Buildings);
    wall->transform().SetPosition({10, 3, 0});
    wall->AddComponent<eng::BoxCollider>()->size = {1, 6, 10};
    boss->bossData->active = true;
    CharacterBossInput& input = Input(*boss);
    engine->RunFrames(30);
    EXPECT_EQ(input.state, States::WAIT);
    EXPECT_NEAR(boss->transform().eulerAngles().y, 90, 1);
    eng::Destroy(wall);
    engine->RunFrames(3);
    EXPECT_EQ(input.state, States::TAUNT);
    EXPECT_TRUE(boss->bossData->tauntSound && boss->bossData->tauntSound->isActiveAndEnabled()) << "its voice";
    // The taunt is over after five seconds, with five frames as margin. There is no third dummy
    // and no StageSwitch, so the state falls back to IDLE.
    engine->RunFrames(5 * 60 + 5);
    EXPECT_FALSE(boss->bossData->tauntSound->isActiveAndEnabled());
    EXPECT_EQ(input.state, States::IDLE) << "the route ran out of dummies";
}

// Reaching the threshold is enough: 100 less 39 is 61 and keeps the first stage, one point more
// gives 60 and switches. With maxHealth at 100, points and per cent are the same number.
TEST_F(BossTest, AtItsThresholdTheNextStagesRouteStartsTheNextFrame) {
    eng::GameObject* one = Stage(1);
    Dummy(one, "Dummy1Move", {0, 0, 10});
    Dummy(one, "Dummy2StageSwitch", {0, 0, 0});
    Dummy(one, "StageSwitchHealth60", {});
    eng::GameObject* two = Stage(2);
    Dummy(two, "Dummy1Attack", {0, 0, 0.2f});
    Dummy(two, "Dummy2StageSwitch", {0, 0, 0.2f});
    Dummy(two, "StageSwitchHealth0", {});
    Boss* boss = MakeBoss();
    MakeBrakk({0, 0.05f, 30});
    boss->characterData.maxHealth = 100;
    boss->characterData.health = 100;
    boss->bossData->active = true;
    boss->Damage(Shot(39), HitData{});
    engine->RunFrames(5);
    EXPECT_EQ(boss->bossData->currentStage, 0) << "at 61 the first route";
    EXPECT_EQ(Input(*boss).state, States::MOVE);
    boss->Damage(Shot(1), HitData{});
    engine->RunFrames(1);
    // currentStage counts from zero, so 1 is Stage2. currentDummy must be 0 along with it, or the
    // new route would begin partway.
    EXPECT_EQ(boss->bossData->currentStage, 1);
    EXPECT_EQ(boss->bossData->currentDummy, 0);
    EXPECT_EQ(boss->bossData->targetDummy->name(), "Dummy1Attack");
    EXPECT_EQ(Input(*boss).state, States::ATTACK);
}

TEST_F(BossTest, HitsGroanAndFlinchTheFirstWayUnlessItIsTheMirva) {
    Stage(1);
    Boss* boss = MakeBoss();
    boss->bossData->active = true;
    // Damage returns true for a kill, so false says that the boss lives. Twelve hits give a random
    // choice of flinch room to show one of the other three.
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(boss->Damage(Shot(1), HitData{}));
    EXPECT_TRUE(Played("EnemyHit1"));
    EXPECT_TRUE(boss->animator->GetBool("Hit1"));
    for (const char* other : {"Hit2", "Hit3", "Hit4"}) EXPECT_FALSE(boss->animator->GetBool(other));
    EXPECT_FALSE(Played("EnemyHit2"));

    // The prefab name is looked at when a hit lands, so changing it on the living boss is enough.
    // Were the four ways equally likely, 40 hits would miss one of these three about 3 times in
    // 100,000.
    boss->characterData.prefab = "EnemyMirva";
    for (int i = 0; i < 40; ++i) boss->Damage(Shot(1), HitData{});
    for (const char* n : {"2", "3", "4"}) EXPECT_TRUE(Played(std::string("EnemyHit") + n)) << n;
}

TEST_F(BossTest, AStrongKillThrowsItsSecondChildAndTheBodyGoesAfterFiveSeconds) {
    Stage(1);
    Boss* boss = MakeBoss();
    boss->bossData->active = true;
    eng::GameObject* body = &boss->gameObject();
    eng::GameObject* thrown = &body->transform().children()[1]->gameObject();
    eng::GameObject* listener2 = eng::GameObject::Create("Counter");
    std::vector<TargetDestroyed> counted;
    Notices<TargetDestroyed>::Listen(*listener2, [&](const TargetDestroyed& t) { counted.push_back(t); });
    EXPECT_TRUE(boss->Damage(Shot(1e6f, 5), HitData{}));
    engine->RunFrames(1);
    EXPECT_EQ(body->GetComponent<Boss>(), nullptr);
    EXPECT_NE(body->GetComponent<CharacterAnimationEventCatcher>(), nullptr);
    ASSERT_NE(thrown->GetComponent<eng::Rigidbody>(), nullptr);
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_EQ(counted[0].type, "EnemyBigBoss");
    EXPECT_EQ(counted[0].score, CharacterRecords.Get("EnemyBigBoss").score);
    // A Ref turns false once its object is destroyed, where the plain body pointer would dangle. 1
    // and 290 frames are 4.85 seconds and 20 more make 5.18, so the two checks enclose the five
    // seconds.
    eng::Ref<eng::GameObject> kept = body;
    engine->RunFrames(290);
    EXPECT_TRUE(kept);
    engine->RunFrames(20);
    EXPECT_FALSE(kept);
}

// Dummy3Attack does not stand in for the missing Dummy2. The log is opened after MakeBoss, so the
// line comes when the route reaches the gap, and 30 frames must not repeat it.
TEST_F(BossTest, ARouteMissingADummyEndsThereWithOneLine) {
    eng::GameObject* stage = Stage(1);
    Dummy(stage, "Dummy1Move", {0, 0, 0.2f});
    Dummy(stage, "Dummy3Attack", {0, 0, 0.2f});
    Boss* boss = MakeBoss();
    MakeBrakk({0, 0.05f, 30});
    boss->bossData->active = true;
    eng::LogCapture log;
    engine->RunFrames(30);
    EXPECT_EQ(log.Count("Stage1 has no Dummy2; the route ends there"), 1);
    EXPECT_EQ(Input(*boss).state, States::IDLE);
    EXPECT_EQ(Input(*boss).verAxis, 0);
}

class BossTriggerTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        // The running mission names the boss as its target.
        std::string shared = ReadContentFile("Data/Shared.txt");
        const std::string record = "Mission1 [#target:EnemyBigBoss]\r\n";
        // The record goes inside the Missions section if the data has one; otherwise a section is
        // added around it. The data is then initialised again before the boss is made.
        size_t end = shared.find("Missions_End");
        if (end == std::string::npos)
            shared += "Missions_Begin\r\n" + record + "Missions_End\r\n";
        else
            shared.insert(end, record);
        Data::Initialize(GlobalsWith({}), shared);
        GameData::CopyFromGlobalsToGameData();
        Stage(1);
        boss = MakeBoss({0, 0.05f, 30});
        trigger = eng::GameObject::Create("BossTrigger");
        trigger->transform().SetPosition({0, 1, 10});
        // The volume spans z 9 to 11, 6 wide and 2 high from the ground, with the boss well behind
        // it at z 30. isTrigger lets a walker pass through.
        auto* volume = trigger->AddComponent<eng::BoxCollider>();
        volume->size = {6, 2, 2};
        volume->isTrigger = true;
        trigger->AddComponent<BossActivationTrigger>();
    }
    // Walks from 5 metres short of the volume through it.
    void WalkThrough(Character& walker) {
        walker.transform().SetPosition({0, 0.05f, 5});
        walker.transform().SetRotation(eng::Quat::Identity());
        walker.AllowInput(true);
        // A soldier left to itself would stand; this one only walks.
        if (auto* soldier = dynamic_cast<CharacterEnemyInput*>(walker.controller.Get()))
            soldier->state = CharacterEnemyInput::States::SPAWNHOME;
        // 150 frames are 2.5 seconds for the 9 metres from z 5 to 14, so a walker needs about 3.6
        // metres a second. The axis is set anew before each frame, as the controller may have
        // changed it in the last.
        for (int f = 0; f < 150 && walker.transform().position().z < 14; ++f) {
            walker.controller->verAxis = 1;
            engine->RunFrames(1);
        }
        // This is past the far face at z 11. A fatal check here ends the helper but not the test
        // that called it.
        ASSERT_GT(walker.transform().position().z, 12) << "walked through";
    }
    Boss* boss = nullptr;
    eng::GameObject* trigger = nullptr;
};

// The soldier goes first because the trigger turns its object off once it has worked, and a later
// walk would prove nothing. Brakk waits at z -40 meanwhile, clear of the volume.
TEST_F(BossTriggerTest, TheAvatarWakesTheBossOnceAndASoldierDoesNot) {
    Brakk* brakk = MakeBrakk({0, 0.05f, -40});
    Enemy* soldier = MakeSoldier({0, 0.05f, 5});
    ASSERT_NE(soldier, nullptr);
    soldier->characterData.speed = 10;
    WalkThrough(*soldier);
    EXPECT_FALSE(boss->bossData->active);
    EXPECT_TRUE(trigger->activeSelf());

    eng::LogCapture log;
    WalkThrough(*brakk);
    EXPECT_TRUE(boss->bossData->active);
    EXPECT_FALSE(trigger->activeSelf()) << "it works once";
    EXPECT_TRUE(log.Contains("[BossActivationTrigger] BossTrigger activated: BossTrigger"));
}

}  // namespace
}  // namespace brakk::test

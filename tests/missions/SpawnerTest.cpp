// Spawners: intervals on game time within range, supplies, placement and turning, random lists,
// crediting the spawns left, and kinds that name no record.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/Brakk.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "missions/MissionFixture.h"
#include "missions/PickUpManager.h"
#include "missions/Spawner.h"
#include "missions/SpawnerManager.h"

namespace brakk::test {
namespace {

// Runs spawners frame by frame and checks when, where and how often they spawn, and how they join
// and leave SpawnerManager's list. The fixture boots with its own records, and a test names one of
// them on a placed spawner or hands it to the manager. A placed spawner needs one frame to start
// and register before MissionInput(true) can switch it on. Results are read from the manager's
// list, the spawner's own data and the pick-ups counted by PickUpManager.
class SpawnerTest : public MissionTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The second argument adds records to the shipped data. TestCash is due at 2, 4 and 6
        // seconds and then used up; TestEndless and TestForever differ only in their amount, 0
        // against 1; TestGhost names an enemy that has no record.
        Boot({}, {{"Spawners", "TestCash [#type:PickUp, #subType:CashSmall, #interval:2.0, #amount:3, #range:30.0, #rotation:None]"},
                  {"Spawners", "TestEndless [#type:PickUp, #subType:CashSmall, #interval:1.0, #amount:0, #unlimitedAmount:true]"},
                  {"Spawners", "TestForever [#type:PickUp, #subType:CashSmall, #interval:1.0, #amount:1, #unlimitedAmount:true]"},
                  {"Spawners", "TestGhost [#type:Enemy, #subType:EnemyNobody, #interval:0.5, #amount:2]"},
                  {"Spawners", "TestSpread [#type:PickUp, #subType:CashSmall, #minMaxOffset:[3.0, 5.0], #rotation:GameObject]"}});
        Setup(1, "Nothing", 1);
    }

    // A placed spawner of that kind at position, registered once it starts.
    Spawner* Placed(const std::string& kind, eng::Vec3 position = {}) {
        eng::GameObject* object = eng::GameObject::Create("Placed" + kind);
        object->transform().SetPosition(position);
        Spawner* spawner = object->AddComponent<Spawner>();
        // The kind has to be set before the frame below, in which the spawner starts and looks at
        // it.
        spawner->spawner = kind;
        engine->RunFrames(1);
        return spawner;
    }

    // The real seconds (60 frames each) after which pick-ups appeared.
    std::vector<float> SpawnTimes(float seconds) {
        std::vector<float> times;
        // Pick-ups already lying there are not reported.
        size_t before = PickUpManager::state().pickUps.size();
        for (int f = 0; f < int(seconds * 60); ++f) {
            engine->RunFrames(1);
            size_t now = PickUpManager::state().pickUps.size();
            // A pick-up first seen after frame index 119 is noted as 120 / 60 = 2 seconds; two in
            // one frame give two equal entries.
            for (; before < now; ++before) times.push_back(float(f + 1) / 60);
        }
        return times;
    }
};

TEST_F(SpawnerTest, APlacedSpawnerWaitsForTheRunThenSpawnsEveryIntervalUntilItsSupplyIsUsedUp) {
    MissionManager::MissionInput(false);
    Spawner* spawner = Placed("TestCash", {5, 0, 0});
    ASSERT_EQ(SpawnerManager::state().spawners.size(), 1u);
    // Three seconds is longer than the interval of two, so a running spawner would have shown
    // itself.
    EXPECT_TRUE(SpawnTimes(3).empty()) << "inactive before the run";
    MissionManager::MissionInput(true);
    // The object is destroyed during the run, so it is held by a Ref, which then tests false, and
    // the raw pointer is not used again.
    eng::Ref<eng::GameObject> object = &spawner->gameObject();
    // Seven seconds takes in the spawns at 2, 4 and 6. A fourth would be due only at 8, so the end
    // of the supply shows in the vanished object, not in the count. The tolerance of 0.07 is about
    // four frames.
    std::vector<float> times = SpawnTimes(7);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 2, 0.07);
    EXPECT_NEAR(times[1], 4, 0.07);
    EXPECT_NEAR(times[2], 6, 0.07);
    EXPECT_FALSE(object) << "gone with its supply";
    EXPECT_TRUE(SpawnerManager::state().spawners.empty());
}

TEST_F(SpawnerTest, TheBossSpawnerIsActiveFromItsStartAndOthersOnlyWithTheRun) {
    MissionManager::MissionInput(false);
    EXPECT_TRUE(Placed("BigBoss")->spawnerActive);
    EXPECT_FALSE(Placed("TestCash")->spawnerActive);
    // MissionInput reaches spawners through the manager's list, so one that never registered stays
    // off.
    Spawner* off = Placed("None");
    MissionManager::MissionInput(true);
    EXPECT_FALSE(off->spawnerActive) << "a spawner of no kind is not registered";
}

TEST_F(SpawnerTest, TheIntervalRunsOnGameTimeAndOnlyInRange) {
    eng::Time::SetTimeScale(0.5f);
    Placed("TestCash", {5, 0, 0});
    MissionManager::MissionInput(true);
    // At half speed the two-second interval takes four real seconds and the next spawn would come
    // at eight, so 4.5 seconds holds exactly one.
    std::vector<float> times = SpawnTimes(4.5f);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0], 4, 0.07) << "two game seconds at half speed";
    eng::Time::SetTimeScale(1);

    // One unit beyond the record's range of 30.
    Spawner* far = Placed("TestCash", {31, 0, 0});
    MissionManager::MissionInput(true);
    float timer = far->spawnerData.intervalTimer;
    // 120 frames are two game seconds, a whole interval, so a timer that ran at all would differ
    // from the value taken above.
    engine->RunFrames(120);
    EXPECT_FALSE(far->spawnerData.inRange);
    EXPECT_EQ(far->spawnerData.intervalTimer, timer) << "out of range its timer stands";
}

TEST_F(SpawnerTest, AnUnlimitedSpawnerNeverUsesUpItsSupplyButNeedsOne) {
    Spawner* endless = Placed("TestEndless", {1, 0, 0});
    Spawner* forever = Placed("TestForever", {-1, 0, 0});
    MissionManager::MissionInput(true);
    // Five intervals of one second, with five frames to spare.
    engine->RunFrames(5 * 60 + 5);
    EXPECT_EQ(PickUpManager::state().pickUpCounter, 5) << "only the one with an amount spawns";
    // Five spawns have left the amount at 1: unlimited means it is not counted down, yet an amount
    // of 0 still stops the other spawner.
    EXPECT_EQ(forever->spawnerData.amount, 1);
    EXPECT_EQ(endless->spawnerData.amount, 0);
}

TEST_F(SpawnerTest, ASpawnerOfAKindWithoutARecordLogsOnceAndStaysIdle) {
    // Must be in place before the first spawner, or its message could be missed.
    eng::LogCapture log;
    Spawner* ghost = Placed("TestGhost", {1, 0, 0});
    Placed("TestGhost", {-1, 0, 0});
    MissionManager::MissionInput(true);
    engine->RunFrames(120);
    EXPECT_EQ(ghost->spawnerData.amount, 2);
    // Two seconds are four intervals of 0.5, yet the timer still stands at its full interval and
    // no supply was spent.
    EXPECT_EQ(ghost->spawnerData.intervalTimer, ghost->spawnerData.interval);
    // Two spawners share the kind, so the message comes once for both.
    EXPECT_EQ(log.Count("EnemyNobody"), 1);
}

TEST_F(SpawnerTest, DynamicSpawnersFromARandomListAndFromTheNotice) {
    std::vector<std::string> list = {"Random", "TestCash", "TestSpread"};
    // A leading Random means one spawner of a kind picked from the rest of the list, not one for
    // each. The word is taken out of the caller's own list.
    SpawnerManager::AddSpawners({}, list);
    EXPECT_EQ(list, (std::vector<std::string>{"TestCash", "TestSpread"})) << "the list no longer holds Random";
    ASSERT_EQ(SpawnerManager::state().spawners.size(), 1u);
    eng::GameObject* made = SpawnerManager::state().spawners[0].Get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Spawner");
    EXPECT_EQ(&made->transform().parent()->gameObject(), SpawnerManager::state().spawnerHolder.Get());
    Spawner* spawner = made->GetComponent<Spawner>();
    // Made by the manager, it is active without a call to MissionInput.
    EXPECT_TRUE(spawner->spawnerActive && spawner->dynamic);

    // Without Random every kind with a record gets a spawner: one from before plus TestCash and
    // TestSpread makes three, in the order listed.
    Notices<SpawnersStarted>::Send({{10, 0, 0}, {"TestCash", "TestSpread", "None", "NoSuchSpawner"}});
    ASSERT_EQ(SpawnerManager::state().spawners.size(), 3u) << "one per kind with a record";
    EXPECT_EQ(SpawnerManager::state().spawners[1]->transform().position(), (eng::Vec3{10, 0, 0}));
    EXPECT_EQ(SpawnerManager::state().spawners[2]->GetComponent<Spawner>()->spawner, "TestSpread");
}

TEST_F(SpawnerTest, SpawnsAreSpreadAheadOfATurnedSpawnerAndTurnedLikeIt) {
    eng::GameObject* object = eng::GameObject::Create("Turned");
    object->transform().SetPosition({10, 0, 10});
    object->transform().SetRotation(eng::Quat::Euler(0, 90, 0));
    SpawnerData data = SpawnerRecords.Get("TestSpread");
    for (int n = 0; n < 200; ++n) {
        // Taking off the position and turning back by 90 degrees gives the offset in the spawner's
        // own frame, with z ahead. For [3.0, 5.0] that is up to 3 to either side and 0, 1, 2, 3 or
        // 4 ahead, never 5 and never behind.
        eng::Vec3 local = eng::Quat::Euler(0, -90, 0) * (SpawnerManager::GetPosition(*object, {}, data) - eng::Vec3{10, 0, 10});
        ASSERT_LE(std::abs(local.x), 3.0001f);
        ASSERT_GE(local.z, -0.0001f);
        ASSERT_LE(local.z, 4.0001f);
        ASSERT_NEAR(local.z, std::round(local.z), 1e-3) << "whole units ahead";
    }
    EXPECT_EQ(SpawnerManager::GetRotation(SpawnerManager::ROTATION::GameObject, *object, {}), object->transform().rotation());
    EXPECT_EQ(SpawnerManager::GetRotation(SpawnerManager::ROTATION::None, *object, {1, 0, 0}), eng::Quat::Identity());
    // Offset faces along the given offset, so forward becomes +x; InverseOffset faces the opposite
    // way, -x.
    eng::Quat away = SpawnerManager::GetRotation(SpawnerManager::ROTATION::Offset, *object, {1, 0, 0});
    EXPECT_NEAR((away * eng::Vec3::Forward()).x, 1, 1e-4);
    eng::Quat back = SpawnerManager::GetRotation(SpawnerManager::ROTATION::InverseOffset, *object, {1, 0, 0});
    EXPECT_NEAR((back * eng::Vec3::Forward()).x, -1, 1e-4);
    for (int n = 0; n < 100; ++n) {
        eng::Vec3 offset = SpawnerManager::GetOffset({3, 5});
        ASSERT_EQ(offset.y, 0);
        ASSERT_LE(offset.Length(), 5.0001f);
    }
}

TEST_F(SpawnerTest, DestroyingSpawnersCanCreditTheSpawnsLeft) {
    // A second Boot with its own records, since the spawner's enemy kind needs a character record,
    // here worth 25 points.
    Boot({}, {{"Characters", "EnemyTestTrooper [#prefab:Brakk, #score:25]"},
              {"Spawners", "TestTroopers [#type:Enemy, #subType:EnemyTestTrooper, #amount:4]"}});
    Setup(1, "EnemyTestTrooper", 10);
    eng::GameObject* truck = eng::GameObject::Create("Truck");
    eng::GameObject* holder = eng::GameObject::Create("Spawners", &truck->transform());
    holder->AddComponent<Spawner>()->spawner = "TestTroopers";
    engine->RunFrames(1);
    ASSERT_EQ(SpawnerManager::state().spawners.size(), 1u);
    // The truck has no spawner itself; the one on its child is found through it.
    SpawnerManager::DestroySpawners(*truck, true);
    EXPECT_EQ(Missions().targetProgress["EnemyTestTrooper"], 4);
    // Four unspent spawns at 25 make 100, which goes in twice. The same four bring the targets
    // left from 10 to 6.
    EXPECT_EQ(Missions().missionData.score, 2 * 100) << "counted and shown";
    EXPECT_EQ(Missions().missionData.targetsLeft, 6);
    EXPECT_TRUE(SpawnerManager::state().spawners.empty());
}

TEST_F(SpawnerTest, TheEndOfARunSwitchesSpawnersOffAndForgetsThem) {
    Spawner* spawner = Placed("TestCash", {5, 0, 0});
    MissionManager::MissionInput(true);
    MissionManager::AbortMission();
    // Read before another frame runs, while the list has already let go of the spawner.
    EXPECT_FALSE(spawner->spawnerActive);
    EXPECT_TRUE(SpawnerManager::state().spawners.empty());
}

}  // namespace
}  // namespace brakk::test

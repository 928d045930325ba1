// Setting up a mission, counting its targets, ending it and keeping its progress.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "characters/Brakk.h"
#include "core/data/DataError.h"
#include "engine/log/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "missions/PickUpData.h"
#include "missions/PickUpManager.h"
#include "missions/Spawner.h"
#include "missions/SpawnerManager.h"
#include "missions/MissionFixture.h"
#include "world/DestructibleBuilding.h"

namespace brakk::test {
namespace {

// Follows a mission from set-up through its target count to completion, failure or abort, and on
// to the stored progress and the next mission. SetupMission chooses the branch and spawn and fills
// missionData, StartMission lets the run begin, and destroyed reports then lower targetsLeft until
// the run ends. The end of a run writes an entry to missionProgress, which a later set-up of the
// same mission copies back into missionData. Level objects have to exist before set-up, since that
// is when branches, spawns, props and markers are looked up.
class MissionManagerTest : public MissionTest {
protected:
    // "Mission" with branches Mission1..n, each with a spawn unless told otherwise.
    eng::GameObject* Holder(int n, int withoutSpawn = 0) {
        // The holder is found by this name, and each branch by Mission plus its number. The
        // default withoutSpawn of 0 matches no branch because counting starts at 1.
        eng::GameObject* holder = eng::GameObject::Create("Mission");
        for (int i = 1; i <= n; ++i) {
            eng::GameObject* branch = eng::GameObject::Create("Mission" + std::to_string(i), &holder->transform());
            if (i != withoutSpawn) {
                eng::GameObject* spawn = eng::GameObject::Create("BrakkSpawn", &branch->transform());
                // The x position equals the branch number, so a test can tell from a position
                // alone which spawn was used.
                spawn->transform().SetPosition({float(i), 0, 0});
            }
        }
        return holder;
    }
};

TEST_F(MissionManagerTest, SetupShowsOnlyTheMissionsBranchAndFindsItsSpawn) {
    eng::GameObject* holder = Holder(3);
    // SetupMission is called directly because the fixture's Setup also starts the mission, which
    // would hide the waiting state checked below.
    MissionManager::SetupMission(2);
    EXPECT_EQ(Missions().missionHolder.Get(), holder);
    // Children are counted from zero: branches[1] is Mission2.
    const auto& branches = holder->transform().children();
    EXPECT_FALSE(branches[0]->gameObject().activeSelf());
    EXPECT_TRUE(branches[1]->gameObject().activeSelf());
    EXPECT_FALSE(branches[2]->gameObject().activeSelf());
    ASSERT_TRUE(Missions().spawnPoint);
    EXPECT_EQ(Missions().spawnPoint->transform().position().x, 2.0f);
    EXPECT_EQ(Missions().missionData.mission, 2);
    EXPECT_EQ(Missions().missionData.targetsLeft, Missions().missionData.targetAmount);
    Brakk* brakk = Scripts::state().brakk.Get();
    ASSERT_NE(brakk, nullptr) << "the avatar stands at the spawn";
    EXPECT_EQ(brakk->transform().position().x, 2.0f);
    EXPECT_FALSE(Missions().missionInProgress) << "the run waits for the HUD's get-ready sequence";
    EXPECT_FALSE(brakk->allowInput);
    MissionManager::StartMission();
    EXPECT_TRUE(Missions().missionInProgress);
    EXPECT_TRUE(brakk->allowInput);

    // The first set-up switched Mission1 off, so this one has to find a branch that is inactive.
    MissionManager::SetupMission(1);
    EXPECT_TRUE(branches[0]->gameObject().activeSelf()) << "a hidden branch comes back";
    EXPECT_EQ(Missions().spawnPoint->transform().position().x, 1.0f);
}

// The level's buildings and props, and the mission's own props, break; what lies elsewhere does not.
TEST_F(MissionManagerTest, SetupMakesTheLevelsAndTheMissionsThingsDestructible) {
    eng::GameObject* holder = Holder(2);
    // Gives the object a mesh and a renderer, so that it resembles a drawn piece of a level. A
    // null parent puts it at the root.
    auto shape = [](const char* name, eng::GameObject* parent) {
        auto* g = eng::GameObject::Create(name, parent ? &parent->transform() : nullptr);
        g->AddComponent<eng::MeshFilter>()->SetMesh(eng::Primitives::Shared(eng::PrimitiveType::Box));
        g->AddComponent<eng::MeshRenderer>();
        return g;
    };
    eng::GameObject* tower = shape("Building00_0_0", eng::GameObject::Create("Buildings"));
    eng::GameObject* barrel = shape("RedBarrel_1", eng::GameObject::Create("Misc"));
    // Child 1 is the branch of mission 2, the one being set up; the next crate goes under child 0,
    // mission 1.
    eng::GameObject* crate = shape("Crate_2", eng::GameObject::Create("Misc", &holder->transform().GetChild(1)->gameObject().transform()));
    eng::GameObject* other = shape("Crate_3", eng::GameObject::Create("Misc", &holder->transform().GetChild(0)->gameObject().transform()));
    MissionManager::SetupMission(2);
    EXPECT_NE(tower->GetComponent<DestructibleBuilding>(), nullptr);
    ASSERT_NE(barrel->GetComponent<Destructible>(), nullptr);
    // The kind is the part of the name before the underscore, so RedBarrel_1 uses the RedBarrel
    // record.
    EXPECT_EQ(barrel->GetComponent<Destructible>()->destructible, "RedBarrel");
    EXPECT_NE(crate->GetComponent<Destructible>(), nullptr);
    EXPECT_EQ(other->GetComponent<Destructible>(), nullptr) << "another mission's props";
}

// In the shipped city every building breaks as a building and every street prop as its own kind;
// the ground, the pavements, the parks and the city's edge stay whole.
TEST_F(MissionManagerTest, TheShippedCitysBuildingsAndStreetPropsBreakByKind) {
    Holder(1);
    eng::GameObject* city = eng::Instantiate(*engine->resources().LoadTemplate("Prefabs/City/City_Prefab"));
    ASSERT_TRUE(city);
    // Listed first: set-up stands the props on what lies below them.
    auto drawn = [&](std::initializer_list<const char*> parts) {
        std::vector<eng::Ref<eng::GameObject>> found;
        for (const char* part : parts)
            city->transform().Find(part)->gameObject().VisitSubtree(true, [&](eng::GameObject& g) {
                // Only drawn objects are listed; plain grouping nodes have nothing to break and
                // would fail the checks below.
                if (g.GetComponent<eng::MeshRenderer>()) found.emplace_back(&g);
                return true;
            });
        return found;
    };
    auto breakable = drawn({"Buildings", "Misc"});
    auto whole = drawn({"Ground", "Blocks", "Edge", "Streets"});
    MissionManager::SetupMission(1);

    std::map<std::string, int> kinds;
    int buildings = 0;
    for (auto& g : breakable) {
        auto* d = g->GetComponent<Destructible>();
        EXPECT_TRUE(d) << g->name() << " stays whole";
        // The failure is already recorded; moving on avoids using the null pointer and lets the
        // remaining pieces be checked.
        if (!d) continue;
        // Bench_12 gives Bench. A name without an underscore is kept whole, because substr then
        // runs to the end.
        std::string prefix = g->name().substr(0, g->name().find('_'));
        if (prefix == "Building") {
            EXPECT_TRUE(dynamic_cast<DestructibleBuilding*>(d)) << g->name();
            ++buildings;
        }
        // A lamp head must break too, but it is not required to use a record under its own name.
        if (prefix != "LampHead") {
            EXPECT_EQ(d->destructible, prefix) << g->name() << " has a record of its kind";
        }
        ++kinds[d->destructible];
    }
    // Guards against a city with few or no buildings, for which the loop above would pass without
    // proving much.
    EXPECT_GT(buildings, 50);
    // Kinds are counted by the record in use, not by object name. A kind that never occurred is
    // added as 0 by the lookup and fails.
    for (const char* kind : {"RedBarrel", "Barrel", "Crate", "Bin", "Hydrant", "Bench", "LampPost", "Safe",
                             "BeverageMachine", "Roof"})
        EXPECT_GT(kinds[kind], 0) << kind;
    EXPECT_GT(whole.size(), 100u);
    for (auto& g : whole) EXPECT_FALSE(g->GetComponent<Destructible>()) << g->name();
}

TEST_F(MissionManagerTest, WithoutABranchSpawnTheDefaultSpawnIsUsed) {
    // Mission1 keeps its spawn, so the test also shows that another branch's spawn is not borrowed
    // for mission 2.
    Holder(2, 2);
    eng::GameObject* fallback = eng::GameObject::Create("BrakkSpawnDefault");
    MissionManager::SetupMission(2);
    EXPECT_EQ(Missions().spawnPoint.Get(), fallback);
    MissionManager::SetupMission(7);
    EXPECT_EQ(Missions().spawnPoint.Get(), fallback) << "a mission without a branch";
}

TEST_F(MissionManagerTest, AMissionWithoutARecordStartsMissionOne) {
    // No record exists for 99, so mission 1 replaces it both in the run and in GameData, and the
    // run starts as usual.
    Setup(99);
    EXPECT_EQ(Missions().missionData.mission, 1);
    EXPECT_EQ(GameData::state().mission, 1);
    EXPECT_TRUE(Missions().missionInProgress);
}

TEST_F(MissionManagerTest, TheTargetTimeIsDoubledOnAPhone) {
    // The platform has to be set before Setup, because the target time is worked out while the
    // mission is set up.
    Boot({{"Platform", "Android"}});
    Setup(1);
    // The record keeps its plain time and only the run's copy is doubled; doubling the record as
    // well would break this comparison.
    MissionData record = MissionRecords.Get("Mission1");
    EXPECT_EQ(Missions().missionData.targetTime, 2 * record.targetTime);
}

// A target names either a group or a single type. For Enemy with amount 3, the Swat leaves 2, the
// Tank counts for nothing, the Soldier leaves 1 and the second Swat completes the run on report 4.
// The boss and the juggernaut are outside the Enemy group, and a MammothTank does not count as a
// Tank.
TEST_F(MissionManagerTest, TargetsCountByTypeAndByGroupAndCompleteAtTheAmount) {
    struct Case {
        const char* target;
        int amount;
        std::vector<const char*> destroyed;
        int completedAfter;  // 0: never
        int targetsLeft;     // after the last report that counted
    } cases[] = {
        {"Enemy", 3, {"EnemySwat", "Tank", "EnemySoldier", "EnemySwat"}, 4, 0},
        {"Enemy", 2, {"EnemyBigBoss", "EnemyJuggernaut", "TrafficTaxi"}, 0, 2},
        {"Traffic", 2, {"TrafficTaxi", "EnemySuit", "TrafficTruckGasTrailer"}, 3, 0},
        {"Unit", 3, {"Tank", "Hind", "TrafficVan", "MissileTurret"}, 4, 0},
        {"Tank", 2, {"Tank", "MammothTank", "Tank"}, 3, 0},
        {"EnemyBigBoss", 1, {"EnemySuit", "EnemyBigBoss"}, 2, 0},
        {"Tank", 2, {"Apache", "Turret"}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Starts a fresh run for each case, so score and targetsLeft do not carry over from the
        // case before.
        Setup(1, c.target, c.amount);
        int completedAt = 0;
        for (size_t i = 0; i < c.destroyed.size(); ++i) {
            Destroyed(c.destroyed[i], 10);
            // Remembers the first report after which the run had ended, counted from 1, so 0 can
            // stand for never.
            if (!completedAt && !Missions().missionInProgress) completedAt = int(i) + 1;
        }
        EXPECT_EQ(completedAt, c.completedAfter);
        EXPECT_EQ(Missions().missionData.targetsLeft, c.targetsLeft);
        EXPECT_EQ(Missions().missionInProgress, c.completedAfter == 0);
        // In the first case four reports of 10 points give 2 * 10 * 4 = 80, including the Tank,
        // which scores without counting for the target.
        EXPECT_EQ(Missions().missionData.score, 2 * 10 * (c.completedAfter ? c.completedAfter : int(c.destroyed.size())))
            << "every report scores until the run ends, and the HUD's pop-up adds its points again";
    }
}

TEST_F(MissionManagerTest, ReportsOutsideARunAndEndsWithoutMissionEndsAreIgnored) {
    Setup(1, "Tank", 1);
    // Stops the run by hand, without storing anything, so the ignored report is the only thing
    // under test.
    Missions().missionInProgress = false;
    Destroyed("Tank", 50);
    EXPECT_EQ(Missions().missionData.score, 0);
    EXPECT_TRUE(Missions().targetProgress.empty());

    // With missionEnds off, meeting the target, failing and aborting must each leave the run going
    // and store no entry.
    GameData::state().missionEnds = false;
    Setup(1, "Tank", 1);
    Destroyed("Tank");
    MissionManager::FailMission();
    MissionManager::AbortMission();
    EXPECT_TRUE(Missions().missionInProgress) << "the run goes on";
    EXPECT_FALSE(Missions().missionData.completed);
    EXPECT_TRUE(Missions().missionProgress.empty());
}

TEST_F(MissionManagerTest, CompletionKeepsTheBestTimeAndScoreAndGoesOnToTheNextMission) {
    Setup(1, "Tank", 1);
    // The clock is set by hand and no frame runs before the report, so exactly this time is
    // stored.
    Missions().missionData.time = 90000;
    // The 500 points are scored once by the report and once by the HUD, and both must be in before
    // the total is stored.
    Destroyed("Tank", 500);
    ASSERT_EQ(Missions().missionProgress.size(), 1u);
    EXPECT_EQ(Missions().missionProgress[0].totalTime, 90000);
    EXPECT_EQ(Missions().missionProgress[0].totalScore, 1000) << "counted and shown";
    EXPECT_EQ(GameData::state().mission, 2);
    EXPECT_EQ(GameData::state().unlockedMissions, 2);
    EXPECT_NE(GameData::state().missionProgress, "Dynamic") << "saved";

    // Slower and poorer: the stored bests stay.
    GameData::state().mission = 1;
    Setup(1, "Tank", 1);
    EXPECT_EQ(Missions().missionData.totalTime, 90000) << "the stored entry is copied into the run";
    // Both results are worse this time: 120000 is slower than 90000, and 100 points make 200,
    // below 1000.
    Missions().missionData.time = 120000;
    Destroyed("Tank", 100);
    EXPECT_EQ(Missions().missionProgress[0].totalTime, 90000);
    EXPECT_EQ(Missions().missionProgress[0].totalScore, 1000);

    // Faster and richer: both improve.
    Setup(1, "Tank", 1);
    Missions().missionData.time = 60000;
    // 900 points make 1800. Time and score are both better, and the existing entry is updated
    // instead of a second one being added.
    Destroyed("Tank", 900);
    EXPECT_EQ(Missions().missionProgress[0].totalTime, 60000);
    EXPECT_EQ(Missions().missionProgress[0].totalScore, 1800);
    EXPECT_EQ(Missions().missionProgress.size(), 1u);
}

// Mission 3 is played three times: failed, completed, then completed again. Medal 2 moves on the
// failure and medals 1 and 9 on the first completion.
TEST_F(MissionManagerTest, AFailedMissionIsStoredWithoutBestsAndItsFirstCompletionAwardsTheMedalsOnce) {
    Setup(3, "Tank", 1);
    // The failed run has a time and a score of its own, so the zeros stored below show that they
    // were left out on purpose.
    Missions().missionData.time = 30000;
    Missions().missionData.score = 300;
    MissionManager::FailMission();
    ASSERT_EQ(Missions().missionProgress.size(), 1u);
    EXPECT_FALSE(Missions().missionProgress[0].completed);
    EXPECT_EQ(Missions().missionProgress[0].totalTime, 0);
    EXPECT_EQ(Missions().missionProgress[0].totalScore, 0);
    EXPECT_EQ(Medals().Counter(2), 1) << "died in a mission never completed";
    EXPECT_EQ(Medals().Counter(1), 0);
    // Setting up mission 3 did not change the chosen mission in GameData either, which is why it
    // is still 1.
    EXPECT_EQ(GameData::state().mission, 1) << "failing does not advance";

    Setup(3, "Tank", 1);
    Missions().missionData.time = 45000;
    Destroyed("Tank", 200);
    EXPECT_TRUE(Missions().missionProgress[0].completed);
    // The 0 stored by the failed run must not count as a best time, or 45000 would be rejected as
    // slower.
    EXPECT_EQ(Missions().missionProgress[0].totalTime, 45000);
    EXPECT_EQ(Medals().Counter(1), 1);
    EXPECT_EQ(Medals().Counter(9), 1);

    Setup(3, "Tank", 1);
    Destroyed("Tank");
    EXPECT_EQ(Medals().Counter(9), 1) << "only the first completion counts";
}

TEST_F(MissionManagerTest, AnAbortedRunIsStoredAndSaved) {
    // Five tanks are wanted and one is reported, so the run is still open when it is aborted.
    Setup(2, "Tank", 5);
    Destroyed("Tank");
    MissionManager::AbortMission();
    EXPECT_FALSE(Missions().missionInProgress);
    ASSERT_NE(MissionManager::GetMissionByID(2), nullptr);
    EXPECT_FALSE(MissionManager::GetMissionByID(2)->completed);
    EXPECT_EQ(MissionManager::GetMissionByID(3), nullptr);
    // The text is compared whole, so the order of the fields and the dot between them are part of
    // the stored form.
    EXPECT_EQ(GameData::state().missionProgress, R"({"Mission2":{"completed":false."totalTime":0."totalScore":0."hiddenPackage":false}})");
    EXPECT_EQ(Medals().Counter(2), 0) << "aborting is no death";
}

// The next mission is the current one plus 1, or 1 again once loopMissionsAt is reached. Unlocked
// missions rise only when the player moves past them: from mission 4 with 9 unlocked the count
// stays 9, while from 10 with 10 unlocked it becomes 11 even though the mission wraps to 1.
TEST_F(MissionManagerTest, MissionsUnlockAndLoopAfterTheLast) {
    struct Case {
        int mission, unlocked, loopAt;
        int nextMission, nextUnlocked;
    } cases[] = {{1, 1, 30, 2, 2}, {4, 9, 30, 5, 9}, {10, 10, 10, 1, 11}, {30, 30, 30, 1, 31}, {1, 31, 30, 2, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        GameData::state().mission = c.mission;
        GameData::state().unlockedMissions = c.unlocked;
        GameData::state().loopMissionsAt = c.loopAt;
        MissionManager::NextMission();
        EXPECT_EQ(GameData::state().mission, c.nextMission);
        EXPECT_EQ(GameData::state().unlockedMissions, c.nextUnlocked);
    }
}

TEST_F(MissionManagerTest, TheMissionClockCountsOnlyWhileTheRunIsInProgress) {
    Setup(1);
    engine->RunFrames(60);
    int played = Missions().missionData.time;
    // The clock counts milliseconds: 60 frames make about one second, and 40 allows for roughly
    // two frames more or less.
    EXPECT_NEAR(played, 1000, 40);
    Missions().missionInProgress = false;
    engine->RunFrames(30);
    EXPECT_EQ(Missions().missionData.time, played);
}

TEST_F(MissionManagerTest, AMissionNamingAMissingSpawnerOrPickUpLogsOnceAndGoesOn) {
    eng::GameObject* holder = Holder(1);
    // The spawner lies under the branch of mission 1 before set-up, as one placed in a level
    // would.
    eng::GameObject* placed = eng::GameObject::Create("Ambush", &holder->transform().children()[0]->gameObject().transform());
    placed->AddComponent<Spawner>()->spawner = "NoSuchSpawner";
    // Capturing has to begin before Setup, or a message logged during set-up would be missed.
    eng::LogCapture log;
    Setup(1, "EnemySoldier", 2);
    // Running more than one frame shows that the bad name is not logged again on each frame.
    engine->RunFrames(2);
    Notices<PickUpsDropped>::Send({{}, {"NoSuchPickUp"}});
    Notices<SpawnersStarted>::Send({{}, {"NoSuchSpawnerEither"}});
    // The comma matters: without it the search would also match NoSuchSpawnerEither and count 2.
    EXPECT_EQ(log.Count("NoSuchSpawner,"), 1) << "the placed one";
    EXPECT_EQ(log.Count("NoSuchPickUp"), 1);
    EXPECT_EQ(log.Count("NoSuchSpawnerEither"), 1);
    EXPECT_TRUE(SpawnerManager::state().spawners.empty());
    // The amount is 2, so these two reports complete the mission despite the three bad names.
    Destroyed("EnemySoldier");
    Destroyed("EnemySoldier");
    EXPECT_TRUE(Missions().missionData.completed) << "the mission went on";
}

TEST_F(MissionManagerTest, TheHiddenPackageLiesUntilFoundAndStaysFound) {
    eng::GameObject* holder = Holder(2);
    // Puts the marker under the branch of mission 2, at a position that no spawn uses, so the
    // package can be traced back to it.
    auto mark = [&] {
        eng::GameObject* marker = eng::GameObject::Create("HiddenPackage", &holder->transform().children()[1]->gameObject().transform());
        marker->transform().SetPosition({30, 0, 12});
    };
    mark();
    Setup(2, "Tank", 1);
    ASSERT_EQ(PickUpManager::state().pickUps.size(), 1u);
    eng::GameObject* package = PickUpManager::state().pickUps[0].Get();
    EXPECT_EQ(package->name(), "PickUpHiddenPackage_Prefab");
    EXPECT_NEAR(package->transform().position().x, 30, 1e-4);
    EXPECT_NEAR(package->transform().position().z, 12, 1e-4);

    // Gives the reward directly instead of walking the avatar to the package. It has to come
    // before FailMission, which stores the entry together with the found flag.
    PickUpManager::PickUpReward(*package, "HiddenPackage", PickUpRecords.Get("HiddenPackage"));
    MissionManager::FailMission();
    ASSERT_NE(MissionManager::GetMissionByID(2), nullptr);
    EXPECT_TRUE(MissionManager::GetMissionByID(2)->hiddenPackage) << "found, though the run failed";

    engine->RunFrames(1);
    // Set-up copies the found flag from the stored entry into the new run, and so leaves no
    // package to collect.
    Setup(2, "Tank", 1);
    EXPECT_TRUE(Missions().missionData.hiddenPackage);
    EXPECT_EQ(eng::GameObject::Find("HiddenPackage"), nullptr) << "the marker goes";
    // The package object is looked for only after a frame has run, whereas the marker must be gone
    // as soon as Setup returns.
    engine->RunFrames(1);
    EXPECT_EQ(eng::GameObject::Find("PickUpHiddenPackage_Prefab"), nullptr) << "and so does the package";
}

TEST_F(MissionManagerTest, TheAvatarsDeathFailsTheMission) {
    // Three tanks are wanted and none is reported, so only the avatar's death can end this run.
    Setup(1, "Tank", 3);
    Scripts::state().brakk->Kill2();
    EXPECT_FALSE(Missions().missionInProgress);
    ASSERT_NE(MissionManager::GetMissionByID(1), nullptr);
    // The death passes through the same failure path as FailMission, so it stores an entry and
    // advances medal 2.
    EXPECT_EQ(Medals().Counter(2), 1);
}

}  // namespace
}  // namespace brakk::test

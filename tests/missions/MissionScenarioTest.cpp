// A mission played from "StartUp": set up in the city, its target destroyed, completed, and its
// progress found again after the game is started anew.
#include <gtest/gtest.h>

#include <algorithm>

#include "characters/Brakk.h"
#include "core/data/GameData.h"
#include "core/data/Notices.h"
#include "engine/input/InputScript.h"
#include "flow/StartUpFixture.h"
#include "missions/MissionManager.h"
#include "world/DestroyedNotices.h"

namespace brakk::test {
namespace {

// Plays whole missions through the real start-up and watches MissionManager's state as targets
// fall. Targets are destroyed either by sending the TargetDestroyed notice directly or by having
// Brakk shoot parked cars, and both ways must count targetsLeft down to a completed mission.
// Progress is kept in the preference store, which outlives the engine: resetting the engine alone
// starts the game again with its save, while a fresh store as well gives a first run.
class MissionScenarioTest : public StartUpTest {};

TEST_F(MissionScenarioTest, TheFirstMissionIsCompletedAndItsProgressOutlivesARestart) {
    BootToGame();
    MissionManager::State& s = MissionManager::state();
    ASSERT_TRUE(s.missionInProgress);
    ASSERT_EQ(s.missionData.mission, 1);
    ASSERT_EQ(s.missionData.target, "Enemy");
    ASSERT_NE(Scripts::state().brakk.Get(), nullptr);
    // Copied now, because missionData is live and belongs to the next mission after the restart.
    int amount = s.missionData.targetAmount;

    // A second of play before the first kill, so that the mission's time is sure to pass the 1000
    // milliseconds checked below.
    engine->RunFrames(60);
    for (int n = 1; n <= amount; ++n) {
        // Only the notice is sent, no soldier has to die. The two names alternate to show that
        // both count for the target "Enemy".
        Notices<TargetDestroyed>::Send({n % 2 ? "EnemySoldier" : "EnemySwat", 100});
        engine->RunFrames(10);
        EXPECT_EQ(s.missionData.targetsLeft, amount - n);
        // The mission stays in progress up to the last target: with three to destroy it still runs
        // after the second and ends on the third.
        EXPECT_EQ(s.missionInProgress, n < amount);
    }
    ASSERT_NE(MissionManager::GetMissionByID(1), nullptr);
    EXPECT_TRUE(MissionManager::GetMissionByID(1)->completed);
    // Kept as a number, since the entry it comes from does not outlive the restart below.
    int time = MissionManager::GetMissionByID(1)->totalTime;
    EXPECT_GT(time, 1000) << "a second and more played";
    EXPECT_EQ(GameData::state().mission, 2);

    // The old game must be gone before the new one boots. The preference store is left alone, so
    // the second boot finds the save of the first.
    engine.reset();
    BootToGame();
    const MissionData* stored = MissionManager::GetMissionByID(1);
    ASSERT_NE(stored, nullptr) << "the progress came back from the save";
    EXPECT_TRUE(stored->completed);
    EXPECT_EQ(stored->totalTime, time);
    // Each notice carries 100 points and they are counted twice, so three targets would store 600.
    EXPECT_EQ(stored->totalScore, 2 * 100 * amount) << "the HUD's score pop-up adds the points again";
    EXPECT_EQ(GameData::state().mission, 2);
    EXPECT_EQ(GameData::state().unlockedMissions, 2);
    EXPECT_EQ(MissionManager::state().missionData.mission, 2) << "the next run is the next mission";
}

TEST_F(MissionScenarioTest, TrafficAndUnitMissionsAdoptTheVehiclesPlacedInTheirBranch) {
    struct Case {
        int mission;
        const char* target;
        const char* placed;
    } cases[] = {{3, "Traffic", "Mission/Mission3/Traffic"}, {5, "Unit", "Mission/Mission5/Units"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        // The engine of the round before is torn down first, so that the store is not replaced
        // under a running game.
        engine.reset();
        // A first run each: a save would choose the mission.
        eng::PreferenceStore::Install(std::make_unique<eng::MemoryPreferenceStore>());
        BootToGame({{"Preloader", "false"}, {"Mission", std::to_string(c.mission)}});
        MissionManager::State& s = MissionManager::state();
        ASSERT_EQ(s.missionData.mission, c.mission);
        ASSERT_EQ(s.missionData.target, c.target);
        eng::GameObject* placed = eng::GameObject::Find(c.placed);
        ASSERT_NE(placed, nullptr);
        // More vehicles stand there than the mission asks for, so it can be completed without
        // finding every one.
        ASSERT_GT(placed->transform().children().size(), size_t(s.missionData.targetAmount));
        const std::vector<std::string>& group = MissionManager::GroupMembers(c.target);
        for (eng::Transform* vehicle : placed->transform().children()) {
            const std::string& name = vehicle->gameObject().name();
            SCOPED_TRACE(name);
            EXPECT_NE(vehicle->gameObject().GetComponent("Vehicle"), nullptr) << "made a vehicle where it stands";
            // The last seven characters of the object's name are cut off before the lookup, so a
            // name of twelve is compared by its first five. A name shorter than seven would be
            // compared whole, as the unsigned length wraps round to a huge count.
            EXPECT_NE(std::find(group.begin(), group.end(), name.substr(0, name.size() - 7)), group.end()) << "counts for the target";
        }
        EXPECT_EQ(eng::GameObject::Find("Mission/Mission1/BrakkSpawn"), nullptr) << "the other branches stay hidden";
    }
}

TEST_F(MissionScenarioTest, BrakkShootsTheParkedCarsOfATrafficMissionToCompleteIt) {
    BootToGame({{"Preloader", "false"}, {"Mission", "3"}});
    MissionManager::State& s = MissionManager::state();
    ASSERT_EQ(s.missionData.target, "Traffic");
    ASSERT_NE(Scripts::state().brakk.Get(), nullptr);
    eng::GameObject* parked = eng::GameObject::Find("Mission/Mission3/Traffic");
    ASSERT_NE(parked, nullptr);
    // The cars are gathered before the first shot, so that an index means the same car throughout,
    // whatever happens to the list of children. A Ref also tells when its car is gone.
    std::vector<eng::Ref<eng::GameObject>> cars;
    for (eng::Transform* car : parked->transform().children()) cars.push_back(&car->gameObject());
    int amount = s.missionData.targetAmount;
    for (int n = 0; n < amount; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(cars[size_t(n)]);
        // Each car starts him whole: a car's blast, and the red barrels it sets off on the
        // pavement, would otherwise wear him down before the last one.
        Brakk* brakk = Scripts::state().brakk.Get();
        ASSERT_NE(brakk, nullptr);
        brakk->characterData.health = brakk->characterData.maxHealth;
        eng::Vec3 car = cars[size_t(n)]->transform().position();
        // On the crown of the road beside it, facing it.
        eng::Vec3 stand{car.x, 0.1f, car.z + (car.z > 132 ? -4.5f : 4.5f)};
        // He stands 4.5 units from the car on the side towards z 132: a car at z 140 is faced from
        // 135.5, one at 120 from 124.5. The height is left out of the direction so that he looks
        // level.
        brakk->transform().SetPositionAndRotation(stand, eng::Quat::LookRotation(eng::Vec3{car.x - stand.x, 0, car.z - stand.z}));
        // A look down over the bonnet: the aim of a standing man passes over a low car.
        Play(eng::InputScript().At(0).MouseMoveBy({0, -15}));
        engine->RunFrames(30);
        // The button goes up at frame 150, inside the 160 frames run next, so he does not come to
        // the next car still firing.
        Play(eng::InputScript().At(0).MouseDown(eng::MouseButton::Left).At(150).MouseUp(eng::MouseButton::Left));
        engine->RunFrames(160);
        // Exactly one target per round: a blast that also took the neighbouring car would put the
        // count too low.
        EXPECT_EQ(s.missionData.targetsLeft, amount - n - 1) << "the car is destroyed";
    }
    EXPECT_FALSE(s.missionInProgress);
    ASSERT_NE(MissionManager::GetMissionByID(3), nullptr);
    EXPECT_TRUE(MissionManager::GetMissionByID(3)->completed);
}

}  // namespace
}  // namespace brakk::test

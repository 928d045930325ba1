// Setting up a mission's branch and spawn point, and reading the saved progress.
#include <gtest/gtest.h>

#include "characters/Brakk.h"
#include "core/data/Data.h"
#include "core/data/DataError.h"
#include "core/data/GameData.h"
#include "core/data/Scripts.h"
#include "missions/MissionManager.h"
#include "support/GameFixture.h"

namespace brakk::test {
namespace {

class MissionManagerTest : public GameTest {
protected:
    // Set-up builds the avatar from the shipped records.
    void SetUp() override {
        GameTest::SetUp();
        Data::Initialize(GlobalsWith({}), ReadContentFile("Data/Shared.txt"));
        GameData::CopyFromGlobalsToGameData();
    }

    // "Mission" with branches Mission1..n, each with a spawn unless told otherwise.
    eng::GameObject* Holder(int n, int withoutSpawn = 0) {
        eng::GameObject* holder = eng::GameObject::Create("Mission");
        for (int i = 1; i <= n; ++i) {
            eng::GameObject* branch = eng::GameObject::Create("Mission" + std::to_string(i), &holder->transform());
            if (i != withoutSpawn) {
                eng::GameObject* spawn = eng::GameObject::Create("BrakkSpawn", &branch->transform());
                spawn->transform().SetPosition({float(i), 0, 0});
            }
        }
        return holder;
    }
};

TEST_F(MissionManagerTest, SetupShowsOnlyTheMissionsBranchAndFindsItsSpawn) {
    eng::GameObject* holder = Holder(3);
    MissionManager::SetupMission(2);
    EXPECT_EQ(MissionManager::state().missionHolder.Get(), holder);
    const auto& branches = holder->transform().children();
    EXPECT_FALSE(branches[0]->gameObject().activeSelf());
    EXPECT_TRUE(branches[1]->gameObject().activeSelf());
    EXPECT_FALSE(branches[2]->gameObject().activeSelf());
    ASSERT_TRUE(MissionManager::state().spawnPoint);
    EXPECT_EQ(MissionManager::state().spawnPoint->transform().position().x, 2.0f);
    EXPECT_TRUE(MissionManager::state().missionInProgress);
    Brakk* brakk = Scripts::state().brakk.Get();
    ASSERT_NE(brakk, nullptr) << "the avatar stands at the spawn, ready to play";
    EXPECT_EQ(brakk->transform().position().x, 2.0f);
    EXPECT_TRUE(brakk->allowInput);

    MissionManager::SetupMission(1);
    EXPECT_TRUE(branches[0]->gameObject().activeSelf()) << "a hidden branch comes back";
    EXPECT_EQ(MissionManager::state().spawnPoint->transform().position().x, 1.0f);
}

TEST_F(MissionManagerTest, WithoutABranchSpawnTheDefaultSpawnIsUsed) {
    Holder(2, 2);
    eng::GameObject* fallback = eng::GameObject::Create("BrakkSpawnDefault");
    MissionManager::SetupMission(2);
    EXPECT_EQ(MissionManager::state().spawnPoint.Get(), fallback);
    MissionManager::SetupMission(7);
    EXPECT_EQ(MissionManager::state().spawnPoint.Get(), fallback) << "a mission without a branch";
}

TEST_F(MissionManagerTest, SavedProgressIsReadFromItsStoredForm) {
    MissionManager::LoadMissionProgress("Dynamic");
    EXPECT_TRUE(MissionManager::state().savedProgress.empty()) << "none yet";
    MissionManager::LoadMissionProgress(R"({"Mission1":{"completed":true;"totalTime":61000;"best":61.5}})");
    ASSERT_TRUE(MissionManager::state().savedProgress.contains("Mission1"));
    EXPECT_EQ(MissionManager::state().savedProgress["Mission1"]["totalTime"], 61000);
    EXPECT_EQ(MissionManager::state().savedProgress["Mission1"]["best"], 61.5);
    EXPECT_THROW(MissionManager::LoadMissionProgress("{\"Mission1\":"), DataError);
}

}  // namespace
}  // namespace brakk::test

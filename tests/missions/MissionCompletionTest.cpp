// Missions played to their ends from "StartUp": Brakk goes to each spawn point in turn, and what
// comes from it, and the vehicles and breakable things the target asks for, are shot down through
// the damage every hit deals, until the mission's own count completes it. Missions 1, 2 and the
// boss's are found again after the game starts anew; every one of the thirty can be won.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "characters/Brakk.h"
#include "characters/CharacterManager.h"
#include "enemies/Boss.h"
#include "vehicles/Vehicle.h"
#include "world/Destructible.h"
#include "core/data/GameData.h"
#include "engine/prefs/PreferenceStore.h"
#include "flow/StartUpFixture.h"
#include "missions/MissionManager.h"
#include "missions/Spawner.h"
#include "missions/SpawnerManager.h"

namespace brakk::test {
namespace {

class MissionCompletionTest : public StartUpTest {
protected:
    // A save, once there is one, chooses the mission: it is changed as the mission list would.
    void Boot(int mission) {
        eng::PreferenceStore& store = eng::PreferenceStore::Current();
        if (store.HasKey("Save")) {
            std::string text = store.GetString("Save");
            text = std::regex_replace(text, std::regex("(^|\n)Mission [0-9]+"), "$1Mission " + std::to_string(mission));
            text = std::regex_replace(text, std::regex("(^|\n)UnlockedMissions [0-9]+"), "$1UnlockedMissions 30");
            store.SetString("Save", text);
        }
        BootToGame({{"Preloader", "false"}, {"GodMode", "true"}, {"Mission", std::to_string(mission)}});
    }

    // The mission whose target is the boss.
    static int BossMission() {
        for (const auto& [name, record] : MissionRecords.Dictionary())
            if (MissionRecords.Get(name).target == "EnemyBigBoss") return std::stoi(name.substr(7));
        return 0;
    }

    static ProjectileData Lethal(float health, const eng::Vec3& at) {
        ProjectileData bullet;
        bullet.damage = health * 10 + 1000;
        bullet.lifePercentage = 1;
        bullet.position = at + eng::Vec3{0, 1, -5};
        bullet.direction = {0, 0, 1};
        return bullet;
    }

    // Whether a thing of this type counts for the running mission's target.
    static bool Counts(const std::string& type) {
        const std::string& target = MissionManager::state().missionData.target;
        const std::vector<std::string>& group = MissionManager::GroupMembers(target);
        return type == target || std::find(group.begin(), group.end(), type) != group.end();
    }

    // Every vehicle and breakable thing that counts for the target takes a shot it cannot survive.
    static void ShootTheTargets() {
        std::vector<DamageReceiver*> receivers;
        std::vector<std::pair<float, eng::Vec3>> shots;
        for (eng::Transform* root : eng::Engine::Get().world().roots())
            root->gameObject().VisitSubtree(false, [&](eng::GameObject& g) {
                if (auto* v = g.GetComponent<Vehicle>(); v && !v->vehicleData.destroyed && Counts(v->vehicleData.prefab)) {
                    receivers.push_back(v);
                    shots.emplace_back(v->vehicleData.health, g.transform().position());
                }
                if (auto* d = g.GetComponent<Destructible>();
                    d && !d->destructibleData.destroyed && Counts(d->destructibleData.type)) {
                    receivers.push_back(d);
                    shots.emplace_back(d->destructibleData.health, g.transform().position());
                }
                return true;
            });
        for (size_t i = 0; i < receivers.size() && MissionManager::state().missionInProgress; ++i) {
            HitData hit;
            hit.position = shots[i].second;
            receivers[i]->Damage(Lethal(shots[i].first, shots[i].second), hit);
        }
    }

    // Every enemy that stands now takes one shot it cannot survive.
    static int ShootEveryEnemy() {
        eng::GameObject* holder = CharacterManager::state().characterHolder.Get();
        if (!holder) return 0;
        int shot = 0;
        for (Character* c : holder->GetComponentsInChildren<Character>()) {
            if (c->type.find("Enemy") == std::string::npos || c->characterData.health <= 0) continue;
            ProjectileData bullet = Lethal(c->characterData.maxHealth, c->transform().position());
            HitData hit;
            hit.gameObject = &c->gameObject();
            hit.position = c->transform().position() + eng::Vec3{0, 1, 0};
            c->Damage(bullet, hit);
            ++shot;
        }
        return shot;
    }

    // The boss comes at once and sleeps until Brakk walks into its trigger.
    void WakeTheBoss() {
        Boss* big = nullptr;
        ASSERT_TRUE(engine->RunUntil([&] {
            eng::GameObject* found = eng::GameObject::Find("EnemyBigBoss_Prefab");
            return (big = found ? found->GetComponent<Boss>() : nullptr) != nullptr;
        }, 120));
        eng::GameObject* trigger = eng::GameObject::Find("BossTrigger");
        ASSERT_NE(trigger, nullptr);
        Scripts::state().brakk->transform().SetPosition(trigger->transform().position() - eng::Vec3{0, 1.9f, 0});
        ASSERT_TRUE(engine->RunUntil([&] { return big->bossData->active; }, 60));
    }

    // Brakk beside each spawner of the run in turn, each visit long enough for its supply to come
    // and be shot, until the mission ends or the frames run out.
    void PlayToTheEnd(int maxFrames) {
        MissionManager::State& s = MissionManager::state();
        int frames = 0;
        engine->RunFrames(10);
        ShootTheTargets();
        while (s.missionInProgress && frames < maxFrames) {
            std::vector<eng::Ref<eng::GameObject>> spawners = SpawnerManager::state().spawners;
            bool any = false;
            for (const auto& ref : spawners) {
                eng::GameObject* spawner = ref.Get();
                Spawner* component = spawner ? spawner->GetComponent<Spawner>() : nullptr;
                if (!component || !component->spawnerActive || component->spawnerData.type != SpawnerManager::TYPES::Enemy)
                    continue;
                any = true;
                if (Brakk* brakk = Scripts::state().brakk.Get())
                    brakk->transform().SetPosition(spawner->transform().position() + eng::Vec3{0, 0.2f, -6});
                for (int n = 0; n < 200 && s.missionInProgress && spawner == ref.Get(); n += 10, frames += 10) {
                    engine->RunFrames(10);
                    ShootEveryEnemy();
                }
                if (!s.missionInProgress) return;
            }
            if (!any) {
                engine->RunFrames(10);
                frames += 10;
                ShootEveryEnemy();
            }
        }
    }
};

TEST_F(MissionCompletionTest, MissionsOneTwoAndTheBossAreWonByShootingAndTheWinsAreSaved) {
    Start();
    Data::Initialize(GlobalsWith({}), ReadContentFile("Data/Shared.txt"));
    const int boss = BossMission();
    ASSERT_GT(boss, 2) << "a later mission names the boss its target";
    engine.reset();

    std::map<int, int> scores;
    for (int mission : {1, 2, boss}) {
        SCOPED_TRACE(mission);
        engine.reset();
        Boot(mission);
        MissionManager::State& s = MissionManager::state();
        ASSERT_EQ(s.missionData.mission, mission);
        ASSERT_TRUE(s.missionInProgress);
        if (mission == boss) WakeTheBoss();
        PlayToTheEnd(6000);
        EXPECT_FALSE(s.missionInProgress) << "the target was met";
        EXPECT_TRUE(s.missionData.completed);
        EXPECT_EQ(s.missionData.targetsLeft, 0);
        EXPECT_GT(s.missionData.score, 0);
        EXPECT_EQ(GameData::state().mission, mission + 1) << "the next mission is chosen";
        scores[mission] = s.missionData.totalScore;
        engine->RunFrames(30);
    }

    engine.reset();
    Boot(1);
    for (int mission : {1, 2, boss}) {
        SCOPED_TRACE(mission);
        const MissionData* stored = MissionManager::GetMissionByID(mission);
        ASSERT_NE(stored, nullptr) << "its progress came back from the save";
        EXPECT_TRUE(stored->completed);
        EXPECT_GT(stored->totalTime, 0);
        EXPECT_EQ(stored->totalScore, scores[mission]);
    }
    EXPECT_EQ(MissionManager::GetMissionByID(3), nullptr) << "mission 3 was never played";
}

class EveryMissionTest : public MissionCompletionTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryMissionTest, CanBeWon) {
    const int mission = GetParam();
    Boot(mission);
    MissionManager::State& s = MissionManager::state();
    ASSERT_EQ(s.missionData.mission, mission);
    if (s.missionData.target == "EnemyBigBoss") WakeTheBoss();
    PlayToTheEnd(6000);
    EXPECT_TRUE(s.missionData.completed) << s.missionData.targetsLeft << " of " << s.missionData.target << " left";
}

INSTANTIATE_TEST_SUITE_P(AllThirty, EveryMissionTest, ::testing::Range(1, 31));

}  // namespace
}  // namespace brakk::test

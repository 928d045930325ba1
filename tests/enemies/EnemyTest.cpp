// A soldier built from its record: what each kind carries, how it takes hits (and ignores them in
// god mode), the two ways it dies, what its death tells the missions, and the records it is not
// built from.
#include <gtest/gtest.h>

#include "characters/CharacterAnimationEventCatcher.h"
#include "core/data/Notices.h"
#include "enemies/EnemyFixture.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "world/DestroyedNotices.h"

namespace brakk::test {
namespace {

class EnemyBuildTest : public EnemyTest {};

// The expected numbers are read back from the loaded records, so retuning a kind's health, speed
// or weapon in the data doesn't break this test. Only the slope limit of 45, the disabled jump and
// the layer are fixed here for every kind.
TEST_F(EnemyBuildTest, EachKindComesFromItsRecordOnTheEnemiesLayerWithItsGun) {
    const char* kinds[] = {"EnemySoldier", "EnemyMirva", "EnemyJuggernaut", "EnemyArmored", "EnemySuit", "EnemySwat"};
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        Enemy* enemy = MakeSoldier({0, 0.05f, 0}, 0, {}, kind);
        ASSERT_NE(enemy, nullptr);
        CharacterData record = CharacterRecords.Get(kind);
        EXPECT_EQ(enemy->type, kind);
        EXPECT_TRUE(enemy->characterData.AI);
        EXPECT_FLOAT_EQ(enemy->characterData.health, record.health);
        EXPECT_FLOAT_EQ(enemy->characterMotor->movement.maxForwardSpeed, record.speed);
        EXPECT_FALSE(enemy->characterMotor->jumping.enabled);
        EXPECT_FLOAT_EQ(enemy->characterController->slopeLimit, 45);
        EXPECT_EQ(enemy->gameObject().layer(), eng::layer::Enemies);
        ASSERT_NE(enemy->tHand.Get(), nullptr);
        EXPECT_EQ(enemy->tHand->layer(), eng::layer::Enemies) << "the whole body";
        ASSERT_NE(enemy->weapon, nullptr);
        EXPECT_EQ(enemy->weapon->type, record.weapon);
        EXPECT_EQ(enemy->currentWeapon, record.weapon);
        EXPECT_NE(enemy->weapon->muzzleObject.Get(), nullptr) << "the gun is in its hand";
        // A soldier's record only names its reach, so the radii take a second lookup through
        // AIData. The source radius is the one compared because the working attackRadius changes
        // in play: at an edge it goes from 10 to 30.
        CharacterEnemyData reach = CharacterEnemyRecords.Get(record.AIData);
        EXPECT_FLOAT_EQ(Input(*enemy).AIData.homeRadius, reach.homeRadius);
        EXPECT_FLOAT_EQ(Input(*enemy).AIData.sourceAttackRadius, reach.attackRadius);
    }
    // Kinds that differ: the heavy is slower and tougher than the scout.
    CharacterData heavy = CharacterRecords.Get("EnemyJuggernaut"), scout = CharacterRecords.Get("EnemyMirva");
    EXPECT_GT(heavy.health, 3 * scout.health);
    EXPECT_LT(heavy.speed, scout.speed);
}

// Each case breaks one of the three names at the start of the record and leaves the others valid.
// The refusal must return false, leave no half-built character in the count and log a single line
// naming the faulty field.
TEST_F(EnemyBuildTest, ARecordWhoseWeaponTemplateOrReachIsMissingBuildsNoSoldierWithOneLine) {
    struct Case {
        const char* change;  // replaces the shipped record's start
        const char* line;
    } cases[] = {
        {"EnemySoldier [#AIData:Soldier, #prefab:EnemySoldier, #weapon:Slingshot", "Characters.EnemySoldier.weapon: names Weapons.Slingshot"},
        {"EnemySoldier [#AIData:Soldier, #prefab:Scarecrow, #weapon:EnemyRifle", "Characters.EnemySoldier.prefab"},
        {"EnemySoldier [#AIData:Dreamer, #prefab:EnemySoldier, #weapon:EnemyRifle", "Characters.EnemySoldier.AIData: names CharactersAIData.Dreamer"},
    };
    // This has to match the text in Shared.txt character for character. If the record's first
    // three fields are edited or reordered there, the search below finds nothing and the test
    // stops, and the cases above need the same edit.
    const std::string shipped = "EnemySoldier [#AIData:Soldier, #prefab:EnemySoldier, #weapon:EnemyRifle";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Restart();
        // The file is read again for each case because replace changes the string in place;
        // otherwise the second case would no longer find the shipped text.
        std::string shared = ReadContentFile("Data/Shared.txt");
        size_t at = shared.find(shipped);
        ASSERT_NE(at, std::string::npos);
        LoadData(shared.replace(at, shipped.size(), c.change));
        // Capturing starts after the data is loaded, so lines logged by loading don't count toward
        // the one expected below.
        eng::LogCapture log;
        SpawnData spawn;
        EXPECT_FALSE(CharacterManager::AddCharacter("EnemySoldier", CharacterManager::CONTROLLER::AI, spawn));
        EXPECT_EQ(CharacterCount(), 0u);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains(c.line)) << log.lines()[0];
    }
}

class EnemyDamageTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        soldier = MakeSoldier({0, 0.05f, 0});
        ASSERT_NE(soldier, nullptr);
        // A fixed health keeps the damage sums independent of the record: a shot of 10 leaves 20,
        // and a shot of 50 kills at once.
        soldier->characterData.health = 30;
        listener = eng::GameObject::Create("Listener");
        Notices<TargetDestroyed>::Listen(*listener, [this](const TargetDestroyed& t) { destroyed.push_back(t); });
        Notices<PickUpsDropped>::Listen(*listener, [this](const PickUpsDropped& p) { dropped.push_back(p); });
        Notices<SpawnersStarted>::Listen(*listener, [this](const SpawnersStarted& s) { started.push_back(s); });
    }
    // The shot starts behind a soldier standing at the origin with yaw 0 and travels the way he
    // faces. The default strength and life lead to a death animation; strength 5 with full life
    // makes the body be thrown instead.
    static ProjectileData Shot(float damage, float strength = 1, float life = 0.5f) {
        ProjectileData p;
        p.damage = damage;
        p.strength = strength;
        p.lifePercentage = life;
        p.position = {0, 1, -10};
        p.direction = {0, 0, 1};
        return p;
    }
    int HitsSet() const {
        int n = 0;
        for (int k = 1; k <= 4; ++k) n += soldier->animator->GetBool("Hit" + std::to_string(k)) ? 1 : 0;
        return n;
    }
    Enemy* soldier = nullptr;
    eng::GameObject* listener = nullptr;
    std::vector<TargetDestroyed> destroyed;
    std::vector<PickUpsDropped> dropped;
    std::vector<SpawnersStarted> started;
};

TEST_F(EnemyDamageTest, HitsTakeHealthAndFlinchOneOfFourWaysUntilTheOneThatKills) {
    // Health carries over from row to row, so their order matters: 30 - 10 = 20, 20 - 19.5 = 0.5,
    // then 500 in god mode takes nothing, and the last 0.5 brings it to exactly 0, which already
    // counts as dead.
    struct Case {
        bool godMode;
        float damage;
        float healthAfter;
        bool killed;
    } cases[] = {{false, 10, 20, false}, {false, 19.5f, 0.5f, false}, {true, 500, 0.5f, false}, {false, 0.5f, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        soldier->characterData.godMode = c.godMode;
        // All four are raised first, so a count of one afterwards proves that the hit cleared the
        // other three and not merely that it set one. The god mode row is held to this too: the
        // hit costs no health but still flinches.
        for (int k = 1; k <= 4; ++k) soldier->animator->SetBool("Hit" + std::to_string(k), true);
        EXPECT_EQ(soldier->Damage(Shot(c.damage), HitData{}), c.killed);
        EXPECT_FLOAT_EQ(soldier->characterData.health, c.healthAfter);
        EXPECT_EQ(soldier->characterData.playerDead, c.killed);
        if (!c.killed) {
            EXPECT_EQ(HitsSet(), 1) << "the others cleared";
        }
    }
    EXPECT_EQ(destroyed.size(), 1u);
}

TEST_F(EnemyDamageTest, HitFlinchesLandOnEachOfTheFourAndClearThemselves) {
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        // Without the refill, the thirtieth of these one-point shots would kill him.
        soldier->characterData.health = 100;
        soldier->Damage(Shot(1), HitData{});
        for (int k = 1; k <= 4; ++k)
            if (soldier->animator->GetBool("Hit" + std::to_string(k))) seen.insert(k);
    }
    EXPECT_EQ(seen.size(), 4u);
    engine->RunFrames(40);
    EXPECT_EQ(HitsSet(), 0) << "the flinch clip resets its parameter";
}

TEST_F(EnemyDamageTest, ABulletKillFallsByADeathAnimationAndTheBodyGoesAfterASecondAndAHalf) {
    // The body and animator are fetched before the shot because the Enemy component is gone two
    // frames later, and the soldier pointer must not be used after that.
    eng::GameObject* body = &soldier->gameObject();
    eng::Animator* animator = soldier->animator.Get();
    EXPECT_TRUE(soldier->Damage(Shot(50), HitData{}));
    engine->RunFrames(2);
    EXPECT_EQ(body->GetComponent<Enemy>(), nullptr);
    EXPECT_EQ(body->GetComponent<CharacterMotor>(), nullptr);
    EXPECT_EQ(body->GetComponent<eng::CharacterController>(), nullptr);
    EXPECT_EQ(body->GetComponent<CharacterInputController>(), nullptr);
    EXPECT_NE(body->GetComponent<CharacterAnimationEventCatcher>(), nullptr);
    std::string state(animator->GetCurrentStateName(0));
    // During a blend the current state is still the one being left, so the death state is the next
    // one.
    if (animator->IsInTransition(0)) state = animator->GetNextStateName(0);
    ASSERT_EQ(state.rfind("Death", 0), 0u) << state;
    EXPECT_TRUE(animator->GetBool(state));
    // The Ref turns false once the object is destroyed, where the raw pointer would dangle. At 60
    // frames a second the body is checked after 82 frames, about 1.37 seconds, and after 102, 1.7
    // seconds, on either side of the 90 that make a second and a half.
    eng::Ref<eng::GameObject> kept = body;
    engine->RunFrames(80);
    EXPECT_TRUE(kept);
    engine->RunFrames(20);
    EXPECT_FALSE(kept);
}

TEST_F(EnemyDamageTest, AFreshBlastThrowsTheBodyAwayFromIt) {
    eng::GameObject* body = &soldier->gameObject();
    eng::GameObject* bip = soldier->bip.Get();
    ASSERT_NE(bip, nullptr);
    float yaw = soldier->transform().eulerAngles().y;
    EXPECT_TRUE(soldier->Damage(Shot(50, 5, 1), HitData{}));
    engine->RunFrames(1);
    EXPECT_EQ(body->GetComponent<eng::Animator>(), nullptr);
    // The rigidbody is looked for on the bip object, not on the root, so the throw is measured by
    // the bip's position as well.
    auto* thrown = bip->GetComponent<eng::Rigidbody>();
    ASSERT_NE(thrown, nullptr);
    EXPECT_FLOAT_EQ(thrown->drag, 0.9f);
    EXPECT_FLOAT_EQ(thrown->angularDrag, 0.6f);
    EXPECT_NEAR(std::abs(body->transform().eulerAngles().y - yaw), 180, 0.5f) << "it faces the blast behind it";
    float z = bip->transform().position().z;
    engine->RunFrames(10);
    EXPECT_GT(bip->transform().position().z, z + 0.3f) << "thrown along the blast";
}

TEST_F(EnemyDamageTest, DeathDropsItsPickUpsStartsItsSpawnersAndCountsItsTypeAndScore) {
    soldier->characterData.pickUps = {"CashSmall", "HealthSmall"};
    soldier->characterData.spawners = {"Reinforcements"};
    soldier->characterData.score = 125;
    // Moving him off his spawn point shows that the notices carry the place of death.
    soldier->transform().SetPosition({3, 0.05f, 4});
    soldier->Damage(Shot(10), HitData{});
    EXPECT_TRUE(destroyed.empty() && dropped.empty() && started.empty()) << "a hit reports nothing";
    soldier->Damage(Shot(40), HitData{});
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0].type, "EnemySoldier");
    EXPECT_EQ(destroyed[0].score, 125);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].pickUps, (std::vector<std::string>{"CashSmall", "HealthSmall"}));
    EXPECT_FLOAT_EQ(dropped[0].position.x, 3);
    EXPECT_FLOAT_EQ(dropped[0].position.z, 4);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].spawners, std::vector<std::string>{"Reinforcements"});
    EXPECT_FLOAT_EQ(started[0].position.z, 4);

    // No frame has run since the killing shot, so the soldier can still be hit here.
    soldier->Damage(Shot(40), HitData{});
    EXPECT_EQ(destroyed.size(), 1u) << "a dead soldier is counted once";
}

}  // namespace
}  // namespace brakk::test

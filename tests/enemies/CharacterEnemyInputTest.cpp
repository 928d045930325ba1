// The soldier's controller, one frame at a time with the soldier's own input off: which state it
// goes to for the player at each distance around its two radii, what it writes on the way, the
// walk from where it appeared to its spawn point, and the edge that stops it and lets it fire from
// farther.
#include <gtest/gtest.h>

#include "engine/physics/PrimitiveColliders.h"
#include "enemies/EnemyFixture.h"

namespace brakk::test {
namespace {

using States = CharacterEnemyInput::States;

class CharacterEnemyInputTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        soldier = MakeSoldier({0, 0.05f, 0});
        ASSERT_NE(soldier, nullptr);
        soldier->AllowInput(false);  // nothing moves it but the test
        SetRadii(*soldier);
    }
    CharacterEnemyInput& input() { return Input(*soldier); }
    Enemy* soldier = nullptr;
};

struct Transition {
    States from;
    float playerAt;  // along the ground in front of the soldier; 0 for no player
    bool inSight;
    States to;
    float verAxis;  // the walk axis written (the state entered from HOME leaves it as it was: 0.5)
    bool fire;
};

TEST_F(CharacterEnemyInputTest, EachStateGoesWhereTheDistanceAroundTheRadiiSends) {
    const Transition table[] = {
        {States::IDLE, 0, true, States::IDLE, 0, false},
        {States::IDLE, 60, true, States::IDLE, 0, false},
        {States::IDLE, 30, true, States::HOME, 0, false},
        {States::HOME, 30, true, States::HOME, 1, false},
        {States::HOME, 50.5f, true, States::IDLE, 0.5f, false},
        {States::HOME, 9.5f, true, States::ATTACK, 0.5f, false},
        {States::HOME, 0, true, States::IDLE, 0.5f, false},
        {States::ATTACK, 8, true, States::ATTACK, 0, true},
        {States::ATTACK, 12, true, States::HOME, 0.5f, false},
        {States::ATTACK, 60, true, States::IDLE, 0.5f, false},
        {States::ATTACK, 8, false, States::IDLE, 0.5f, false},
        {States::SPAWNHOME, 8, true, States::SPAWNHOME, 0.5f, false},
    };
    Brakk* brakk = nullptr;
    for (const Transition& t : table) {
        if (t.playerAt > 0 && !brakk) brakk = MakeBrakk({0, 0.05f, t.playerAt});
        if (brakk) brakk->transform().SetPosition({0, 0.05f, t.playerAt});
        if (t.playerAt == 0 && brakk) Scripts::state().brakk = nullptr;
        input().state = t.from;
        input().targetInSight = t.inSight;
        input().verAxis = 0.5f;
        input().primaryFire = false;
        input().Update();
        SCOPED_TRACE(std::string(eng::EnumName(t.from)) + " with the player at " + std::to_string(t.playerAt));
        EXPECT_EQ(input().state, t.to);
        EXPECT_FLOAT_EQ(input().verAxis, t.verAxis);
        EXPECT_EQ(input().primaryFire, t.fire);
        if (brakk) Scripts::state().brakk = brakk;
    }
}

TEST_F(CharacterEnemyInputTest, TheAttackRadiusIsMeasuredAcrossTheGround) {
    // On a roof 20 up, the player 8 away across the ground: 21.5 in a straight line.
    auto* roof = eng::GameObject::Create("Roof");
    roof->transform().SetPosition({0, 19.5f, 0});
    roof->AddComponent<eng::BoxCollider>()->size = {30, 1, 30};
    soldier->transform().SetPosition({0, 20, 0});
    MakeBrakk({0, 0.05f, 8});
    input().state = States::HOME;
    input().Update();
    EXPECT_EQ(input().state, States::ATTACK);
    EXPECT_FALSE(input().verticallyInRange);
    input().Update();
    EXPECT_TRUE(input().primaryFire);
}

TEST_F(CharacterEnemyInputTest, ItTurnsToFaceWhereItGoesAboutTheVerticalOnly) {
    MakeBrakk({20, 5, 20});
    input().state = States::HOME;
    input().Update();
    EXPECT_NEAR(soldier->transform().eulerAngles().y, 45, 0.01f);
    EXPECT_NEAR(soldier->transform().forward().y, 0, 1e-5f);
}

TEST_F(CharacterEnemyInputTest, ShotsAimAtThePlayersChestOrStraightAheadWithoutAPlayer) {
    eng::Vec3 from{0, 1.4f, 0};
    EXPECT_NEAR(input().GetBulletDirection(from).z, 1, 1e-5f);
    Brakk* brakk = MakeBrakk({0, 0.05f, 10});
    input().Update();
    eng::Vec3 expected = (brakk->transform().position() + eng::Vec3{0, 1, 0} - from).Normalized();
    eng::Vec3 aim = input().GetBulletDirection(from);
    EXPECT_NEAR(aim.x, expected.x, 1e-5f);
    EXPECT_NEAR(aim.y, expected.y, 1e-5f);
    EXPECT_NEAR(aim.z, expected.z, 1e-5f);
}

TEST_F(CharacterEnemyInputTest, ResetClearsTheInputAndStandsIdle) {
    input().state = States::ATTACK;
    input().verAxis = 1;
    input().horAxis = -1;
    input().primaryFire = input().jump = input().dive = true;
    soldier->AllowInput(true);
    EXPECT_EQ(input().state, States::IDLE);
    EXPECT_EQ(input().verAxis, 0);
    EXPECT_EQ(input().horAxis, 0);
    EXPECT_FALSE(input().primaryFire || input().jump || input().dive);
}

TEST_F(CharacterEnemyInputTest, AtAnEdgeItStandsAndReachesThreeTimesAsFar) {
    // A roof whose edge is half a metre ahead; the player below, 25 away.
    auto* roof = eng::GameObject::Create("Roof");
    roof->transform().SetPosition({0, 9.5f, -9.5f});
    roof->AddComponent<eng::BoxCollider>()->size = {20, 1, 20};
    soldier->transform().SetPosition({0, 10, 0});
    MakeBrakk({0, 0.05f, 25});
    input().state = States::HOME;
    input().Update();
    EXPECT_EQ(input().state, States::IDLE) << "the ledge ahead stops it";
    EXPECT_FLOAT_EQ(input().AIData.attackRadius, 30);
    input().Update();
    input().Update();
    EXPECT_EQ(input().state, States::ATTACK);
    input().Update();
    EXPECT_TRUE(input().primaryFire);
    EXPECT_FLOAT_EQ(input().AIData.attackRadius, 30);

    // Back from the edge the ground ahead puts the radius back.
    soldier->transform().SetPosition({0, 10, -8});
    input().state = States::HOME;
    input().Update();
    EXPECT_FLOAT_EQ(input().AIData.attackRadius, 10);
}

class SoldierWalkTest : public EnemyTest {};

TEST_F(SoldierWalkTest, ItWalksFromTheSpawnerTowardItsSpawnPointAndStandsOnArrival) {
    Enemy* soldier = MakeSoldier({0, 0.05f, 0}, 0, eng::Vec3{0, 0.05f, 0.4f});
    ASSERT_NE(soldier, nullptr);
    CharacterEnemyInput& input = Input(*soldier);
    EXPECT_EQ(input.state, States::SPAWN);
    EXPECT_NEAR(input.targetLocationTimer, 0.4f / soldier->characterData.speed, 1e-4f);
    input.Update();
    EXPECT_EQ(input.state, States::IDLE) << "within half a metre";
    EXPECT_EQ(input.verAxis, 1) << "the frame it arrives it still steps";
}

TEST_F(SoldierWalkTest, AWalkIntoAWallEndsHalfAMetreShortOfIt) {
    auto* wall = eng::GameObject::Create("Wall");
    wall->transform().SetPosition({0, 1.5f, 10});
    wall->AddComponent<eng::BoxCollider>()->size = {10, 3, 1};
    Enemy* soldier = MakeSoldier({0, 0.05f, 0}, 0, eng::Vec3{0, 0.05f, 20});
    ASSERT_NE(soldier, nullptr);
    EXPECT_NEAR(Input(*soldier).targetLocation.z, 9.0f, 1e-3f) << "the wall's face is at 9.5";
}

TEST_F(SoldierWalkTest, AWalkEndsWhenItsTimeIsUp) {
    // The walk is timed at the record's speed while the soldier goes at seven tenths of it, so on
    // open ground the time runs out first.
    Enemy* soldier = MakeSoldier({0, 0.05f, 0}, 0, eng::Vec3{0, 0.05f, 20});
    ASSERT_NE(soldier, nullptr);
    CharacterEnemyInput& input = Input(*soldier);
    int frames = static_cast<int>(input.targetLocationTimer * 60);
    engine->RunFrames(frames - 3);
    EXPECT_EQ(input.state, States::SPAWN);
    EXPECT_GT(soldier->transform().position().z, 10) << "on its way";
    engine->RunFrames(6);
    EXPECT_EQ(input.state, States::IDLE);
    float stood = soldier->transform().position().z;
    EXPECT_NEAR(stood, 20 * 0.7f, 0.6f);
    engine->RunFrames(30);
    EXPECT_NEAR(soldier->transform().position().z, stood, 0.15f) << "and stays";
}

}  // namespace
}  // namespace brakk::test

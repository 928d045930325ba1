// The character base and its manager: building by record and template, the cap, impact names,
// the input direction, input switching and the auto-aim choice.
#include <gtest/gtest.h>

#include "characters/CharacterAnimationEventCatcher.h"
#include "characters/CharacterFixture.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/World.h"
#include "support/VectorExpect.h"

namespace brakk::test {
namespace {

using eng::Vec3;

// The fillers carry no Character, so what is counted is the holder's children, whatever they are.
// With the Android cap of 21, 20 fillers go in, one add succeeds and makes 21, and the next is
// refused.
TEST_F(CharacterTest, TheCapIsCountedOnTheHoldersChildrenAndIsLowerOnPhones) {
    struct Case {
        const char* platform;
        int cap;
    } cases[] = {{"PC", 250}, {"Android", 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        engine.reset();
        engine = std::make_unique<eng::Engine>(HeadlessConfig());
        LoadData(ReadContentFile("Data/Shared.txt"), {{"Platform", c.platform}});
        // LoadData fills GameData from the globals, so the flag has to be set after it. LoadData
        // has also initialized the manager by then, hence the second Initialize below, which works
        // out the cap with the flag in place.
        GameData::state().mobile = std::string(c.platform) == "Android";
        CharacterManager::Initialize();
        ASSERT_EQ(CharacterManager::state().maximumAllowedCharacters, c.cap);
        for (int i = 0; i < c.cap - 1; ++i) eng::GameObject::Create("Filler", &Holder()->transform());
        SpawnData spawn;
        EXPECT_TRUE(CharacterManager::AddCharacter("Brakk", CharacterManager::CONTROLLER::User, spawn)) << "one below the cap";
        EXPECT_EQ(CharacterCount(), static_cast<size_t>(c.cap));
        EXPECT_FALSE(CharacterManager::AddCharacter("Brakk", CharacterManager::CONTROLLER::User, spawn));
        EXPECT_EQ(CharacterCount(), static_cast<size_t>(c.cap)) << "nothing was made at the cap";
    }
}

TEST_F(CharacterTest, TheAvatarIsBuiltFromItsRecordAndTemplate) {
    GameData::state().godMode = true;
    // Spawn yaw 90 ends as heading 0 below, since the build takes 90 degrees off the yaw it is
    // given. A spawn that should face along +z therefore passes 90, which is also the helper's
    // default.
    Brakk* brakk = MakeBrakk({3, 0.05f, 4}, 90);
    ASSERT_NE(brakk, nullptr);
    EXPECT_EQ(brakk->type, "Brakk");
    EXPECT_EQ(brakk->transform().parent(), &Holder()->transform());
    EXPECT_TRUE(brakk->enabled());
    EXPECT_TRUE(brakk->characterData.godMode) << "copied from the cheat";
    EXPECT_EQ(brakk->characterData.speed, CharacterRecords.Get("Brakk").speed);
    CharacterMotor* motor = brakk->characterMotor.Get();
    ASSERT_NE(motor, nullptr);
    EXPECT_EQ(motor->movement.maxForwardSpeed, brakk->characterData.speed);
    EXPECT_EQ(motor->movement.gravity, 80);
    EXPECT_EQ(motor->jumping.baseHeight, brakk->characterData.jumpHeight);
    EXPECT_FALSE(motor->useFixedUpdate);
    EXPECT_EQ(brakk->characterController->slopeLimit, 90);
    EXPECT_TRUE(brakk->animator);
    ExpectNear(brakk->transform().position(), Vec3(3, 0.05f, 4), 1e-4f);
    EXPECT_NEAR(brakk->transform().eulerAngles().y, 0, 0.01f) << "turned a quarter left of the spawn's heading";
    EXPECT_EQ(brakk->gameObject().layer(), eng::layer::Brakk);
    EXPECT_EQ(brakk->gameObject().transform().children()[0]->gameObject().layer(), eng::layer::Brakk);
}

// Each case breaks one field of the shipped record and leaves the rest as it is. The build has to
// refuse as a whole: no child under the holder, no avatar in Scripts, and one log line naming the
// record, the field and the bad value.
TEST_F(CharacterTest, ARecordTheGameCannotBuildBuildsNothingAndSaysWhichRecordAndField) {
    struct Case {
        const char* record;
        const char* line;
    } cases[] = {
        {"Brakk [#prefab:Nobody, #weapon:DesertEagle, #explosive:Grenade", "Characters.Brakk.prefab: names Prefabs/Brakk/Nobody_Prefab"},
        {"Brakk [#prefab:Brakk, #weapon:Musket, #explosive:Grenade", "Characters.Brakk.weapon: Musket is no weapon kind"},
        {"Brakk [#prefab:Brakk, #weapon:DesertEagle, #explosive:Stone", "Characters.Brakk.explosive: Stone is no explosive kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        engine.reset();
        engine = std::make_unique<eng::Engine>(HeadlessConfig());
        std::string shared = ReadContentFile("Data/Shared.txt");
        // The text stops after the explosive field with the bracket still open, so replacing it
        // leaves whatever follows in the record untouched.
        const std::string shipped = "Brakk [#prefab:Brakk, #weapon:DesertEagle, #explosive:Grenade";
        size_t record = shared.find(shipped);
        ASSERT_NE(record, std::string::npos);
        shared.replace(record, shipped.size(), c.record);
        LoadData(shared);
        eng::LogCapture log;
        SpawnData spawn;
        EXPECT_FALSE(CharacterManager::AddCharacter("Brakk", CharacterManager::CONTROLLER::User, spawn));
        EXPECT_EQ(CharacterCount(), 0u);
        EXPECT_FALSE(Scripts::state().brakk);
        ASSERT_EQ(log.lines().size(), 1u) << "one line, not one per layer that noticed";
        EXPECT_TRUE(log.Contains(c.line)) << log.lines()[0];
        EXPECT_TRUE(log.Contains("Brakk is not built"));
    }
}

// The return value does not say whether a character exists. With AI building off an enemy soldier
// gives false, while the unknown type gives true and still makes nothing, so the count of the
// holder's children is what settles it.
TEST_F(CharacterTest, EnemiesAreNotBuiltWithoutAIAndUnknownTypesBuildNothing) {
    GameData::state().buildAI = false;
    SpawnData spawn;
    EXPECT_FALSE(CharacterManager::AddCharacter("EnemySoldier", CharacterManager::CONTROLLER::AI, spawn));
    EXPECT_TRUE(CharacterManager::AddCharacter("Pedestrian", CharacterManager::CONTROLLER::AI, spawn));
    EXPECT_EQ(CharacterCount(), 0u);
}

// The limits belong to the smaller impact: 1 is still small and 1.01 medium, 5 is still medium and
// 5.01 large. Zero damage counts as small, not as no impact.
TEST_F(CharacterTest, ImpactsGrowWithTheDamageAndADeadCharacterAlwaysDies) {
    Character* c = MakeEnemy("Enemy", {});
    struct Case {
        float damage;
        const char* impact;
    } cases[] = {{0, "EnemyHitSmall"}, {1, "EnemyHitSmall"}, {1.01f, "EnemyHitMedium"}, {5, "EnemyHitMedium"},
                 {5.01f, "EnemyHitLarge"}, {500, "EnemyHitLarge"}};
    for (const Case& k : cases) EXPECT_EQ(c->GetImpactType(k.damage), k.impact) << k.damage;
    c->characterData.playerDead = true;
    for (const Case& k : cases) EXPECT_EQ(c->GetImpactType(k.damage), "EnemyDie") << k.damage;
}

// Makes the avatar before each test and keeps raw pointers to his input controller and motor. They
// are borrowed from him and are good only while he lives.
class CharacterInputTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        brakk = MakeBrakk();
        ASSERT_NE(brakk, nullptr);
        input = brakk->controller.Get();
        motor = brakk->characterMotor.Get();
    }
    Brakk* brakk = nullptr;
    CharacterInputController* input = nullptr;
    CharacterMotor* motor = nullptr;
};

// SetVec holds the axes times 0.7 with y fixed at 1, before any turn; the motor gets the same
// vector turned by the yaw. At yaw 90 a right press of (0.7, 1, 0) becomes (0, 1, -0.7). Pitch is
// dropped, so the row with 20 degrees of it loses no ground speed.
TEST_F(CharacterInputTest, TheAxesAreScaledAndTurnedByTheHeadingAlone) {
    struct Case {
        Vec3 euler;
        float hor, ver;
        Vec3 direction;
    } cases[] = {
        {{0, 0, 0}, 1, 0, {0.7f, 1, 0}},
        {{0, 0, 0}, 0, 1, {0, 1, 0.7f}},
        {{0, 90, 0}, 1, 0, {0, 1, -0.7f}},
        {{20, 180, 0}, 0, -1, {0, 1, 0.7f}},  // a pitched body still walks along the ground
    };
    for (const Case& c : cases) {
        brakk->transform().SetRotation(eng::Quat::Euler(c.euler));
        input->horAxis = c.hor;
        input->verAxis = c.ver;
        brakk->FixedUpdate();
        ExpectNear(brakk->SetVec, Vec3(c.hor * 0.7f, 1, c.ver * 0.7f), 1e-5f);
        ExpectNear(motor->inputMoveDirection, c.direction, 1e-4f);
    }
}

TEST_F(CharacterInputTest, NoInputIsTakenWhilePausedStoppedOrDead) {
    input->horAxis = 1;
    Data::state().pause = true;
    brakk->FixedUpdate();
    ExpectNear(motor->inputMoveDirection, Vec3::Zero(), 0);
    // The pause is lifted before he dies, so the second zero is due to death alone. The axis stays
    // at 1 throughout.
    Data::state().pause = false;
    brakk->characterData.playerDead = true;
    brakk->FixedUpdate();
    ExpectNear(motor->inputMoveDirection, Vec3::Zero(), 0);
}

TEST_F(CharacterInputTest, SwitchingInputOffStopsAWalkingCharacterAtOnce) {
    engine->System<eng::InputSystem>()->Play(eng::InputScript().At(0).KeyDown(eng::Key::W));
    engine->RunFrames(30);
    ASSERT_GT(motor->movement.velocity.Length(), 1.0f) << "walking";
    ASSERT_NE(motor->inputMoveDirection, Vec3::Zero());
    // The direction is checked before another frame runs, so AllowInput itself has to clear it and
    // cannot leave that to the next FixedUpdate.
    brakk->AllowInput(false);
    EXPECT_FALSE(brakk->allowInput);
    EXPECT_EQ(motor->inputMoveDirection, Vec3::Zero());
    EXPECT_FALSE(input->enabled());
    Vec3 at = brakk->transform().position();
    engine->RunFrames(10);
    EXPECT_LT((brakk->transform().position() - at).Length(), 0.05f) << "and it stays stopped, the key still down";
    brakk->AllowInput(true);
    EXPECT_TRUE(input->enabled());
    engine->RunFrames(10);
    EXPECT_GT((brakk->transform().position() - at).Length(), 0.5f) << "until input is back";
}

TEST_F(CharacterTest, AutoAimTakesTheNearestEnemyAheadAndALittleBelow) {
    auto* eye = eng::GameObject::Create("Eye");
    eye->transform().SetPosition({0, 2, 0});  // facing +z
    // With the eye at height 2 an enemy has to stand below it, by no more than 2: heights 0.5 and
    // 0 are taken, 2, 2.1 and -0.5 are not. One degree aside at z 20 is an offset of about 0.35
    // and passes, three degrees is about 1.05 and fails. The reach leaves out the drop: at z 50
    // and 1.5 down the straight distance is 50.02, yet the enemy is taken.
    struct Case {
        const char* what;
        Vec3 at;
        bool taken;
    } cases[] = {
        {"ahead and 1.5 below", {0, 0.5f, 20}, true},
        {"ahead and level with the eye", {0, 2, 20}, false},
        {"ahead and just above", {0, 2.1f, 20}, false},
        {"ahead and 2 below", {0, 0, 20}, true},
        {"ahead and 2.5 below", {0, -0.5f, 20}, false},
        {"1 degree off the heading", {20 * std::tan(1 * eng::math::kDeg2Rad), 0.5f, 20}, true},
        {"3 degrees off the heading", {20 * std::tan(3 * eng::math::kDeg2Rad), 0.5f, 20}, false},
        {"behind", {0, 0.5f, -20}, false},
        {"at the reach", {0, 0.5f, 50}, true},
        {"past the reach", {0, 0.5f, 50.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Character* enemy = MakeEnemy("Enemy", c.at);
        Character* aimed = CharacterManager::AutoAimEnemy(*eye, 50, 2);
        EXPECT_EQ(aimed, c.taken ? enemy : nullptr);
        // Each enemy goes before the next row, at once because no frame runs here. Left in place,
        // the one 20 ahead would be chosen in the rows that expect nothing.
        eng::DestroyImmediate(&enemy->gameObject());
    }
}

TEST_F(CharacterTest, AutoAimPrefersTheNearerAndOfTwoAsNearTheLater) {
    auto* eye = eng::GameObject::Create("Eye");
    eye->transform().SetPosition({0, 2, 0});
    Character* far = MakeEnemy("Far", {0, 1, 30});
    Character* near = MakeEnemy("Near", {0, 1, 10});
    EXPECT_EQ(CharacterManager::AutoAimEnemy(*eye, 50, 2), near);
    eng::DestroyImmediate(&near->gameObject());
    // With the near one gone, both that remain stand at z 30. Their heights differ, 1 and 1.5, but
    // that does not break the tie.
    Character* alsoFar = MakeEnemy("AlsoFar", {0, 1.5f, 30});
    EXPECT_EQ(CharacterManager::AutoAimEnemy(*eye, 50, 2), alsoFar) << "ties go to the later child";
    (void)far;
    // Nearer than the other two and within every limit, so the cleared AI flag is what rules it
    // out.
    Character* friendly = MakeEnemy("Friend", {0, 1, 5});
    friendly->characterData.AI = false;
    EXPECT_EQ(CharacterManager::AutoAimEnemy(*eye, 50, 2), alsoFar) << "only enemies are aimed at";
}

TEST_F(CharacterTest, EnemiesInputIsSwitchedTogetherAndTheAvatarIsLeftAlone) {
    Brakk* brakk = MakeBrakk();
    Character* a = MakeEnemy("A", {5, 0, 0});
    Character* b = MakeEnemy("B", {-5, 0, 0});
    CharacterManager::AllowInputEnemies(true);
    EXPECT_TRUE(a->allowInput);
    EXPECT_TRUE(b->allowInput);
    brakk->AllowInput(true);
    CharacterManager::AllowInputEnemies(false);
    EXPECT_FALSE(a->allowInput);
    EXPECT_FALSE(b->allowInput);
    EXPECT_TRUE(brakk->allowInput);
}

// Messages go by method name to the components on the object. The flag is set while he lives and
// cleared after he dies, which shows that death adds a log line but does not stop the change.
TEST_F(CharacterTest, AnimationEventsOnTheDeadAreNotedAndStillTakeEffect) {
    Brakk* brakk = MakeBrakk();
    eng::LogCapture log;
    brakk->gameObject().SendMessage("SetAnimation", {.text = "Fire1"});
    EXPECT_TRUE(brakk->animator->GetBool("Fire1"));
    brakk->characterData.playerDead = true;
    brakk->gameObject().SendMessage("ResetAnimation", {.text = "Fire1"});
    EXPECT_FALSE(brakk->animator->GetBool("Fire1"));
    EXPECT_TRUE(log.Contains("[Character] I am already dead!"));

    // This object has a catcher but no Character on it or above it. The catcher reports that as
    // dead and carries on, so these calls also check that it copes with having no one to pass the
    // event to.
    auto* body = eng::GameObject::Create("Body");
    body->AddComponent<CharacterAnimationEventCatcher>();
    body->SendMessage("SetAnimation", {.text = "Jump"});
    body->SendMessage("ResetAnimation", {.text = "Jump"});
    body->SendMessage("PlaySFX", {.text = "BrakkStep_3"});
    EXPECT_TRUE(log.Contains("[CharacterAnimationEventCatcher] We're dead, but still let's try to SET: Jump"));
    EXPECT_TRUE(log.Contains("[CharacterAnimationEventCatcher] We're dead, but still let's try to RESET: Jump"));
    EXPECT_TRUE(log.Contains("[CharacterAnimationEventCatcher] We're dead, but still let's try to play a SFX: BrakkStep_3"));
}

}  // namespace
}  // namespace brakk::test

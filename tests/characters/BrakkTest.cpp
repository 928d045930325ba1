// The avatar: damage and god mode, death and its four falls, the pigeon's rescue, respawning,
// falling out of the world, bullet time and its reserve, weapon slots, skins and animation sounds.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "camera/CameraData.h"
#include "camera/CameraScript.h"
#include "characters/CharacterAnimationEventCatcher.h"
#include "characters/CharacterFixture.h"
#include "characters/CharacterNotices.h"
#include "characters/Jetpack.h"
#include "core/data/Notices.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MaterialDesc.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "support/VectorExpect.h"

namespace brakk::test {
namespace {

using eng::Vec3;

// Drives a live avatar by three routes: direct calls such as Damage and Respawn, flags written
// into its input controller, and scripted keys played while frames run. The effects are read back
// from its character data, the animator, the clock, the physics bodies and the list of sounds
// played. SetUp builds the avatar and lets two frames pass before a test body starts. Sounds pile
// up over a test, so later checks either expect the running total or compare with a count taken
// beforehand.
class BrakkTest : public CharacterTest {
protected:
    // The base fixture has to be up before the avatar is made. Two frames then put its first
    // updates behind it.
    void SetUp() override {
        CharacterTest::SetUp();
        brakk = MakeBrakk({0, 0.05f, 0}, 90);
        ASSERT_NE(brakk, nullptr);
        input = brakk->controller.Get();
        engine->RunFrames(2);
    }
    // Only the damage is set; the other fields keep their defaults.
    ProjectileData Shot(float damage) const {
        ProjectileData p;
        p.damage = damage;
        return p;
    }
    // A fraction from 0 to 1 in spite of the field's name: 1 is a full reserve.
    float Reserve() const { return brakk->characterData.bulletTimeAsPercentage; }
    // Holds (or lets go of) the bullet-time key for seconds of real time.
    void HoldBulletTime(bool held, float seconds) {
        // Sends a single key event, and the key keeps that state until another script changes it.
        // Calling this twice with true therefore prolongs one hold.
        eng::InputScript script;
        if (held)
            script.At(0).KeyDown(eng::Key::LeftShift);
        else
            script.At(0).KeyUp(eng::Key::LeftShift);
        engine->System<eng::InputSystem>()->Play(script);
        // Adding a half before the cast rounds to the nearest frame: 2/60 of a second gives 2
        // frames, 4.1 seconds give 246.
        engine->RunFrames(static_cast<int>(seconds * 60 + 0.5f));
    }
    Brakk* brakk = nullptr;
    // Flags written here are picked up by the avatar's next Update, which lets a test press a
    // button without playing keys.
    CharacterInputController* input = nullptr;
};

TEST_F(BrakkTest, DamageTakesHealthAndGodModeTakesNoneButBothAreHeard) {
    // Damage returns true only for a blow that kills. Here 30 off a full 100 leaves 70.
    EXPECT_FALSE(brakk->Damage(Shot(30), HitData{}));
    EXPECT_FLOAT_EQ(brakk->characterData.health, 70);
    EXPECT_FLOAT_EQ(brakk->characterData.healthAsPercentage, 0.7f);
    int hits = 0;
    // rfind with position 0 can match only at the start, so this counts each variant of the hit
    // sound whatever its number.
    for (const std::string& s : SoundsPlayed()) hits += s.rfind("BrakkHit", 0) == 0;
    EXPECT_EQ(hits, 1);

    brakk->characterData.godMode = true;
    // Ten hits of 30 would be 300 damage against 70 health, so survival can only come from god
    // mode.
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(brakk->Damage(Shot(30), HitData{}));
    EXPECT_FLOAT_EQ(brakk->characterData.health, 70);
    EXPECT_FALSE(brakk->characterData.playerDead);
    hits = 0;
    for (const std::string& s : SoundsPlayed()) hits += s.rfind("BrakkHit", 0) == 0;
    // One hit before god mode and ten during it: the list still holds the first sound.
    EXPECT_EQ(hits, 11);
}

TEST_F(BrakkTest, DyingInBulletTimeGivesTimeBackAndLeavesABodyThatFalls) {
    int deaths = 0;
    auto* listener = eng::GameObject::Create("Listener");
    Notices<BrakkDied>::Listen(*listener, [&](const BrakkDied&) { ++deaths; });
    // The slowed clock is checked first; otherwise the later check that time is restored would
    // prove nothing. The fixed step shrinks with the scale, 0.02 to 0.002, which keeps the number
    // of physics steps per real second the same.
    brakk->EnterBulletTime();
    ASSERT_FLOAT_EQ(eng::Time::timeScale(), 0.1f);
    ASSERT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.002f);

    // 150 is more than full health. The clock must be back to normal when the call returns, before
    // any frame runs.
    EXPECT_TRUE(brakk->Damage(Shot(150), HitData{}));
    EXPECT_TRUE(brakk->characterData.playerDead);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(deaths, 1);

    // Taken now because the avatar component is gone after the next frame, while its game object
    // stays as the body.
    eng::GameObject& body = brakk->gameObject();
    eng::Animator* animator = body.GetComponent<eng::Animator>();
    // Stays 0 if no death is set, becomes the number of the first one found, and turns to -1 at a
    // second. Bools 2 and 3 together give 2, then -1, so the check for more than 0 rejects both
    // none and several.
    int fall = 0;
    for (int n = 1; n <= 4; ++n)
        if (animator->GetBool("Death" + std::to_string(n))) fall = fall ? -1 : n;
    ASSERT_GT(fall, 0) << "exactly one of the four deaths";
    EXPECT_EQ(animator->GetCurrentStateName(0), "BrakkDeath" + std::to_string(fall));
    EXPECT_TRUE(Played("BrakkDeath" + std::to_string(fall)));

    // The components leave with this frame. The event catcher must remain, as the death clip still
    // runs on the body and calls into it.
    engine->RunFrames(1);
    EXPECT_FALSE(Scripts::state().brakk) << "the avatar is gone";
    EXPECT_FALSE(body.GetComponent<CharacterMotor>());
    EXPECT_FALSE(body.GetComponent<eng::CharacterController>());
    EXPECT_FALSE(body.GetComponent<CharacterInputController>());
    EXPECT_TRUE(body.GetComponent<CharacterAnimationEventCatcher>());
    ASSERT_TRUE(body.GetComponent<eng::Rigidbody>());

    // Further hits on the body do nothing, and the death animation's events find a receiver.
    eng::LogCapture log;
    // Sends what a clip event would send; the receiver left on the body answers with a log line.
    body.SendMessage("PlaySFX", {.text = "BrakkStep_3"});
    EXPECT_TRUE(log.Contains("We're dead"));
}

TEST_F(BrakkTest, ThePigeonSavesTheLastBreathAtFullHealthWithoutAHitSound) {
    auto pigeon = std::make_unique<Gadget>();
    pigeon->type = "Pigeon";
    // The avatar's list takes ownership of the gadget.
    brakk->gadgets.push_back(std::move(pigeon));
    // 3 health less 5 damage would be fatal. The pigeon turns that into full health, so Damage
    // reports no death.
    brakk->characterData.health = 3;
    EXPECT_FALSE(brakk->Damage(Shot(5), HitData{}));
    EXPECT_FLOAT_EQ(brakk->characterData.health, brakk->characterData.maxHealth);
    EXPECT_FALSE(brakk->characterData.playerDead);
    // Any result but 0, npos included, means the name does not start with the hit sound.
    for (const std::string& s : SoundsPlayed()) EXPECT_NE(s.rfind("BrakkHit", 0), 0u) << s;
    EXPECT_TRUE(Played("GadgetHolyPigeon"));
}

TEST_F(BrakkTest, RespawningRestoresHealthAndKeepsBelowACeiling) {
    brakk->characterData.health = 12;
    // Recorded before the call, because Respawn moves him relative to where he stands.
    const float standing = brakk->transform().position().y;
    brakk->Respawn();
    EXPECT_FLOAT_EQ(brakk->characterData.health, brakk->characterData.maxHealth);
    EXPECT_NEAR(brakk->transform().position().y, standing + 100, 1e-3f) << "open sky: a hundred metres up, to fall back";

    auto* roof = eng::GameObject::Create("Roof");
    roof->transform().SetPosition({0, 8, 0});
    // One metre thick around y = 8, so its underside is at 7.5 and he must end up at 5.5.
    roof->AddComponent<eng::BoxCollider>()->size = {20, 1, 20};
    brakk->transform().SetPosition({0, 0.05f, 0});
    // No frame runs between placing the roof and respawning, so physics has to be told of the new
    // positions before it can find the roof overhead.
    eng::Physics::SyncTransforms();
    // Low again, so that the second refill can be told from the first.
    brakk->characterData.health = 1;
    brakk->Respawn();
    EXPECT_FLOAT_EQ(brakk->characterData.health, brakk->characterData.maxHealth);
    EXPECT_NEAR(brakk->transform().position().y, 7.5f - 2, 1e-3f) << "two metres under the roof";
}

TEST_F(BrakkTest, FallingOutOfTheWorldPutsItBackAtTheSpawnPoint) {
    brakk->transform().SetPosition({300, -10, 300});  // beyond the ground
    eng::Physics::SyncTransforms();
    // Follows the fall's deepest point, which must lie between -25 and -20. The two bounds show
    // that he really fell and that the catch came in time.
    float lowest = 0;
    ASSERT_TRUE(engine->RunUntil([&] {
        lowest = std::min(lowest, brakk->transform().position().y);
        return (brakk->transform().position() - brakk->spawnData.position).Length() < 0.5f;
    }, 300));
    EXPECT_LT(lowest, -20.0f) << "it fell first";
    EXPECT_GT(lowest, -25.0f) << "and was caught at the world's floor";
    EXPECT_NEAR(brakk->transform().eulerAngles().y, 0, 0.01f) << "facing as it first did";
    engine->RunFrames(30);
    EXPECT_NEAR(brakk->transform().position().y, 0.05f, 0.2f) << "standing again";
}

TEST_F(BrakkTest, BulletTimeSlowsTheGameAndItsReserveRunsOnRealTime) {
    ASSERT_FLOAT_EQ(Reserve(), 1);
    // 60 frames at a quarter a second take 0.25. One frame costs about 0.004, so the tolerance
    // leaves room for a frame or two of delay.
    HoldBulletTime(true, 1);
    EXPECT_TRUE(brakk->isInBulletTime);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.1f);
    EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.002f);
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "BrakkBulletTime");
    EXPECT_NEAR(Reserve(), 0.75f, 0.01f) << "a quarter a real second";

    // The key was never let go, so this carries on the same stretch: 0.75 down to 0.5.
    HoldBulletTime(true, 1);
    EXPECT_NEAR(Reserve(), 0.5f, 0.01f);
    HoldBulletTime(false, 2.0f / 60);  // the controller may read the key a frame after the avatar
    EXPECT_FALSE(brakk->isInBulletTime);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(CameraManager::activeCameraData()->settings, "Brakk");
    // Refilling runs at a tenth a second, slower than the drain of a quarter: from 0.5, five
    // seconds bring it back to full.
    HoldBulletTime(false, 5);
    EXPECT_NEAR(Reserve(), 1.0f, 0.005f) << "half the reserve comes back in five seconds";

    // 4.1 seconds at a quarter each would use 1.025, more than the whole reserve, so it ends with
    // the key still down. The tenth of a second left over refills about 0.01, too little to start
    // again.
    HoldBulletTime(true, 4.1f);
    EXPECT_FALSE(brakk->isInBulletTime) << "a full reserve lasts four seconds";
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
}

// The limit itself does not count: exactly 0.1 must not start bullet time, while 0.1001 must.
TEST_F(BrakkTest, BulletTimeNeedsMoreThanATenthOfTheReserve) {
    struct Case {
        float reserve;
        bool starts;
    } cases[] = {{0.1f, false}, {0.0999f, false}, {0.1001f, true}};
    for (const Case& c : cases) {
        brakk->characterData.bulletTimeAsPercentage = c.reserve;
        input->bulletTime = true;
        // Halted real time, so the refill does not carry the reserve over the line.
        brakk->Update();
        EXPECT_EQ(brakk->isInBulletTime, c.starts) << c.reserve;
        // An update with the key up ends bullet time, so the next case does not begin inside it.
        input->bulletTime = false;
        brakk->Update();
    }
}

TEST_F(BrakkTest, CrouchingSlowsHimLowersHisCapsuleAndHeStandsOnlyWithRoomOverhead) {
    eng::CharacterController* capsule = brakk->characterController.Get();
    // The capsule's centre is relative to the transform, so its lower end is position plus centre
    // less half the height. Halving a height of 2 means moving the centre from 1 to 0.5; left at
    // 1, the feet would hang in the air.
    auto feet = [&] { return brakk->transform().position().y + capsule->center.y - capsule->height / 2; };
    auto speed = [&] {
        // Leaves out the vertical part, so gravity does not count as running speed.
        Vec3 v = brakk->characterMotor->movement.velocity;
        return Vec3{v.x, 0, v.z}.Length();
    };
    const float standing = capsule->height;
    // W stays down for the rest of the test, so he keeps moving forward through each step below.
    engine->System<eng::InputSystem>()->Play(eng::InputScript().At(0).KeyDown(eng::Key::W));
    engine->RunFrames(40);
    const float groundedFeet = feet();
    const float running = speed();
    // Stops the test if he is not at full run, because the crouched and recovered speeds are both
    // compared with this one.
    ASSERT_NEAR(running, brakk->characterData.speed * 0.7f, 0.05f);

    engine->System<eng::InputSystem>()->Play(eng::InputScript().At(0).KeyDown(eng::Key::LeftControl));
    engine->RunFrames(20);
    EXPECT_TRUE(brakk->isCrouching);
    // The full change of height must be done within the 20 frames.
    EXPECT_FLOAT_EQ(capsule->height, Brakk::kCrouchHeight);
    EXPECT_NEAR(feet(), groundedFeet, 1e-3f) << "the capsule shrinks toward his feet";
    EXPECT_NEAR(speed(), running * Brakk::kCrouchSpeed, 0.05f);
    EXPECT_TRUE(brakk->animator->GetBool("Crouch"));
    EXPECT_EQ(brakk->animator->GetCurrentStateName(0), "Crouch");

    // Crouched, a jump does not leave the ground.
    engine->System<eng::InputSystem>()->Play(eng::InputScript().At(0).Tap(eng::Key::Space));
    engine->RunFrames(10);
    EXPECT_TRUE(brakk->characterMotor->IsGrounded());
    EXPECT_FALSE(Played("BrakkJump"));

    // A low roof ahead: he creeps under it and cannot stand there.
    float z = brakk->transform().position().z;
    // The box is centred at height 2 and one metre thick, so its underside is at 1.5. It is two
    // metres deep around z + 3, which puts its far edge at z + 4.
    auto* roof = eng::GameObject::Create("Roof");
    roof->transform().SetPosition({0, 1.5f + 0.5f, z + 3});
    roof->AddComponent<eng::BoxCollider>()->size = {6, 1, 2};
    ASSERT_TRUE(engine->RunUntil([&] { return brakk->transform().position().z > z + 3; }, 120));
    // The key is let go beneath the roof while he still runs on, so he has to stay down without
    // it.
    engine->System<eng::InputSystem>()->Play(eng::InputScript().At(0).KeyUp(eng::Key::LeftControl));
    engine->RunFrames(2);
    EXPECT_LT(brakk->transform().position().z, z + 4) << "still under the roof";
    EXPECT_TRUE(brakk->isCrouching) << "no room to stand";
    ASSERT_TRUE(engine->RunUntil([&] { return !brakk->isCrouching; }, 60));
    // His middle must be past the edge by about the capsule's radius, or his back would still be
    // under the roof. The factor 0.9 allows for a little slack.
    EXPECT_GT(brakk->transform().position().z, z + 4 + capsule->radius * 0.9f) << "up once clear of it";
    EXPECT_FLOAT_EQ(capsule->height, standing);
    EXPECT_NEAR(feet(), groundedFeet, 0.05f);
    engine->RunFrames(5);
    EXPECT_NEAR(speed(), running, 0.05f);
    EXPECT_FALSE(brakk->animator->GetBool("Crouch"));
}

// Slots filled by hand: the weapon kinds themselves come with their own records.
class BrakkWeaponTest : public BrakkTest {
protected:
    // The slot order is checked first because the tests index slots directly: 2 is the AK47 and 3
    // the Rpg.
    void Fill(std::initializer_list<const char*> kinds, const char* inHand) {
        ASSERT_EQ(brakk->availableWeapons, (std::vector<std::string>{"DesertEagle", "Remington", "AK47", "Rpg"}));
        // Replaces the weapon in each slot, so nothing is left from an earlier Fill. A slot that
        // gets no kind below counts as empty.
        for (auto& w : brakk->weapons) w = std::make_unique<Weapon>();
        for (const char* kind : kinds) {
            int slot = brakk->SlotOf(*eng::EnumValue<WeaponManager::WEAPONS>(kind));
            brakk->weapons[static_cast<size_t>(slot)]->type = kind;
        }
        // The order matters: the kind in hand is set first because its slot is looked up from it,
        // and the avatar's weapon is then pointed at the new object, since the old one went with
        // the replaced slots. The count comes last, once the slots are filled.
        brakk->currentWeapon = *eng::EnumValue<WeaponManager::WEAPONS>(inHand);
        brakk->weapon = brakk->weapons[static_cast<size_t>(brakk->SlotOf(brakk->currentWeapon))].get();
        brakk->CountWeapons();
    }
    std::string InHand() const { return std::string(eng::EnumName(brakk->currentWeapon)); }
    // Counts since the start of the test, so callers compare it with an earlier value.
    int Switches() const {
        int n = 0;
        for (const std::string& s : SoundsPlayed()) n += s == "BrakkSwitchWeapon_SFX";
        return n;
    }
};

TEST_F(BrakkWeaponTest, SwitchingSkipsEmptySlotsAndStopsAtTheEndsOnTheDesktop) {
    Fill({"DesertEagle", "AK47"}, "DesertEagle");
    EXPECT_EQ(brakk->amountOfWeapons, 2);
    // Slot 0 to slot 2, with slot 1 empty in between.
    brakk->NextWeapon();
    EXPECT_EQ(InHand(), "AK47") << "past the empty shotgun slot";
    EXPECT_EQ(brakk->weapon.Get(), brakk->weapons[2].get());
    brakk->NextWeapon();
    EXPECT_EQ(InHand(), "AK47") << "nothing filled beyond";
    brakk->PreviousWeapon();
    EXPECT_EQ(InHand(), "DesertEagle");
    // The first moves made a sound, so the silent press is measured against the count so far.
    int heard = Switches();
    brakk->PreviousWeapon();
    EXPECT_EQ(InHand(), "DesertEagle");
    EXPECT_EQ(Switches(), heard) << "at the first slot nothing happens";

    Fill({"DesertEagle", "Rpg"}, "Rpg");
    heard = Switches();
    brakk->NextWeapon();
    EXPECT_EQ(InHand(), "Rpg");
    EXPECT_EQ(Switches(), heard) << "at the last slot nothing happens";
}

TEST_F(BrakkWeaponTest, OnPhonesNextGoesRoundAndWithOneWeaponTakesItAgain) {
    // Set before any switching, since it decides whether the last slot leads round to the first.
    GameData::state().mobile = true;
    Fill({"DesertEagle", "Remington"}, "Remington");
    // From slot 1, slots 2 and 3 are empty, so the search goes round to slot 0.
    brakk->NextWeapon();
    EXPECT_EQ(InHand(), "DesertEagle") << "round from the shotgun past the empty slots";
    Fill({"AK47"}, "AK47");
    int heard = Switches();
    // The search comes back to the slot it left, and this counts as a switch, sound included.
    brakk->NextWeapon();
    EXPECT_EQ(InHand(), "AK47");
    EXPECT_EQ(Switches(), heard + 1) << "re-selected, with its sound";
    brakk->PreviousWeapon();
    EXPECT_EQ(InHand(), "AK47");
}

TEST_F(BrakkWeaponTest, AnEmptiedWeaponGivesWayToTheNearestBelow) {
    Fill({"DesertEagle", "Remington", "Rpg"}, "Rpg");
    // The update finds slot 3 spent, empties it and searches downward: slot 2 is empty, slot 1
    // holds the Remington. The count falls from three to two.
    brakk->weapon->ammo = 0;
    input->primaryFire = false;
    brakk->Update();
    EXPECT_EQ(InHand(), "Remington") << "the empty slot between is passed over";
    EXPECT_EQ(brakk->weapons[3]->type, "None");
    EXPECT_EQ(brakk->amountOfWeapons, 2);
}

TEST_F(BrakkWeaponTest, TheSwitchButtonsReachTheSlots) {
    Fill({"DesertEagle", "AK47"}, "DesertEagle");
    input->nextPrimary = true;
    brakk->Update();
    // Cleared after one update, like a short press, so the next update sees only the other button.
    input->nextPrimary = false;
    EXPECT_EQ(InHand(), "AK47");
    input->previousPrimary = true;
    brakk->Update();
    input->previousPrimary = false;
    EXPECT_EQ(InHand(), "DesertEagle");
}

TEST_F(BrakkTest, ASkinIsWornWhereTheOldOneWasAndAMissingOneChangesNothing) {
    // Collected once: changing the skin swaps textures on these same renderers, so the counts
    // before and after can be compared.
    std::vector<eng::MeshRenderer*> renderers = brakk->gameObject().GetComponentsInChildren<eng::MeshRenderer>();
    auto wearing = [&](const eng::TexturePtr& texture) {
        return std::count_if(renderers.begin(), renderers.end(),
                             [&](eng::MeshRenderer* r) { return r->sharedMaterial()->mainTexture == texture; });
    };
    eng::TexturePtr own = eng::FindTexture("Textures/Brakk/Brakk_Texture");
    ASSERT_TRUE(own);
    // Renderers with no texture at all are counted apart, and that number must not change when the
    // skin does.
    auto skinned = wearing(own), plain = wearing(nullptr);
    ASSERT_GT(skinned, 0);
    ASSERT_GT(plain, 0) << "the gun has a look of its own";
    brakk->ChangeSkin("SkinTaldo");
    eng::TexturePtr taldo = eng::FindTexture("Textures/Brakk/BrakkSkinTaldo_Texture");
    ASSERT_TRUE(taldo);
    // The same number of parts as wore the old skin, so none was missed and none was added.
    EXPECT_EQ(wearing(taldo), skinned);
    EXPECT_EQ(wearing(nullptr), plain) << "parts without the skin keep their look";

    // Begins after the successful change, so it holds only what the missing skin causes.
    eng::LogCapture log;
    brakk->ChangeSkin("SkinNobody");
    EXPECT_TRUE(log.Contains("[Brakk] Could not load the new skin! Check the path and the file."));
    EXPECT_EQ(wearing(taldo), skinned);
}

TEST_F(BrakkTest, AnimationSoundsPickOneOfTheirVariants) {
    for (int i = 0; i < 20; ++i) brakk->PlaySFX("BrakkHit_2");
    for (const std::string& s : SoundsPlayed()) EXPECT_EQ(s, "BrakkHit1_SFX") << "a count of 2 always plays the first";
    // With an even draw from three variants, the chance that 40 calls miss one of them is below
    // one in a million.
    for (int i = 0; i < 40; ++i) brakk->PlaySFX("BrakkHit_4");
    std::vector<std::string> played = SoundsPlayed();
    // The twenty earlier plays are in the list too, but they were all variant 1 and add nothing to
    // the set.
    std::set<std::string> heard(played.begin(), played.end());
    EXPECT_EQ(heard, (std::set<std::string>{"BrakkHit1_SFX", "BrakkHit2_SFX", "BrakkHit3_SFX"}));
    // A name without an underscore and count is played as it stands.
    brakk->PlaySFX("BrakkLand");
    EXPECT_TRUE(Played("BrakkLand"));
}

TEST_F(BrakkTest, AJumpPuffsSmokeAtHisFeetAndTheLandingAnotherWhereHeComesDown) {
    ASSERT_TRUE(brakk->jumpSmoke);
    ASSERT_TRUE(brakk->landSmoke);
    EXPECT_EQ(brakk->jumpSmoke->transform().parent(), &brakk->transform());
    // Without a parent it stays where it was put while he runs on; the jump's smoke is his child
    // and moves with him.
    EXPECT_EQ(brakk->landSmoke->transform().parent(), nullptr) << "there is no Effects object here";
    auto puffs = [](eng::GameObject* smoke) { return smoke->GetComponent<eng::ParticleSystem>()->particleCount(); };
    ASSERT_EQ(puffs(brakk->jumpSmoke.Get()), 0);
    // He is already running when he jumps, so the landing is away from the take-off and a puff
    // left at the start would be noticed.
    engine->System<eng::InputSystem>()->Play(eng::InputScript().At(0).KeyDown(eng::Key::W).At(10).Tap(eng::Key::Space));
    ASSERT_TRUE(engine->RunUntil([&] { return !brakk->characterMotor->IsGrounded(); }, 20));
    EXPECT_TRUE(Played("BrakkJump"));
    EXPECT_GT(puffs(brakk->jumpSmoke.Get()), 0);
    EXPECT_EQ(puffs(brakk->landSmoke.Get()), 0);
    ASSERT_TRUE(engine->RunUntil([&] { return brakk->characterMotor->IsGrounded(); }, 60));
    // One more frame, so that the avatar can react to being on the ground again.
    engine->RunFrames(1);
    EXPECT_TRUE(Played("BrakkLand"));
    EXPECT_GT(puffs(brakk->landSmoke.Get()), 0);
    ExpectNear(brakk->landSmoke->transform().position(), brakk->transform().position(), 0.2f);
    EXPECT_GT(brakk->transform().position().z, 1.0f) << "he ran on while in the air";
}

TEST_F(BrakkTest, WithTheViewThroughHisOwnBodyHeAimsAtTheWallBeyondAndHisShotsSpareHim) {
    auto* wall = eng::GameObject::Create("Wall");
    // The wall is one metre thick around x = 3, so its near face is at 2.5, straight ahead of the
    // view.
    wall->transform().SetPosition({3, 2, 0});
    wall->AddComponent<eng::BoxCollider>()->size = {1, 4, 8};
    wall->SetLayer(eng::layer::Buildings);
    eng::GameObject* camera = brakk->cameraObject.Get();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(brakk->weapon.Get(), nullptr);
    float health = brakk->characterData.health;
    // As when the camera is pulled in behind him against a wall: the view runs through his chest.
    for (int frame = 0; frame < 90; ++frame) {
        // Placed anew before each frame because the camera is otherwise moved by its own script.
        // From x = -2, looking along +x at height 1.2, the line passes through the avatar at x = 0
        // before it meets the wall.
        camera->transform().SetPosition({-2, 1.2f, 0});
        camera->transform().SetRotation(eng::Quat::Euler(0, 90, 0));
        input->primaryFire = true;
        engine->RunFrames(1);
        ASSERT_EQ(brakk->hitData.gameObject, wall) << "frame " << frame;
    }
    // The trigger was held for all 90 frames, so a shot that struck its owner would show here.
    EXPECT_FLOAT_EQ(brakk->characterData.health, health);
}

TEST_F(BrakkTest, TheUpperBodyFollowsTheCamerasPitchWithoutWindingUp) {
    CameraScript* camera = brakk->cameraScript.Get();
    ASSERT_NE(camera, nullptr);
    eng::Transform& spine = brakk->spine->transform();
    // The height of the forward vector is the sine of the pitch: 0 when level and 0.5 at 30
    // degrees up.
    auto pitchOf = [&] { return spine.forward().y; };
    camera->mouseSettings.y = 0;
    engine->RunFrames(2);
    // The spine may lean of itself, so later readings are taken as differences from this one.
    float level = pitchOf();
    camera->mouseSettings.y = 30;  // looking up
    engine->RunFrames(2);
    EXPECT_GT(pitchOf() - level, 0.3f) << "the chest turns up with the view";
    // Thirty more frames with the same angle: a rotation added anew each frame would carry the
    // chest far past 30 degrees.
    engine->RunFrames(30);
    float held = pitchOf();
    EXPECT_NEAR(held - level, std::sin(30 * eng::math::kDeg2Rad), 0.2f) << "by the camera's angle, not more each frame";
    camera->mouseSettings.y = -20;
    engine->RunFrames(2);
    EXPECT_LT(pitchOf() - level, -0.2f) << "and down";
}

TEST_F(BrakkTest, TheJetPackClimbsWhileJumpIsHeldAndLetsGoWhenReleased) {
    // The pack is added and initialised by hand, since the avatar does not start with one.
    auto* jetpack = brakk->gameObject().AddComponent<Jetpack>();
    jetpack->Initialize();
    eng::ParticleSystem* flame = jetpack->jetpack->GetComponentInChildren<eng::ParticleSystem>();
    ASSERT_NE(flame, nullptr);
    EXPECT_FALSE(flame->emissionEnabled());
    float ground = brakk->transform().position().y;
    engine->System<eng::InputSystem>()->Play(eng::InputScript().At(0).KeyDown(eng::Key::Space).At(60).KeyUp(eng::Key::Space));
    engine->RunFrames(5);
    EXPECT_TRUE(Played("JetPackIgnition"));
    EXPECT_TRUE(Played("JetPackThrust"));
    engine->RunFrames(25);
    EXPECT_TRUE(flame->emissionEnabled());
    // The pack sets the climb each step; a frame's gravity comes off before the motor moves.
    EXPECT_NEAR(brakk->characterMotor->movement.velocity.y, Jetpack::kClimbSpeed, 80.0f / 60 + 0.01f) << "climbing at full speed";
    // Brings the total to 62 frames, just past the release at frame 60.
    engine->RunFrames(32);
    float top = brakk->transform().position().y;
    EXPECT_GT(top - ground, 8.0f);
    EXPECT_FALSE(flame->emissionEnabled());
    EXPECT_TRUE(Played("JetPackOff"));
    // The same question was answered yes at frame 5, so the loop must have ended with the key.
    EXPECT_FALSE(Played("JetPackThrust")) << "the roar stopped";
    engine->RunFrames(120);
    EXPECT_NEAR(brakk->transform().position().y, ground, 0.1f) << "back down";

    // Without input allowed the pack stays cold.
    brakk->AllowInput(false);
    engine->System<eng::InputSystem>()->Play(eng::InputScript().At(0).KeyDown(eng::Key::Space).At(30).KeyUp(eng::Key::Space));
    // Checked at frame 20 with the key due to go up at 30, so the pack stays cold although Space
    // is down.
    engine->RunFrames(20);
    EXPECT_FALSE(flame->emissionEnabled());
    EXPECT_NEAR(brakk->transform().position().y, ground, 0.1f);
}

}  // namespace
}  // namespace brakk::test

// Pick-ups: what each kind pays, drops, resting on the ground, collection, the magnet, expiry.
#include <gtest/gtest.h>

#include <set>

#include "characters/Brakk.h"
#include "characters/Explosive.h"
#include "missions/GadgetManager.h"
#include "missions/MissionFixture.h"
#include "missions/PickUp.h"
#include "missions/PickUpManager.h"

namespace brakk::test {
namespace {

// Runs pick-ups against a live avatar in a small mission, from the reward alone to objects lying
// in the world. Reward pays a kind out directly, without an object, so those tests compare cash,
// score, health, weapons or gadgets before and after. The others make objects through
// PickUpManager and let frames pass, so that falling, collection, the magnet and expiry happen by
// themselves. Amounts are taken from the records, mostly as differences, so changed values in the
// data need not break them.
class PickUpTest : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        Setup(1, "Nothing", 1);
        engine->RunFrames(30);  // the avatar stands on the floor
        brakk = Scripts::state().brakk.Get();
        ASSERT_NE(brakk, nullptr);
    }
    // Collected as if the player had walked over it.
    void Reward(const std::string& kind) { PickUpManager::PickUpReward(brakk->gameObject(), kind, PickUpRecords.Get(kind)); }
    int Value(const std::string& kind) const { return PickUpRecords.Get(kind).value; }
    int Score() const { return Missions().missionData.score; }
    // An object marked for destruction can still be reached through its Ref, so both an empty Ref
    // and a pending one count as gone.
    bool Alive(const eng::Ref<eng::GameObject>& p) const { return p && !p->destroyPending(); }

    // Belongs to the running game: after a Restart it must be fetched again before use.
    Brakk* brakk = nullptr;
};

TEST_F(PickUpTest, CashAndJewelsPayTheirValueTwiceWithTheDoubleCashItem) {
    for (bool doubled : {false, true}) {
        // The first round runs on the game made by SetUp, the second on a new one with the item
        // bought.
        if (doubled) {
            // The HUD reads the item when it is set up.
            Restart();
            Boot({{"BoughtShopItems", "[ShopItem9]"}});
            Setup(1, "Nothing", 1);
            brakk = Scripts::state().brakk.Get();
            ASSERT_NE(brakk, nullptr);
        }
        for (const char* kind : {"CashSmall", "CashMedium", "CashBig", "CashBriefcase", "Silver", "Gold", "Ruby", "Diamond"}) {
            SCOPED_TRACE(kind);
            ASSERT_GT(Value(kind), 0);
            int cash = GameData::state().cash, score = Score();
            Reward(kind);
            // A kind worth 50 pays 50 in the first round and 100 in the second. The score must not
            // move, since cash is no score.
            EXPECT_EQ(GameData::state().cash - cash, (doubled ? 2 : 1) * Value(kind));
            EXPECT_EQ(Score(), score);
        }
    }
}

TEST_F(PickUpTest, HealthHealsUpToTheMaximum) {
    struct Case {
        const char* kind;
        // The small kit adds 10, so 50 becomes 60, but 95 stops at 100 instead of 105.
        float before, after;
    } cases[] = {{"HealthSmall", 50, 60}, {"HealthSmall", 95, 100}, {"HealthBig", 5, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        brakk->characterData.health = c.before;
        Reward(c.kind);
        EXPECT_EQ(brakk->characterData.health, c.after);
        // The percentage is stored beside the health and runs from 0 to 1, so it has to be brought
        // up to date with it. Dividing by 100 relies on that being the avatar's maximum.
        EXPECT_FLOAT_EQ(brakk->characterData.healthAsPercentage, c.after / 100);
    }
}

TEST_F(PickUpTest, AWeaponIsNeverTheFirstOfTheAvailableAndScores) {
    const auto& available = WeaponManager::state().availableWeapons;
    ASSERT_GT(available.size(), 1u);
    for (int n = 0; n < 20; ++n) {
        int score = Score();
        Reward("Weapon");
        // Checked on every draw, so one that repeats a weapon he already has must score too.
        EXPECT_EQ(Score() - score, Value("Weapon"));
    }
    EXPECT_EQ(brakk->weapons[0]->type, available[0]) << "the pistol he starts with";
    // Weapon slots run parallel to the list of available weapons. Slot 0 is left out because the
    // draws never give it.
    for (size_t slot = 1; slot < available.size(); ++slot) {
        SCOPED_TRACE(available[slot]);
        EXPECT_TRUE(brakk->weapons[slot]->initialized) << "twenty draws give every other weapon";
    }
}

TEST_F(PickUpTest, AGadgetIsOneNotOwnedAndOnceAllAreOwnedOnlyTheBonusScores) {
    std::set<std::string> owned;
    for (int n = 1; n <= 5; ++n) {
        Reward("Gadget");
        ASSERT_EQ(brakk->gadgets.size(), size_t(n));
        owned.insert(brakk->gadgets.back()->type);
        // A set takes no duplicates, so it reaches n names after n rewards only if each gadget was
        // new.
        EXPECT_EQ(owned.size(), size_t(n)) << "never one already owned";
    }
    for (const char* gadget : {"TimeFreeze", "Pigeon", "Magnet", "CashForKills", "RapidFire"}) EXPECT_TRUE(GadgetManager::GadgetOwned(gadget));
    // The five above are all that a pick-up can give; this one stays out even when nothing else is
    // left to draw.
    EXPECT_FALSE(GadgetManager::GadgetOwned("RabbitsFoot"));
    int score = Score();
    // The sixth reward finds nothing left to give: the count stays at five and only the score
    // rises.
    Reward("Gadget");
    EXPECT_EQ(brakk->gadgets.size(), 5u);
    EXPECT_EQ(Score() - score, Value("Gadget")) << "the bonus is what the pick-up is worth";
}

TEST_F(PickUpTest, AnExplosiveAddsAGrenadeRecordsAmmunitionAndScores) {
    ASSERT_NE(brakk->explosive, nullptr);
    int ammo = brakk->explosive->explosiveData.ammo, score = Score();
    Reward("Explosive");
    // The number of grenades comes from the explosive's own record, while the pick-up's value goes
    // to the score.
    EXPECT_EQ(brakk->explosive->explosiveData.ammo - ammo, ExplosiveRecords.Get("Grenade").ammo);
    EXPECT_EQ(Score() - score, Value("Explosive"));
}

TEST_F(PickUpTest, TheHiddenPackageIsFoundAndOtherKindsPayNothingHere) {
    int postman = Medals().Counter(8);
    Reward("HiddenPackage");
    EXPECT_TRUE(Missions().missionData.hiddenPackage);
    // Finding the package also moves a medal counter on by one, so the count is read before the
    // reward.
    EXPECT_EQ(Medals().Counter(8), postman + 1);
    int cash = GameData::state().cash, score = Score();
    Reward("ColdOne");
    Reward("SkinOrvek");
    EXPECT_EQ(GameData::state().cash, cash);
    EXPECT_EQ(Score(), score);
}

TEST_F(PickUpTest, DropListsMakeOneOfARandomListOrEveryKindScattered) {
    std::vector<std::string> random = {"Random", "CashSmall", "HealthSmall"};
    // The list is passed by reference and loses its leading "Random" marker, which is why it is a
    // named variable and is compared afterwards.
    PickUpManager::AddPickUps({20, 0, 0}, random);
    EXPECT_EQ(random, (std::vector<std::string>{"CashSmall", "HealthSmall"}));
    ASSERT_EQ(PickUpManager::state().pickUps.size(), 1u);
    std::string kind = PickUpManager::state().pickUps[0]->GetComponent<PickUp>()->pickUp;
    EXPECT_TRUE(kind == "CashSmall" || kind == "HealthSmall") << kind;

    std::vector<std::string> one = {"Gold"};
    PickUpManager::AddPickUps({30, 0, 5}, one);
    // A list of one kind is not scattered: it lands on the very spot given.
    eng::Vec3 at = PickUpManager::state().pickUps.back()->transform().position();
    EXPECT_NEAR(at.x, 30, 1e-4);
    EXPECT_NEAR(at.z, 5, 1e-4);

    Notices<PickUpsDropped>::Send({{-30, 0, 0}, {"CashSmall", "CashBig", "Ruby", "None"}, 3});
    // One from the random list, the Gold, and three of the four kinds in the notice make five.
    ASSERT_EQ(PickUpManager::state().pickUps.size(), 5u) << "None makes nothing";
    // Indices 0 and 1 are the earlier drops. The scatter of the other three is measured on the
    // ground plane only, against the radius of 3 in the notice, with a little room for rounding.
    for (size_t i = 2; i < 5; ++i) {
        eng::Vec3 p = PickUpManager::state().pickUps[i]->transform().position();
        EXPECT_LE(eng::Vec2::Distance({p.x, p.z}, {-30, 0}), 3.0001f);
        EXPECT_EQ(&PickUpManager::state().pickUps[i]->transform().parent()->gameObject(), PickUpManager::state().pickupHolder.Get());
    }
}

TEST_F(PickUpTest, APickUpRestsOnTheGroundAndAFallingOneComesDownToIt) {
    eng::GameObject* resting = PickUpManager::AddPickUp("CashSmall", {10, 3, 0});
    ASSERT_NE(resting, nullptr);
    PickUp* p = resting->GetComponent<PickUp>();
    EXPECT_EQ(p->pickUp, "CashSmall");
    EXPECT_EQ(resting->layer(), PickUpManager::pickupLayer());
    // Read before any frame has run: a pick-up that is not falling is set down at once, from
    // height 3 to its place on the ground.
    float rest = resting->transform().position().y;
    EXPECT_GT(rest, 0.5f);
    EXPECT_LT(rest, 1.5f);
    EXPECT_GE(p->radius, 1.25f);

    eng::GameObject* falling = PickUpManager::AddPickUp("CashSmall", {-10, 3, 0}, true);
    EXPECT_NEAR(falling->transform().position().y, 3, 1e-4) << "it starts where it was dropped";
    engine->RunFrames(60);
    // It must end at the same height as the one set down directly, and clear its falling flag once
    // there.
    EXPECT_NEAR(falling->transform().position().y, rest, 1e-3);
    EXPECT_FALSE(falling->GetComponent<PickUp>()->fallingPickup);
}

TEST_F(PickUpTest, ThePlayerCollectsWhatHeReachesButNotWhilePaused) {
    eng::Vec3 feet = brakk->transform().position();
    // Half a unit from his feet is within reach, so only the pause keeps it from being collected.
    // It is held in a Ref because collection destroys it.
    eng::Ref<eng::GameObject> cash = PickUpManager::AddPickUp("CashBig", feet + eng::Vec3{0.5f, 0, 0});
    int before = GameData::state().cash;
    Data::state().pause = true;
    engine->RunFrames(5);
    EXPECT_TRUE(Alive(cash));
    Data::state().pause = false;
    engine->RunFrames(2);
    EXPECT_FALSE(Alive(cash));
    EXPECT_EQ(GameData::state().cash - before, Value("CashBig"));
    // A collected pick-up must leave the manager's list as well as the world.
    EXPECT_TRUE(PickUpManager::state().pickUps.empty());
}

TEST_F(PickUpTest, TheMagnetPullsInWhatIsWithinFiftyUnitsInASecond) {
    eng::Vec3 feet = brakk->transform().position();
    // One lies a unit inside the magnet's range of fifty and the other half a unit outside, on
    // opposite sides of him.
    eng::Ref<eng::GameObject> near = PickUpManager::AddPickUp("Gold", feet + eng::Vec3{0, 0, 49});
    eng::Ref<eng::GameObject> far = PickUpManager::AddPickUp("Gold", feet + eng::Vec3{0, 0, -50.5f});
    // A second and a half without the magnet shows that neither is near enough to be collected on
    // foot.
    engine->RunFrames(90);
    ASSERT_TRUE(Alive(near)) << "no magnet yet";
    brakk->AddGadget("Magnet");
    EXPECT_TRUE(PickUpManager::state().pickUpMagnetActive);
    // One second of pull and a frame to spare, enough to bring the near one from 49 units away
    // into his reach.
    engine->RunFrames(61);
    EXPECT_FALSE(Alive(near));
    ASSERT_TRUE(Alive(far));
    EXPECT_NEAR(far->transform().position().z, feet.z - 50.5f, 1e-3) << "not pulled";
}

TEST_F(PickUpTest, APickUpExpiresAfterItsLifetimeWithoutItsEffect) {
    eng::GameObject* made = PickUpManager::AddPickUp("CashSmall", {40, 0, 0});
    PickUp* p = made->GetComponent<PickUp>();
    // The data is changed on this one object after it was made, so the record and the other
    // pick-up keep theirs.
    p->pickUpData.lifeTime = 5;
    p->pickUpData.effect = "NoSuchEffect";
    eng::Ref<eng::GameObject> kept = PickUpManager::AddPickUp("CashSmall", {-40, 0, 0});
    // A negative lifetime means no expiry: this one must outlast the other.
    kept->GetComponent<PickUp>()->pickUpData.lifeTime = -1;
    // The plain pointer must not be used once the pick-up has expired; the Ref can still be asked.
    eng::Ref<eng::GameObject> ref = made;
    // Five seconds are 300 frames. After 297 it must still lie there, and after 302 be gone, which
    // leaves a few frames either way.
    engine->RunFrames(5 * 60 - 3);
    EXPECT_TRUE(Alive(ref));
    engine->RunFrames(5);
    EXPECT_FALSE(Alive(ref));
    EXPECT_TRUE(Alive(kept));
    EXPECT_EQ(PickUpManager::state().pickUps.size(), 1u);
}

TEST_F(PickUpTest, NoneAndUnknownKindsMakeNothing) {
    EXPECT_EQ(PickUpManager::AddPickUp("None", {}), nullptr);
    EXPECT_EQ(PickUpManager::AddPickUp("NoSuchPickUp", {}), nullptr);
    // The counter reads 2 after two requests that made nothing, so it does not tell how many
    // pick-ups are lying about; the list does.
    EXPECT_EQ(PickUpManager::state().pickUpCounter, 2);
    EXPECT_TRUE(PickUpManager::state().pickUps.empty());
}

}  // namespace
}  // namespace brakk::test

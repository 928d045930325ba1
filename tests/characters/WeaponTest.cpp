// Guns: the pace of shots held and tapped (rapid fire, bursts, slowed time), pellets against the
// ammunition left, the spread cone, the kinds' records, and a kind with no record.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "characters/CombatFixture.h"
#include "characters/Projectile.h"
#include "core/data/GameData.h"
#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"

namespace brakk::test {
namespace {

class WeaponTest : public CombatTest {
protected:
    // Drives gun for frames with the trigger as pull says for each frame; the game times of the shots.
    template <class Pull>
    std::vector<float> Drive(Weapon& gun, int frames, Pull pull) {
        std::vector<float> times;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (gun.Update(pull(i), HitData{})) times.push_back(Now());
        }
        return times;
    }
    // The gun as a pistol of that pace, trigger up for a frame first as the avatar drives it.
    std::unique_ptr<Weapon> Paced(float rof, bool ai = false) {
        auto gun = ai ? Gun<EnemyWeapon>(true) : Gun<DesertEagle>();
        gun->sourceRof = gun->rof = rof;
        gun->burst = gun->sourceBurst = 1;
        gun->Update(false, HitData{});
        return gun;
    }
    // The direction the newest bullet flies.
    eng::Vec3 NewestBullet() const {
        const auto& children = ProjectileManager::state().projectileHolder->transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (auto* b = (*it)->gameObject().GetComponent<DefaultBullet>()) return b->projectileData.direction;
        ADD_FAILURE() << "no bullet in flight";
        return {};
    }
};

TEST_F(WeaponTest, HeldTheTriggerFiresAtOnceAndThenOncePerIntervalAndAPullAfterAReleaseFiresAtOnce) {
    const float dt = 1.0f / 60;
    const struct {
        const char* what;
        bool rapidFire;
        bool ai;
        float timeScale;
        float spacing;  // game seconds between shots
    } cases[] = {
        {"player", false, false, 1, 0.5f},
        {"player with rapid fire", true, false, 1, 0.125f},
        {"enemy with rapid fire", true, true, 1, 0.5f},
        {"player in slowed time", false, false, 0.1f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponManager::state().rapidFire = c.rapidFire;
        eng::Time::SetTimeScale(c.timeScale);
        auto gun = Paced(0.5f, c.ai);
        if (c.ai) gun->rof = 0;  // a computer's gun keeps its pace; start it ready
        float start = Now();
        int frames = int(std::lround(1.6f / (dt * c.timeScale)));
        std::vector<float> shots = Drive(*gun, frames, [](int) { return true; });
        ASSERT_GE(shots.size(), 4u);
        float step = dt * c.timeScale;
        EXPECT_NEAR(shots[0] - start, step, step * 0.01f) << "the first frame of the pull";
        // Frames cut time into steps: each gap is the interval, rounded up to a whole step.
        for (size_t k = 1; k < shots.size(); ++k) {
            EXPECT_GE(shots[k] - shots[k - 1], c.spacing - step * 0.01f) << k;
            EXPECT_LE(shots[k] - shots[k - 1], c.spacing + step * 1.01f) << k;
        }
        eng::Time::SetTimeScale(1);
    }

    // Released for 0.2 s after a shot, the next pull fires at once, well inside the interval.
    WeaponManager::state().rapidFire = false;
    auto gun = Paced(0.5f);
    std::vector<float> shots = Drive(*gun, 60, [](int i) { return i == 0 || i >= 12; });
    ASSERT_GE(shots.size(), 2u);
    EXPECT_NEAR(shots[1] - shots[0], 12 * dt, dt * 0.01f);
}

TEST_F(WeaponTest, ABurstRunsOutAfterATapAndTheNextOneWaitsForTheIntervalOrAFreshPull) {
    const float dt = 1.0f / 60;
    auto gun = Paced(1.0f);
    gun->burst = gun->sourceBurst = 3;
    gun->burstRof = 0.1f;

    std::vector<float> tap = Drive(*gun, 60, [](int i) { return i == 0; });
    ASSERT_EQ(tap.size(), 3u) << "the burst carries on with the trigger up";
    EXPECT_NEAR(tap[1] - tap[0], 0.1f, dt * 1.01f);
    EXPECT_NEAR(tap[2] - tap[1], 0.1f, dt * 1.01f);

    std::vector<float> held = Drive(*gun, 100, [](int) { return true; });
    ASSERT_EQ(held.size(), 6u) << "a burst at once, the next a second after its third shot";
    EXPECT_NEAR(held[3] - held[2], 1.0f, dt * 1.01f);

    // Let go and pull again: the next burst starts at once.
    float pulled = Now() + dt * 2;
    std::vector<float> again = Drive(*gun, 3, [](int i) { return i > 0; });
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NEAR(again[0], pulled, dt * 0.01f);
}

TEST_F(WeaponTest, AShotSpendsOneUnitWhateverItsPelletsAndFiresNoMorePelletsThanUnitsLeft) {
    auto gun = Gun<Remington>();
    ASSERT_TRUE(gun->initialized);
    gun->amount = 6;
    gun->ammo = 2;
    gun->rof = 0;
    Frames(1);
    int before = Shots();
    ASSERT_TRUE(gun->Update(true, HitData{}));
    EXPECT_EQ(Shots() - before, 2);
    EXPECT_EQ(gun->ammo, 1);

    gun->ammo = 5;
    gun->ResetWeapon(false);
    EXPECT_EQ(gun->ammo, 5 + gun->weaponData.Ammo);
    gun->ResetWeapon(true);
    EXPECT_EQ(gun->ammo, gun->weaponData.Ammo);

    // Unlimited, nothing is spent; emptied, nothing fires.
    gun->unlimitedAmmo = true;
    gun->rof = 0;
    Frames(1);
    gun->Update(true, HitData{});
    EXPECT_EQ(gun->ammo, gun->weaponData.Ammo);
    gun->unlimitedAmmo = false;
    gun->ammo = 0;
    before = Shots();
    Drive(*gun, 60, [](int) { return true; });
    EXPECT_EQ(Shots(), before);
}

TEST_F(WeaponTest, ShotsScatterInsideTheConeTheAccuracyAllowsAndNotAtAllFromOneUp) {
    eng::Random::Seed(77);
    // Aimed at a point far ahead.
    HitData far;
    far.result = true;
    far.position = {0, 0, 1000};
    far.distance = 1000;
    const struct {
        float accuracy;
        float cone;  // degrees
    } cases[] = {{0.9f, 3.5f}, {0.5f, 17.5f}, {1.0f, 0}, {1.2f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accuracy);
        auto gun = Paced(0);
        gun->accuracy = c.accuracy;
        gun->unlimitedAmmo = true;
        float widest = 0;
        for (int i = 0; i < 300; ++i) {
            Frames(1);
            ASSERT_TRUE(gun->Update(true, far));
            eng::Vec3 aim = (far.position - gun->bulletOrigin()).Normalized();
            widest = std::max(widest, eng::Vec3::Angle(aim, NewestBullet()));
        }
        EXPECT_LE(widest, c.cone + 0.01f);
        // Over 300 shots the spread reaches near its edge.
        EXPECT_GE(widest, c.cone * 0.6f - 0.001f);
    }
}

TEST_F(WeaponTest, KindsReadTheirOwnRecordsTheMagnumPosesAsThePistolAndEnemiesReadTheirWeaponName) {
    auto pistol = Gun<DesertEagle>();
    EXPECT_EQ(pistol->type, "DesertEagle");
    EXPECT_EQ(pistol->projectile, "DesertEagle");
    ASSERT_TRUE(pistol->muzzleObject) << "the model's muzzle";
    EXPECT_TRUE(pistol->muzzleFlashAvailable);
    EXPECT_TRUE(pistol->shellAvailable);

    auto magnum = Gun<Magnum>();
    EXPECT_EQ(magnum->type, "DesertEagle") << "the pistol's animator boolean";
    EXPECT_EQ(magnum->projectile, "Magnum") << "but its own record";
    EXPECT_FALSE(magnum->shellAvailable) << "a revolver keeps its cases";

    auto enemy = Gun<EnemyWeapon>(true);
    EXPECT_EQ(enemy->type, "EnemyRifle");
    EXPECT_EQ(enemy->sourceBurst, 3);
    EXPECT_FLOAT_EQ(enemy->burstRof, 0.12f);

    auto rpg = Gun<Rpg>();
    EXPECT_FLOAT_EQ(rpg->burstRof, rpg->sourceRof) << "without BurstRof the burst keeps the interval";
}

TEST_F(WeaponTest, UnlimitedAmmunitionBoughtInTheShopHoldsForEveryGun) {
    GameData::state().boughtShopItems.push_back("ShopItem2");
    EXPECT_TRUE(Gun<Rpg>()->unlimitedAmmo);
    EXPECT_TRUE(Gun<AK47>()->unlimitedAmmo);
}

TEST_F(WeaponTest, AnEnemyWeaponNamingNoRecordLogsOnceAndNeverFires) {
    eng::LogCapture log;
    owner_ = eng::GameObject::Create("Shooter");
    CharacterData data;
    data.AI = true;
    data.weapon = "WaterPistol";
    for (int i = 0; i < 2; ++i) {
        EnemyWeapon gun;
        gun.Initialize(data, *owner_, nullptr, owner_);
        EXPECT_FALSE(gun.initialized);
        EXPECT_EQ(gun.type, "None");
        int before = Shots();
        for (int f = 0; f < 30; ++f) {
            Frames(1);
            EXPECT_FALSE(gun.Update(true, HitData{}));
        }
        EXPECT_EQ(Shots(), before);
    }
    EXPECT_EQ(log.Count("WaterPistol"), 1);
}

}  // namespace
}  // namespace brakk::test

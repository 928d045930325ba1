// Projectiles: a hit within one frame's flight is instant, farther ones fly and strike; bullets
// fade and go back to their pool; the dispatch by the struck object's layer; rockets and missiles
// steer, pass their aim point, home onto moving targets; the pool hands out its oldest when full;
// types and templates that do not exist.
#include <gtest/gtest.h>

#include "characters/CombatFixture.h"
#include "characters/Projectile.h"
#include "characters/ProjectileRockets.h"
#include "core/data/GameData.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "support/VectorExpect.h"

namespace brakk::test {
namespace {

// Shorthands for firing and for reading the managers' state. The impact and explosion counters are
// running totals, so a test that may start above zero takes the value first and compares with it
// afterwards, while EffectsNamed counts only what is showing now.
class ProjectileTest : public CombatTest {
protected:
    // A bullet of type fired from the origin along +z at what the ray that way meets.
    eng::GameObject* Fire(const std::string& type = "DefaultBullet", const eng::Vec3& from = {0, 1, 0},
                          const eng::Vec3& direction = {0, 0, 1}) {
        // The aim is worked out before the projectile is made and handed over with it, so a target
        // must already be in place when Fire is called.
        return ProjectileManager::AddProjectile(type, from, direction, Aim(from, direction));
    }
    int Impacts() const { return ImpactManager::state().impactCounter; }
    int Explosions() const { return ExplosionManager::state().explosionCounter; }
    // The live effect objects under "Effects" whose name starts with prefix.
    int EffectsNamed(const std::string& prefix) const {
        int n = 0;
        for (eng::Transform* t : ImpactManager::EffectsHolder().transform().children())
            n += t->gameObject().activeInHierarchy() && t->gameObject().name().rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_F(ProjectileTest, AHitWithinOneFramesFlightIsInstantAndAFartherOneFliesAndStrikesLater) {
    // DefaultBullet flies 300 m/s: 5 m a frame at 60 frames a second.
    DamageProbe* near = Target(eng::layer::Destructibles, {0, 1, 1.5f}, {2, 2, 1});
    Frames(1);
    EXPECT_EQ(Fire(), nullptr) << "no bullet object for an instant hit";
    ASSERT_EQ(near->hits.size(), 1u);
    EXPECT_FLOAT_EQ(near->hits[0].damage, 10);
    EXPECT_EQ(InFlight(), 0);
    // The near box stands in the same line of fire, so it has to go, and a frame has to pass,
    // before the shot at the far one.
    eng::Destroy(&near->gameObject());
    Frames(1);

    DamageProbe* far = Target(eng::layer::Destructibles, {0, 1, 30}, {2, 2, 1});
    Frames(1);
    eng::GameObject* bullet = Fire();
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(far->hits.empty()) << "not yet";
    EXPECT_EQ(InFlight(), 1);
    // From 2.2 m five frames reach 27.2 m and the sixth crosses 29.5 m. The seventh is to spare
    // and would show a second strike.
    Frames(7);  // 2.2 m ahead, then 5 m a frame to the face 29.5 m out
    ASSERT_EQ(far->hits.size(), 1u) << "struck once";
    EXPECT_EQ(InFlight(), 0) << "and back in its pool";
    EXPECT_FALSE(bullet->activeSelf());
    // Only the object is kept for reuse; the component that flew it is removed when it goes back.
    EXPECT_EQ(bullet->GetComponent<DefaultBullet>(), nullptr) << "its flight goes with it";
}

TEST_F(ProjectileTest, ABulletAtNothingFadesItsStrengthAndGoesBackToItsPoolWhenItsLifeIsOut) {
    // Up into the empty sky: DefaultBullet lives 2 s.
    eng::GameObject* bullet = Fire("DefaultBullet", {0, 1, 0}, {0, 1, 0});
    ASSERT_NE(bullet, nullptr);
    auto* flight = bullet->GetComponent<DefaultBullet>();
    ASSERT_NE(flight, nullptr);
    EXPECT_NEAR(bullet->transform().position().y, 1 + 2.2f, 1e-4f) << "it starts a little ahead";
    EXPECT_NEAR(eng::Vec3::Dot(bullet->transform().up(), {0, 1, 0}), 1, 1e-4f) << "modelled along its up";
    Frames(60);
    // Strength follows the share of life left: 60 frames are 1 s of 2 s, hence 0.5.
    EXPECT_NEAR(flight->projectileData.strength, 0.5f, 0.02f) << "half its life left";
    // The tolerance of 6 m allows for one frame of flight, 5 m, more or less.
    EXPECT_NEAR(bullet->transform().position().y, 3.2f + 300, 6) << "a second's flight";
    // The end of life is bracketed: 118 frames are 1.97 s, still flying, and the 4 after them make
    // 2.03 s, just past it.
    Frames(58);
    EXPECT_TRUE(bullet->activeSelf());
    Frames(4);
    EXPECT_FALSE(bullet->activeSelf()) << "returned after 2 s";
}

TEST_F(ProjectileTest, AHitReachesTheReceiverTheStruckObjectsLayerNames) {
    ProjectileData shot = ProjectileRecords.Get("AK47");
    // No collider is needed, because the hits are handed straight to ProjectileDamage; layer,
    // parent and probe are what the cases vary.
    auto make = [&](const std::string& name, int layer, bool probe, eng::GameObject* parent = nullptr) {
        auto* o = eng::GameObject::Create(name, parent ? &parent->transform() : nullptr);
        o->SetLayer(layer);
        if (probe) o->AddComponent<DamageProbe>();
        return o;
    };
    auto* brakk = make("Brakk_Prefab", eng::layer::Brakk, true);
    // The gun has a probe of its own and the avatar's layer, yet a hit on it must hurt neither the
    // gun nor the root.
    auto* brakkGun = make("Gun", eng::layer::Brakk, true, brakk);
    auto* enemy = make("Soldier", eng::layer::Enemies, true);
    // The car hangs under a plain holder, so damage to the wheel has to reach the car in the
    // middle of the hierarchy, not the topmost object.
    auto* holder = make("Vehicles", eng::layer::Default, false);
    auto* car = make("Car", eng::layer::Vehicles, true, holder);
    auto* wheel = make("WheelLF", eng::layer::Vehicles, false, car);
    auto* building = make("Tower", eng::layer::Buildings, true);
    auto* crate = make("Crate", eng::layer::Destructibles, true);
    auto* lid = make("Lid", eng::layer::Destructibles, false, crate);
    auto* street = make("Street", eng::layer::Default, true);
    auto* pickUp = make("Cash", eng::layer::PickUps, true);
    auto* dead = make("Dead", eng::layer::Enemies, true);

    const struct {
        const char* what;
        eng::GameObject* struck;
        eng::GameObject* hurt;  // whose probe takes the damage; none for no one
        // Kept apart from hurt because the two can differ: the street shows an impact although its
        // probe takes nothing.
        bool impact;
    } cases[] = {
        {"the avatar's root", brakk, brakk, true},
        {"a part of the avatar", brakkGun, nullptr, false},
        {"an enemy", enemy, enemy, true},
        {"a vehicle's wheel", wheel, car, true},
        {"a building", building, building, true},
        {"a crate's part without its own receiver", lid, nullptr, false},
        {"the ground", street, nullptr, true},
        {"another layer", pickUp, nullptr, false},
    };
    std::vector<eng::GameObject*> all = {brakk, brakkGun, enemy, car, building, crate, street, pickUp};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<size_t> before;
        // Probes keep their hits from case to case, so each case compares with counts taken just
        // before it. Checking every probe in the list also catches damage that went to the wrong
        // object.
        for (auto* o : all) before.push_back(o->GetComponent<DamageProbe>() ? o->GetComponent<DamageProbe>()->hits.size() : 0);
        int impacts = Impacts();
        HitData hit;
        hit.result = true;
        hit.gameObject = c.struck;
        hit.position = {0, 1, 5};
        ProjectileManager::ProjectileDamage(shot, hit);
        for (size_t i = 0; i < all.size(); ++i) {
            auto* probe = all[i]->GetComponent<DamageProbe>();
            if (!probe) continue;
            size_t expected = before[i] + (all[i] == c.hurt ? 1 : 0);
            EXPECT_EQ(probe->hits.size(), expected) << all[i]->name();
        }
        EXPECT_EQ(Impacts(), impacts + (c.impact ? 1 : 0));
    }
    // Only the enemy's own case hurts it, so its first hit is that one, carrying the record's
    // damage unchanged.
    EXPECT_FLOAT_EQ(enemy->GetComponent<DamageProbe>()->hits[0].damage, shot.damage);

    // Something destroyed earlier in the frame takes nothing more.
    eng::Destroy(dead);
    HitData late;
    late.gameObject = dead;
    ProjectileManager::ProjectileDamage(shot, late);
    // The probe can still be read because no frame has run since Destroy; keep it that way if
    // steps are added.
    EXPECT_TRUE(dead->GetComponent<DamageProbe>()->hits.empty());
}

TEST_F(ProjectileTest, TheImpactIsTheReceiversOwnAndOnAPhoneTheCheapBloodForEveryCharacter) {
    ProjectileData shot = ProjectileRecords.Get("AK47");
    DamageProbe* enemy = Target(eng::layer::Enemies, {0, 1, 5});
    // The receiver names its impact, and this name brings up the "BloodSplatsLarge" effect on a
    // desktop.
    enemy->impact = "EnemyHitLarge";
    HitData hit;
    hit.result = true;
    hit.gameObject = &enemy->gameObject();
    ProjectileManager::ProjectileDamage(shot, hit);
    EXPECT_EQ(EffectsNamed("BloodSplatsLarge"), 1);
    GameData::state().mobile = true;
    ProjectileManager::ProjectileDamage(shot, hit);
    EXPECT_EQ(EffectsNamed("BloodSplatsLQ"), 1);
    // Still 1: the first splat is showing, as no frame has passed, and the second hit added none
    // of its kind.
    EXPECT_EQ(EffectsNamed("BloodSplatsLarge"), 1);
}

TEST_F(ProjectileTest, BulletsPassThroughTriggersAndStrikeWhatIsBehind) {
    auto* zone = eng::GameObject::Create("Zone");
    zone->transform().SetPosition({0, 1, 15});
    auto* box = zone->AddComponent<eng::BoxCollider>();
    // The zone spans z = 14 to 16, across the line of fire and well before the wall's face at 29.5
    // m, so a bullet stopped by it would leave the wall without a hit.
    box->size = {4, 4, 2};
    box->isTrigger = true;
    DamageProbe* wall = Target(eng::layer::Buildings, {0, 1, 30}, {4, 4, 1});
    Frames(1);
    ASSERT_NE(Fire(), nullptr);
    Frames(10);
    EXPECT_EQ(wall->hits.size(), 1u);
}

TEST_F(ProjectileTest, ARocketAtAnAimPointBurstsInTheFrameAfterPassingItThoughItStrikesNothing) {
    // The aim point hangs in the air; the rocket's wobble takes it past.
    HitData aim;
    aim.result = true;
    aim.position = {0, 6, 40};
    aim.distance = 40;
    // The marker is never moved to the aim point, so the closeness measured below is to
    // aim.position and not to this object.
    auto* marker = eng::GameObject::Create("Marker");
    eng::GameObject* rocket = ProjectileManager::AddProjectile("RpgRocket", {0, 6, 0}, {0, 0, 1}, aim, marker);
    ASSERT_NE(rocket, nullptr);
    ASSERT_NE(rocket->GetComponent<Rocket>(), nullptr);
    EXPECT_TRUE(rocket->GetComponent<Rocket>()->homeTo);
    float closest = 1e9f;
    int frames = 0;
    // The limit of 200 frames turns a rocket that never bursts into a failed check instead of an
    // endless loop.
    while (Explosions() == 0 && frames < 200) {
        Frames(1);
        ++frames;
        // Also read in the frame of the burst; the pointer stays good because the rocket returns
        // to its pool and is not destroyed.
        closest = std::min(closest, (rocket->transform().position() - aim.position).Length());
    }
    ASSERT_EQ(Explosions(), 1);
    EXPECT_LT(closest, 2.0f) << "it steered onto the point";
    // The straight flight takes 40 / 55 = 0.73 s, about 44 frames, which leaves some 15 for the
    // wobble.
    EXPECT_LT(frames, 60) << "40 m at 55 m/s";
    EXPECT_FALSE(rocket->activeSelf()) << "back in its pool";
}

TEST_F(ProjectileTest, AMissileFollowsAMovingVehicleAndFliesStraightAtABuilding) {
    auto* car = eng::GameObject::Create("Car");
    car->SetLayer(eng::layer::Vehicles);
    car->transform().SetPosition({0, 3, 60});
    HitData aim;
    aim.result = true;
    aim.position = car->transform().position();
    aim.distance = 60;
    eng::GameObject* missile = ProjectileManager::AddProjectile("Missile", {0, 3, 0}, {0, 0, 1}, aim, car);
    ASSERT_NE(missile, nullptr);
    auto* flight = missile->GetComponent<Missile>();
    ASSERT_NE(flight, nullptr);
    EXPECT_TRUE(flight->homeTo);
    // The car drives off sideways at 10 m/s; the missile's path bends after it.
    for (int i = 0; i < 60; ++i) {
        // The car moves before the frame runs, so the missile sees its newest position. The other
        // way round, endPosition would end one step of 0.17 m behind, far outside the 0.001 m
        // allowed below.
        car->transform().Translate({10.0f / 60, 0, 0}, eng::Space::World);
        Frames(1);
    }
    // Launched along +z from x = 0, the missile can gain x only by steering.
    EXPECT_GT(missile->transform().position().x, 2) << "it turned toward where the car went";
    EXPECT_GT(flight->projectileData.direction.x, 0.1f);
    ExpectNear(flight->projectileData.endPosition, car->transform().position(), 1e-3f, "the aim follows the car");

    auto* tower = eng::GameObject::Create("Tower");
    tower->SetLayer(eng::layer::Buildings);
    // The tower stands 30 m to the side of the launch direction, so a missile that steered at all
    // would leave x = 0.
    tower->transform().SetPosition({30, 3, 60});
    HitData atTower = aim;
    atTower.position = tower->transform().position();
    eng::GameObject* straight = ProjectileManager::AddProjectile("Missile", {0, 3, 0}, {0, 0, 1}, atTower, tower);
    ASSERT_NE(straight, nullptr);
    // The same type fired the same way homes on the car but not here, where the target is on the
    // Buildings layer.
    EXPECT_FALSE(straight->GetComponent<Missile>()->homeTo);
    Frames(30);
    EXPECT_NEAR(straight->transform().position().x, 0, 1e-3f) << "no steering, only its spin";
}

TEST_F(ProjectileTest, AFullBulletPoolHandsOutItsOldestBullet) {
    std::vector<eng::GameObject*> fired;
    // Shot into the empty sky with no frame in between, none of the bullets can strike or run out
    // of life, so all 100 are still in flight when the next is asked for.
    for (int i = 0; i < 100; ++i) fired.push_back(Fire("DefaultBullet", {0, 1, 0}, {0, 1, 0}));
    EXPECT_EQ(InFlight(), 100);
    eng::GameObject* extra = Fire("DefaultBullet", {0, 1, 0}, {0, 1, 0});
    EXPECT_EQ(extra, fired.front()) << "the first one fired flies again";
    EXPECT_EQ(InFlight(), 100);
    ASSERT_NE(extra->GetComponent<DefaultBullet>(), nullptr);
    // The reused object had a flight from its first shot; after two frames only the new one may be
    // left.
    Frames(2);
    EXPECT_EQ(extra->GetComponents<DefaultBullet>().size(), 1u) << "one flight, not two";
}

TEST_F(ProjectileTest, ATypeWithoutARecordIsCountedAndSkippedWithOneLineInTheLog) {
    // Capturing starts before the first shot, as the line is written only once.
    eng::LogCapture log;
    int before = Shots();
    EXPECT_EQ(Fire("Peashooter"), nullptr);
    EXPECT_EQ(Fire("Peashooter"), nullptr);
    // The shot counter advances even when no record is found and nothing is fired.
    EXPECT_EQ(Shots(), before + 2);
    EXPECT_EQ(InFlight(), 0);
    EXPECT_EQ(log.Count("Peashooter"), 1);
}

// A record naming a template that is not there.
class BrokenProjectileTest : public ProjectileTest {
protected:
    // Takes the shipped data and adds one record directly after the section's opening marker,
    // starting with its own line break, so the shipped records stay as they are.
    std::string SharedText() override {
        std::string shared = ReadContentFile("Data/Shared.txt");
        std::string at = "Projectiles_Begin";
        shared.insert(shared.find(at) + at.size(), "\r\nPlasma [#prefab:PlasmaBall, #speed:100.0, #damage:5.0]");
        return shared;
    }
};

TEST_F(BrokenProjectileTest, ARecordNamingAMissingTemplateLogsOnceAndFiresNothing) {
    eng::LogCapture log;
    EXPECT_EQ(Fire("Plasma"), nullptr);
    // The record's prefab name becomes a path: PlasmaBall is looked up as
    // Prefabs/Projectiles/PlasmaBall_Prefab.
    EXPECT_EQ(log.Count("[ProjectileManager] No template Prefabs/Projectiles/PlasmaBall_Prefab"), 1);
    // Counts all lines, not just this message, so a second shot that logged anything else would
    // fail too.
    size_t lines = log.lines().size();
    EXPECT_EQ(Fire("Plasma"), nullptr);
    EXPECT_EQ(log.lines().size(), lines) << "the next shots say nothing more";
    EXPECT_EQ(InFlight(), 0);
}

}  // namespace
}  // namespace brakk::test

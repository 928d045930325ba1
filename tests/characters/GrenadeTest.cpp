// Grenades: the throw's pace and ammunition, the lob at the aim point or 35 m along the view, the
// bounce off what no shot can hit, the fuse, and the blast on the first thing the path meets.
#include <gtest/gtest.h>

#include "characters/CombatFixture.h"
#include "characters/Explosive.h"
#include "characters/Grenade.h"
#include "core/data/GameData.h"
#include "engine/physics/Rigidbody.h"

namespace brakk::test {
namespace {

// Throws grenades in the combat level in two ways: through ExplosiveGrenade, which keeps the pace
// and the ammunition, or directly as a projectile through Throw, to follow a single flight.
class GrenadeTest : public CombatTest {
protected:
    // A running count, not the number of blasts now in progress. The fuse and landing tests take
    // any value above 0 as their own blast, so they rely on it starting from 0.
    int Explosions() const { return ExplosionManager::state().explosionCounter; }
    // A grenade from start lobbed at the aim result hit.
    Grenade* Throw(const eng::Vec3& start, const HitData& hit) {
        // The direction passed is fixed at +z; where the grenade really heads is worked out from
        // hit. The result is null if no projectile was made, so callers assert on it before use.
        eng::GameObject* g = ProjectileManager::AddProjectile("Grenade", start, {0, 0, 1}, hit);
        return g ? g->GetComponent<Grenade>() : nullptr;
    }
    // Builds an aim result without casting a ray. The distance is given apart from the point and
    // need not agree with it, which lets a test choose on which side of the reach a throw falls.
    static HitData AimAt(const eng::Vec3& point, float distance) {
        HitData hit;
        hit.result = true;
        hit.position = point;
        hit.distance = distance;
        return hit;
    }
    // A slab or wall on the layer nothing shoots at.
    void Prop(const eng::Vec3& position, const eng::Vec3& size) {
        auto* o = eng::GameObject::Create("Prop");
        o->SetLayer(eng::layer::Props);
        o->transform().SetPosition(position);
        o->AddComponent<eng::BoxCollider>()->size = size;
    }
};

TEST_F(GrenadeTest, HeldTheThrowButtonThrowsAtOnceThenAtItsPaceAndNotAtAllWithoutGrenades) {
    owner_ = eng::GameObject::Create("Thrower");
    ExplosiveGrenade grenade;
    grenade.Initialize(*owner_);
    EXPECT_EQ(grenade.explosiveData.type, "Grenade");
    grenade.explosiveData.sourceRof = grenade.explosiveData.rof = 1;
    grenade.explosiveData.ammo = 10;
    // One update with the button up, so that the first held update below counts as a fresh press.
    grenade.Update(false, HitData{});
    std::vector<float> throws;
    auto drive = [&](int frames, bool held) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (grenade.Update(held, HitData{})) throws.push_back(Now());
        }
    };
    // 150 frames are 2.5 seconds, so at one throw a second the throws come at about 0, 1 and 2
    // seconds, and the ammunition falls from 10 to 7.
    drive(150, true);
    ASSERT_EQ(throws.size(), 3u) << "at once, then every second";
    EXPECT_NEAR(throws[1] - throws[0], 1, 1.5f / 60);
    EXPECT_EQ(grenade.explosiveData.ammo, 7);
    // The last throw was only about half a second ago. A single frame with the button up is enough
    // to drop the rest of the wait.
    drive(1, false);
    drive(1, true);
    EXPECT_EQ(throws.size(), 4u) << "a fresh press throws at once";

    grenade.explosiveData.ammo = 0;
    int shots = Shots();
    drive(120, true);
    EXPECT_EQ(Shots(), shots);
    EXPECT_EQ(grenade.explosiveData.rof, 0) << "ready the moment there are grenades again";

    // The item has to be owned before the second grenade is initialised and used. Holding the
    // button for 200 frames must then leave its ammunition untouched.
    GameData::state().boughtShopItems.push_back("ShopItem3");
    ExplosiveGrenade endless;
    endless.Initialize(*owner_);
    int before = endless.explosiveData.ammo;
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        endless.Update(true, HitData{});
    }
    EXPECT_EQ(endless.explosiveData.ammo, before);
}

TEST_F(GrenadeTest, ItIsLobbedAtAnAimPointWithinReachElseThirtyFiveMetresAlongTheView) {
    eng::GameObject* camera = CameraManager::state().activeCamera.Get();
    Frames(1);
    eng::Vec3 start{0, 1.5f, 0};
    const struct {
        float hitDistance;
        bool atHit;
    } cases[] = {{30, true}, {40, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hitDistance);
        eng::Vec3 point{10, 0, c.hitDistance};
        Grenade* g = Throw(start, AimAt(point, c.hitDistance));
        ASSERT_NE(g, nullptr);
        // A hit at 30 is used as it is, while one at 40 is out of reach. With the camera as the
        // fixture sets it, the second aim point is {0, 1.5, 30}, straight ahead instead of off
        // toward x = 10.
        eng::Vec3 aim = c.atHit ? point : camera->transform().position() + camera->transform().forward() * 35;
        eng::Vec3 d = aim - start;
        eng::Vec3 expected = eng::Vec3{d.x, d.Length(), d.z}.Normalized();
        Frames(1);
        eng::Vec3 v = g->rigidSet->velocity();
        // Only the horizontal heading is compared. Gravity has already worked on the vertical part
        // during the frame of flight, so that part is checked for its sign alone.
        EXPECT_NEAR(eng::Vec3::Angle(eng::Vec3{v.x, 0, v.z}, eng::Vec3{expected.x, 0, expected.z}), 0, 0.5f)
            << "heading for the aim point";
        EXPECT_GT(v.y, 0) << "lobbed upward";
        eng::Destroy(&g->gameObject());
        Frames(1);
    }
}

TEST_F(GrenadeTest, ItBouncesOffWhatNoShotHitsAndGoesOffWhenItsFuseEnds) {
    // A yard of props: nothing in it is on a layer shots hit.
    Prop({0, 0.25f, 0}, {60, 0.5f, 60});
    // The near face of the wall is at z = 8 - 0.5 = 7.5, which is where the grenade is aimed.
    Prop({0, 3, 8}, {20, 6, 1});
    Frames(1);
    Grenade* g = Throw({0, 1.5f, 0}, AimAt({0, 1, 7.5f}, 7.5f));
    ASSERT_NE(g, nullptr);
    // Kept apart from the component because the object outlives the blast: it is switched off and
    // returned to its pool, not destroyed, so it can still be asked whether it is active.
    eng::GameObject* object = &g->gameObject();
    float thrownAt = Now();
    bool bounced = false;
    float wentOff = -1;
    // Six seconds leave room for the five-second fuse and still end the loop if nothing goes off.
    // The throw goes toward +z, so a clearly negative z velocity means that it came back off the
    // wall.
    for (int i = 0; i < 60 * 6 && wentOff < 0; ++i) {
        Frames(1);
        if (Explosions() > 0) wentOff = Now() - thrownAt;
        else if (g->rigidSet && g->rigidSet->velocity().z < -0.5f) bounced = true;
    }
    EXPECT_TRUE(bounced) << "off the wall";
    EXPECT_NEAR(wentOff, 5, 2.0f / 60) << "at the end of the fuse";
    EXPECT_FALSE(object->activeSelf()) << "back in its pool";
}

TEST_F(GrenadeTest, ItGoesOffOnTheGroundItLandsOnAndHurtsWhatStandsThere) {
    // Beside where it comes down, clear of its path.
    DamageProbe* soldier = Target(eng::layer::Enemies, {2, 1, 10}, {0.6f, 2, 0.6f});
    Frames(1);
    Grenade* g = Throw({0, 1.5f, 0}, AimAt({0, 0, 10}, 10));
    ASSERT_NE(g, nullptr);
    float thrownAt = Now();
    // The limit of 300 frames is as long as the fuse itself, so the check of under 3 seconds is
    // what tells a blast on landing from one at the end of the fuse.
    ASSERT_TRUE(engine->RunUntil([&] { return Explosions() > 0; }, 300));
    EXPECT_LT(Now() - thrownAt, 3) << "on landing, long before the fuse";
    // Half a second more gives the blast time to do its damage, and would also reveal a second hit
    // on the same soldier.
    engine->RunFrames(30);
    ASSERT_EQ(soldier->hits.size(), 1u);
    EXPECT_GT(soldier->hits[0].damage, 10);
    EXPECT_EQ(soldier->hits[0].sender.Get(), nullptr) << "a grenade's blast has no sender";
}

}  // namespace
}  // namespace brakk::test

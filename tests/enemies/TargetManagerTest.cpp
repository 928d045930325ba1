// The player as the computer's units see him: nobody before he exists or once he has died, the
// vehicle he drives while he drives, and the three distances from the asker.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/CharacterFixture.h"
#include "enemies/TargetManager.h"

namespace brakk::test {
namespace {

class TargetManagerTest : public CharacterTest {};

// Checks the flag, the object and the three distances together, so a result that drops the flag
// but keeps an old object or distance still fails.
void ExpectNoTarget(const TargetData& data) {
    EXPECT_FALSE(data.target);
    EXPECT_EQ(data.gameObject.Get(), nullptr);
    EXPECT_TRUE(std::isinf(data.distance));
    EXPECT_TRUE(std::isinf(data.distanceLeveled));
    EXPECT_TRUE(std::isinf(data.verticalOffset));
}

TEST_F(TargetManagerTest, NoTargetBeforeTheAvatarExistsNorAfterHeDied) {
    auto* asker = eng::GameObject::Create("Asker");
    ExpectNoTarget(TargetManager::GetTargetData(*asker));

    Brakk* brakk = MakeBrakk();
    ASSERT_TRUE(TargetManager::GetTargetData(*asker).target);
    // With 1 health left, a single shot of 5 damage is enough to kill him.
    brakk->characterData.health = 1;
    ProjectileData shot;
    shot.damage = 5;
    brakk->Damage(shot, HitData{});
    // The frame between the hit and the question means the target has to be gone by the next
    // frame, not inside the Damage call itself.
    engine->RunFrames(1);
    ExpectNoTarget(TargetManager::GetTargetData(*asker));
}

TEST_F(TargetManagerTest, AnAskerAboveAndAwayGetsStraightLevelledAndVerticalDistances) {
    Brakk* brakk = MakeBrakk({10, 0, 5});
    eng::Vec3 feet = brakk->transform().position();
    auto* asker = eng::GameObject::Create("Asker");
    // Whole-number triangles: 24 and 32 along the ground give 40, and 40 with 30 upward gives 50.
    // The three results differ, so mixing two of them up shows.
    asker->transform().SetPosition(feet + eng::Vec3{24, 30, 32});

    TargetData data = TargetManager::GetTargetData(*asker);
    EXPECT_TRUE(data.target);
    EXPECT_EQ(data.gameObject.Get(), &brakk->gameObject());
    EXPECT_FLOAT_EQ(data.distance, 50);
    EXPECT_FLOAT_EQ(data.distanceLeveled, 40);
    EXPECT_FLOAT_EQ(data.verticalOffset, 30);
    // SetVec is shared state left behind by the query above, so it is read before the next
    // GetTargetData call.
    EXPECT_FLOAT_EQ(TargetManager::state().SetVec.y, feet.y + 30) << "levelled at the asker's height";

    asker->transform().SetPosition(feet - eng::Vec3{0, 2, 0});
    // The offset is signed, the asker's height minus the target's: 2 below gives -2.
    EXPECT_FLOAT_EQ(TargetManager::GetTargetData(*asker).verticalOffset, -2) << "below the target";
}

TEST_F(TargetManagerTest, WhileHeDrivesTheTargetIsTheVehicle) {
    Brakk* brakk = MakeBrakk();
    auto* tank = eng::GameObject::Create("Tank_Prefab");
    tank->transform().SetPosition({30, 0, 0});
    // The two vehicle fields are set by hand, with no boarding played, so the switch of target
    // rests on this data alone.
    brakk->vehicleData.isInVehicle = true;
    brakk->vehicleData.vehicle = tank;
    auto* asker = eng::GameObject::Create("Asker");
    asker->transform().SetPosition({30, 0, 20});

    TargetData data = TargetManager::GetTargetData(*asker);
    EXPECT_EQ(data.gameObject.Get(), tank);
    EXPECT_FLOAT_EQ(data.position.x, 30);
    EXPECT_FLOAT_EQ(data.distance, 20);
}

}  // namespace
}  // namespace brakk::test

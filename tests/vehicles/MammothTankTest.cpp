// The heavy tank on its shipped record: the player's cannons start from the second muzzle and
// the launcher from its second, both weapons fire in the same frame, grenades go to one marker
// under the camera centre that every heavy tank shares; the computer fires five shells, six
// grenades and then holds its fire for five seconds.
#include <gtest/gtest.h>

#include "camera/CameraManager.h"
#include "characters/Projectile.h"
#include "characters/ProjectileManager.h"
#include "vehicles/MammothTank.h"
#include "vehicles/MammothTankControllers.h"
#include "vehicles/VehicleFixture.h"

namespace brakk::test {
namespace {

class MammothTankTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        ProjectileManager::Initialize();
    }
    MammothTank* Make(VehicleManager::CONTROLLER kind, const eng::Vec3& at = {0, 0, 0}) {
        Vehicle* v = VehicleManager::AddVehicle("MammothTank", kind, At(at));
        EXPECT_NE(v, nullptr);
        if (v) v->SetVehicleActive(true);
        return dynamic_cast<MammothTank*>(v);
    }
    static int Shots() { return ProjectileManager::state().projectileCounter; }
    // The start points of the flying projectiles, oldest first.
    static std::vector<eng::Vec3> Starts() {
        std::vector<eng::Vec3> at;
        for (auto* p : ProjectileManager::state().projectileHolder->GetComponentsInChildren<Projectile>())
            at.push_back(p->projectileData.startPosition);
        return at;
    }
    static bool Nearer(const eng::Vec3& p, const eng::Ref<eng::GameObject>& a, const eng::Ref<eng::GameObject>& b) {
        return (p - a->transform().position()).Length() < (p - b->transform().position()).Length();
    }
};

TEST_F(MammothTankTest, ThePlayersCannonsAndLauncherStartFromTheirSecondMuzzlesAndFireTogether) {
    Brakk* brakk = MakeBrakk({-8, 0.05f, 0});
    MammothTank* tank = Make(VehicleManager::CONTROLLER::Empty);
    ASSERT_TRUE(tank);
    EXPECT_TRUE(tank->usable());
    EXPECT_TRUE(tank->mammothTankData.launcher && tank->mammothTankData.muzzleFlash4);
    EXPECT_FLOAT_EQ(tank->trackSpeedMultiplier, 0.01f);
    engine->RunFrames(2);
    tank->EnterVehicle(VehicleManager::CONTROLLER::User, brakk->gameObject());
    auto* user = dynamic_cast<MammothTankUserController*>(tank->controller.Get());
    ASSERT_TRUE(user);
    engine->RunFrames(2);
    int before = Shots();
    Play(eng::InputScript().At(0).MouseDown(eng::MouseButton::Left).MouseDown(eng::MouseButton::Right));
    engine->RunFrames(1);
    EXPECT_EQ(Shots(), before + 2) << "a shell and a grenade in the same frame";
    EXPECT_EQ(user->currentBarrel1, 1);
    EXPECT_EQ(user->currentBarrel2, 1);
    // The shell flies among the projectiles (the grenade in its own pool).
    std::vector<eng::Vec3> starts = Starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(Nearer(starts[0], tank->mammothTankData.muzzleFlash2, tank->tankData.muzzleFlash1))
        << "the first shell leaves the second cannon";
    Play(eng::InputScript().At(0).MouseUp(eng::MouseButton::Left).MouseUp(eng::MouseButton::Right));
    engine->RunFrames(2);
    EXPECT_FLOAT_EQ(tank->tankData.currentRof, 0);
    EXPECT_FLOAT_EQ(tank->mammothTankData.currentRof2, 0);

    // At open sky the marker goes a kilometre out along the camera; a second heavy tank shares it.
    eng::GameObject* camera = CameraManager::state().activeCamera.Get();
    camera->transform().SetPositionAndRotation({0, 10, 0}, eng::Quat::LookRotation(eng::Vec3{0, 1, 1}.Normalized()));
    user->Aim();
    eng::GameObject* marker = user->grenadeTarget.Get();
    ASSERT_TRUE(marker);
    EXPECT_LT((marker->transform().position() - (eng::Vec3{0, 10, 0} + eng::Vec3{0, 1, 1}.Normalized() * 1000)).Length(), 0.01f);
    MammothTank* second = Make(VehicleManager::CONTROLLER::Empty, {30, 0, 0});
    second->EnterVehicle(VehicleManager::CONTROLLER::User, *eng::GameObject::Create("Someone"));
    EXPECT_EQ(dynamic_cast<MammothTankUserController*>(second->controller.Get())->grenadeTarget.Get(), marker);
}

TEST_F(MammothTankTest, AComputerHeavyTankFiresFiveShellsSixGrenadesThenHoldsForFiveSeconds) {
    Brakk* brakk = MakeBrakk({20, 0.05f, 30});
    brakk->characterData.godMode = true;
    MammothTank* tank = Make(VehicleManager::CONTROLLER::AI);
    ASSERT_TRUE(tank);
    auto* ai = dynamic_cast<MammothTankAIController*>(tank->controller.Get());
    ASSERT_TRUE(ai);
    int before = Shots();
    ASSERT_TRUE(engine->RunUntil([&] { return ai->state == MammothTankAIController::State::COOLDOWN; }, 60 * 40));
    EXPECT_EQ(Shots(), before + 11);
    RunSeconds(4.8f);
    EXPECT_EQ(Shots(), before + 11) << "holding its fire";
    ASSERT_TRUE(engine->RunUntil([&] { return Shots() > before + 11; }, 60 * 10)) << "and a fresh cycle";
    EXPECT_EQ(ai->cooldown, 6);
}

}  // namespace
}  // namespace brakk::test

// The city breaking as the player sees it, drawn in a window (under xvfb-run): red barrels on a
// pavement going up in a fireball that sets off their neighbours, thrown high as debris, and a
// building sinking into the street in its own cloud of dust with blasts round its base.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "characters/Brakk.h"
#include "core/GenericFunctionsScript.h"
#include "core/data/Scripts.h"
#include "engine/render/Camera.h"
#include "flow/StartUpFixture.h"
#include "support/Screenshot.h"
#include "support/SystemLibraryAllocations.h"
#include "world/DestructibleBuilding.h"
#include "world/ProjectileData.h"

namespace brakk::test {
namespace {

bool IsFire(const eng::Color& c) { return c.r > 0.85f && c.g > 0.45f && c.r > c.b + 0.25f; }
// Pale warm grey, as the dust of a fallen building.
bool IsDust(const eng::Color& c) {
    return c.r > 0.5f && c.r < 0.92f && c.r >= c.b && c.r - c.b < 0.16f && std::abs(c.r - c.g) < 0.06f;
}

class DestructionScreenshotTest : public StartUpTest {
protected:
    // Brakk in the street looking at a point, the camera settled behind him.
    void StandLookingAt(const eng::Vec3& at, const eng::Vec3& target) {
        Brakk* brakk = Scripts::state().brakk.Get();
        ASSERT_NE(brakk, nullptr);
        brakk->transform().SetPositionAndRotation(at, eng::Quat::LookRotation(eng::Vec3{target.x - at.x, 0, target.z - at.z}));
        engine->RunFrames(40);
    }
    template <class T>
    T* Breakable(const std::string& name) {
        eng::GameObject* g = eng::GameObject::Find(name);
        return g ? g->GetComponent<T>() : nullptr;
    }
    static void Hit(Destructible& d) {
        ProjectileData lethal;
        lethal.damage = 1e6f;
        d.Damage(lethal, HitData{});
    }
};

TEST_F(DestructionScreenshotTest, RedBarrelsGoUpTogetherAndABuildingSinksInDust) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
    SystemLibraryAllocations systemLibrary;
    BootToGameInAWindow(640, 360);

    // Three red barrels on the pavement across the street.
    auto* first = Breakable<Destructible>("RedBarrel_1_2_13");
    ASSERT_TRUE(first);
    const eng::Vec3 barrel = first->transform().position();
    // Looking past them, so that he does not stand in the way.
    StandLookingAt({barrel.x, 0.1f, 2}, barrel + eng::Vec3{3, 0, 0});
    Screenshot before = Screenshot::Keep(*engine, "BarrelsBefore");
    ASSERT_EQ(before.width, 640);
    Hit(*first);
    engine->RunFrames(8);
    Screenshot boom = Screenshot::Keep(*engine, "BarrelsBlowUp");
    EXPECT_GT(boom.CountNear(barrel, 50, IsFire), before.CountNear(barrel, 50, IsFire) + 600) << "a fireball";
    for (const char* name : {"RedBarrel_1_2_12", "RedBarrel_1_2_14"}) {
        auto* other = Breakable<Destructible>(name);
        EXPECT_TRUE(other && other->destructibleData.destroyed) << name << " goes up with it";
    }
    EXPECT_GT(first->transform().position().y, barrel.y + 1) << "thrown up as debris";

    // A low building on the corner across the crossing.
    auto* building = Breakable<DestructibleBuilding>("Building_3_4_0");
    ASSERT_TRUE(building);
    const eng::Vec3 standing = building->transform().position();
    StandLookingAt({-2, 0.1f, 62}, standing);
    Screenshot whole = Screenshot::Keep(*engine, "BuildingBefore");
    Hit(*building);
    engine->RunFrames(91);
    Screenshot sinking = Screenshot::Keep(*engine, "BuildingSinks");
    EXPECT_NEAR(building->transform().position().y, standing.y - 7.5f * 1.5f, 0.6f) << "a second and a half at 7.5 m a second";
    const eng::Vec3 foot = standing - eng::Vec3{0, building->height / 2, 0};
    EXPECT_GT(sinking.CountNear(foot, 90, IsDust), whole.CountNear(foot, 90, IsDust) + 1500) << "sunk in its dust";
}

}  // namespace
}  // namespace brakk::test

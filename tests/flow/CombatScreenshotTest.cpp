// Shooting as the player sees it, drawn in a window (under xvfb-run): the flash at the muzzle and
// the sparks where the shot struck, and an explosion's fireball filling its part of the view.
#include <gtest/gtest.h>

#include <cstdlib>

#include "camera/CameraManager.h"
#include "characters/Brakk.h"
#include "characters/ProjectileManager.h"
#include "core/data/Scripts.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "flow/StartUpFixture.h"
#include "support/Screenshot.h"
#include "support/SystemLibraryAllocations.h"
#include "world/ExplosionManager.h"
#include "world/ImpactManager.h"

namespace brakk::test {
namespace {

// The gap between red and blue keeps white out: (0.95, 0.6, 0.3) passes, while (1, 1, 1) fails
// with a gap of 0.
bool IsFire(const eng::Color& c) { return c.r > 0.85f && c.g > 0.45f && c.r > c.b + 0.25f; }

class CombatScreenshotTest : public StartUpTest {
protected:
    // Moves the mouse by -100 in all, in ten steps with three frames after each, then gives the
    // view 30 more frames to settle before anything is measured.
    void LookDown() {
        for (int i = 0; i < 10; ++i) {
            Play(eng::InputScript().At(0).MouseMoveBy({0, -10}));
            engine->RunFrames(3);
        }
        engine->RunFrames(30);
    }
};

TEST_F(CombatScreenshotTest, AShotFlashesAtTheMuzzleAndSparksWhereItStrikesAndAnExplosionBlazes) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
    SystemLibraryAllocations systemLibrary;
    BootToGameInAWindow(640, 360);
    Brakk* brakk = Scripts::state().brakk.Get();
    ASSERT_NE(brakk, nullptr);
    LookDown();

    // Both counters are read before the trigger is pulled, so the waits below respond to this shot
    // and not to earlier ones.
    int shots = ProjectileManager::state().projectileCounter;
    int impacts = ImpactManager::state().impactCounter;
    Play(eng::InputScript().At(0).MouseDown(eng::MouseButton::Left));
    // Stops on the first frame that counts a new projectile, within 60 frames, so the picture is
    // taken while the brief flash can still be seen.
    ASSERT_TRUE(engine->RunUntil([&] { return ProjectileManager::state().projectileCounter > shots; }, 60));
    ASSERT_TRUE(brakk->hitData.result) << "the shot struck the street";
    // Muzzle and hit point are kept as values here, because the sparks and the explosion are
    // checked against them many frames later.
    eng::Vec3 muzzle = brakk->weapon->bulletOrigin();
    eng::Vec3 struck = brakk->hitData.position;
    Screenshot shot = Screenshot::Take(*engine);
    ASSERT_EQ(shot.width, 640);
    EXPECT_GE(shot.CountNear(muzzle, 8, IsFire), 4) << "the muzzle flash";
    Play(eng::InputScript().At(0).MouseUp(eng::MouseButton::Left));
    // The sparks are photographed as soon as the impact is counted; waiting longer could miss
    // them.
    ASSERT_TRUE(engine->RunUntil([&] { return ImpactManager::state().impactCounter > impacts; }, 10)) << "the bullet landed";
    EXPECT_GE(Screenshot::Take(*engine).CountNear(struck, 8, IsFire), 2) << "the ricochet's sparks";
    // Lets flash and sparks die down, so that they do not swell the count taken before the
    // explosion.
    engine->RunFrames(30);

    // On the street where the shot struck.
    eng::Vec3 blast = struck + eng::Vec3{0, 1, 0};
    // Fire-coloured pixels already in view are the baseline: with 50 of them, the blast must show
    // more than 850.
    int before = Screenshot::Take(*engine).CountNear(blast, 40, IsFire);
    ASSERT_NE(ExplosionManager::AddExplosion("Deluxe", blast), nullptr);
    engine->RunFrames(6);
    Screenshot boom = Screenshot::Take(*engine);
    EXPECT_GT(boom.CountNear(blast, 40, IsFire), before + 800) << "a fireball across the middle of the view";
}

}  // namespace
}  // namespace brakk::test

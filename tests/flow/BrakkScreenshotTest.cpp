// Brakk running down the street as the player sees him, drawn in a window (under xvfb-run): the
// red bandana on top and the green fatigues below it, where the camera shows him.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "characters/Brakk.h"
#include "core/data/Scripts.h"
#include "engine/anim/Animator.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "flow/StartUpFixture.h"
#include "support/Screenshot.h"
#include "support/SystemLibraryAllocations.h"

namespace brakk::test {
namespace {

// Red has to be more than twice green and blue, so a bright but less saturated colour fails: (0.6,
// 0.2, 0.2) passes, (0.6, 0.35, 0.2) does not, since 2 * 0.35 is 0.7.
bool IsBandana(const eng::Color& c) { return c.r > 0.45f && c.r > 2 * c.g && c.r > 2 * c.b; }
// Small margins instead of ratios let a dull green pass, such as (0.30, 0.35, 0.25); a grey fails
// because its channels are equal.
bool IsFatigues(const eng::Color& c) { return c.g > c.r + 0.03f && c.g > c.b + 0.05f; }

class BrakkScreenshotTest : public StartUpTest {
protected:
    // Whether a pixel near where the camera shows the point passes the test.
    bool Near(const Screenshot& shot, const eng::Vec3& world, const std::function<bool(const eng::Color&)>& is) {
        eng::Vec3 p = eng::Camera::main()->WorldToScreenPoint(world);
        // Samples a 7 by 7 block, three pixels each way, so a small offset of the drawn part from
        // its transform is tolerated.
        for (float dy = -3; dy <= 3; ++dy)
            for (float dx = -3; dx <= 3; ++dx) {
                float x = p.x + dx, y = p.y + dy;
                // The bounds are tested before At reads the picture; a point wholly outside the
                // view gives false.
                if (x >= 0 && y >= 0 && x < shot.width && y < shot.height && is(shot.At({x, y}))) return true;
            }
        return false;
    }
    eng::Vec3 At(const Brakk& brakk, const char* part) {
        // A missing part is recorded as a failure, and his own position stands in so that the
        // remaining checks still run.
        eng::Transform* t = brakk.transform().Find(part);
        EXPECT_NE(t, nullptr) << part;
        return t ? t->position() : brakk.transform().position();
    }
};

TEST_F(BrakkScreenshotTest, RunningDownTheStreetInHisBandanaAndFatigues) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
    SystemLibraryAllocations systemLibrary;
    BootToGameInAWindow(640, 360);
    Brakk* brakk = Scripts::state().brakk.Get();
    ASSERT_NE(brakk, nullptr);
    eng::Vec3 start = brakk->transform().position();

    // The key is held until frame 80, past the 40 + 3 * 9 = 67 frames run below, so he is still
    // running at each moment checked.
    Play(eng::InputScript().At(0).KeyDown(eng::Key::UpArrow).At(80).KeyUp(eng::Key::UpArrow));
    engine->RunFrames(40);
    for (int moment = 0; moment < 3; ++moment) {
        SCOPED_TRACE(moment);
        Screenshot shot = Screenshot::Take(*engine);
        ASSERT_EQ(shot.width, 640);
        EXPECT_EQ(brakk->animator->GetCurrentStateName(0), "Move");
        EXPECT_TRUE(Near(shot, At(*brakk, "Body/Hips/Spine/Torso/Head/Bandana"), IsBandana)) << "the red top";
        // Either shoulder is enough, as the body may hide the other; the shins below are treated
        // alike.
        EXPECT_TRUE(Near(shot, At(*brakk, "Body/Hips/Spine/Torso/ArmL/Shoulder"), IsFatigues) ||
                    Near(shot, At(*brakk, "Body/Hips/Spine/Torso/ArmR/Shoulder"), IsFatigues))
            << "green fatigues on the shoulders";
        EXPECT_TRUE(Near(shot, At(*brakk, "Body/Hips/LegL/ShinL"), IsFatigues) ||
                    Near(shot, At(*brakk, "Body/Hips/LegR/ShinR"), IsFatigues))
            << "a leg below him";
        engine->RunFrames(9);
    }
    EXPECT_GT((brakk->transform().position() - start).Length(), 2.0f) << "he ran";
}

}  // namespace
}  // namespace brakk::test

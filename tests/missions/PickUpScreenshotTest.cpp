// Pick-ups as the player sees them down the street, drawn in a window (under xvfb-run): each
// kind's model in its own bright colour where the camera shows it, even thirty metres away.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "characters/Brakk.h"
#include "core/data/Scripts.h"
#include "flow/StartUpFixture.h"
#include "core/data/Data.h"
#include "missions/MissionManager.h"
#include "missions/PickUpManager.h"
#include "support/Screenshot.h"
#include "support/SystemLibraryAllocations.h"

namespace brakk::test {
namespace {

bool IsCash(const eng::Color& c) { return c.g > 0.35f && c.g > c.r + 0.12f && c.g > c.b + 0.12f; }
bool IsGold(const eng::Color& c) { return c.r > 0.5f && c.g > 0.35f && c.b < 0.6f * c.g; }
bool IsRuby(const eng::Color& c) { return c.r > 0.4f && c.r > 2.5f * c.g && c.r > 2 * c.b; }
bool IsMedKit(const eng::Color& c) { return c.r > 0.55f && std::abs(c.r - c.g) < 0.1f && std::abs(c.r - c.b) < 0.15f; }

class PickUpScreenshotTest : public StartUpTest {};

TEST_F(PickUpScreenshotTest, EachKindShowsInItsColourDownTheStreet) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
    SystemLibraryAllocations systemLibrary;
    BootToGameInAWindow(640, 360);
    Brakk* brakk = Scripts::state().brakk.Get();
    ASSERT_NE(brakk, nullptr);
    eng::Vec3 at = brakk->transform().position();
    eng::Vec3 ahead = brakk->transform().forward(), side = brakk->transform().right();
    struct Shown {
        const char* kind;
        float distance, across;
        bool (*is)(const eng::Color&);
        eng::Ref<eng::GameObject> object;
    } shown[] = {{"CashBig", 9, -3, IsCash}, {"Gold", 9, 3, IsGold}, {"HealthBig", 14, -1.5f, IsMedKit}, {"Ruby", 30, 1.5f, IsRuby}};
    for (Shown& s : shown) {
        s.object = PickUpManager::AddPickUp(s.kind, at + ahead * s.distance + side * s.across);
        ASSERT_TRUE(s.object) << s.kind;
    }
    // Another test's window taking the focus must not pause the game under its pause screen.
    MissionManager::state().missionInProgress = false;
    if (Data::state().pause) Level()->UnPauseGame();
    engine->RunFrames(20);
    ASSERT_FALSE(Data::state().pause);
    Screenshot shot = Screenshot::Take(*engine);
    ASSERT_EQ(shot.width, 640);
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.kind);
        ASSERT_TRUE(s.object) << "still lying there";
        EXPECT_TRUE(shot.Near(s.object->transform().Find("Model")->position(), s.is, 4));
    }
}

}  // namespace
}  // namespace brakk::test

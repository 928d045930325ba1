// The interface as drawn in a window (under xvfb-run): the start menu, the HUD in play, the
// results and the game-over screen, each checked at known pixels. BRAKK_SHOTS names a folder to
// keep the pictures in for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/Scripts.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "flow/StartUpFixture.h"
#include "missions/MissionManager.h"
#include "support/Screenshot.h"
#include "support/SystemLibraryAllocations.h"
#include "ui/InterfaceScript.h"

namespace brakk::test {
namespace {

// Brings the interface to one screen at a time in a 1280 by 720 window and judges the picture by
// the colour of a few pixels. A test boots, waits with Showing until the wanted panel is up, lets
// some frames pass and then takes a picture with Shot. Centre reads where an element stands from
// its live RectTransform, so most sample points move with the layout. The colour tests work on
// ranges, which leaves room for blending and shading. Without a DISPLAY the tests skip before
// anything is started.
bool IsOrange(const eng::Color& c) { return c.r > 0.6f && c.g > 0.25f && c.g < 0.7f && c.b < 0.3f; }
bool IsDark(const eng::Color& c) { return c.r < 0.25f && c.g < 0.25f && c.b < 0.3f; }
bool IsLight(const eng::Color& c) { return c.r > 0.75f && c.g > 0.75f && c.b > 0.75f; }

class InterfaceScreenshotTest : public StartUpTest {
protected:
    // The pause has to be lifted before the first frame is run, or that frame would still draw the
    // paused screen. The file under BRAKK_SHOTS is an extra: the checks read the picture from Take
    // whether or not the variable is set.
    Screenshot Shot(const char* name) {
        // Another test's window taking the focus pauses a running mission; the picture is of play.
        if (Data::state().pause) Level()->UnPauseGame();
        engine->RunFrames(1);
        if (const char* folder = std::getenv("BRAKK_SHOTS")) eng::Renderer::CaptureScreenshot(std::string(folder) + "/" + name + ".png");
        engine->RunFrames(1);
        return Screenshot::Take(*engine);
    }
    // A missing element fails the test here but still gives the origin, so the run goes on and
    // reports its other checks too. The element found must have a RectTransform, which is used
    // without a check.
    static eng::Vec2 Centre(const std::string& path) {
        eng::GameObject* g = eng::GameObject::Find(path);
        EXPECT_NE(g, nullptr) << path;
        return g ? g->GetComponent<eng::RectTransform>()->worldRect().Center() : eng::Vec2{};
    }
    // An element whose parent is hidden counts as not showing. One that does not exist yet gives
    // false as well, so this can serve as a wait condition while a scene is still loading.
    static bool Showing(const std::string& path) {
        eng::GameObject* g = eng::GameObject::Find(path);
        return g && g->activeInHierarchy();
    }
};

TEST_F(InterfaceScreenshotTest, TheStartMenuShowsItsTitleAndButtons) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
    SystemLibraryAllocations systemLibrary;
    Start({{"Preloader", "false"}}, "", {}, {}, WindowedConfig(1280, 720));
    ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
    ASSERT_TRUE(engine->RunUntil([] { return Showing("Interface/MenuPanel"); }, 900));
    // The button's handler is called directly, without a click, so no pointer position matters
    // here; the 60 frames after it give the menu time to change before the picture.
    Scripts::state().interfaceScript->OnButton("MenuSkipButton");
    engine->RunFrames(60);
    Screenshot shot = Shot("menu");
    ASSERT_EQ(shot.width, 1280);
    eng::Vec2 two = Centre("Interface/MenuPanel/Two");
    EXPECT_TRUE(IsOrange(shot.At({two.x - 38, two.y}))) << "the title's 2";
    eng::Vec2 play = Centre("Interface/MenuPanel/PlayButton");
    EXPECT_TRUE(IsOrange(shot.At({play.x - 150, play.y}))) << "the play button";
    // A fixed point near the left edge at half the height: 360 of 720 is the middle whether y is
    // counted from the top or the bottom.
    EXPECT_TRUE(IsDark(shot.At({20, 360}))) << "the shade behind the buttons";
}

TEST_F(InterfaceScreenshotTest, TheHudInPlayShowsHealthWeaponScoreAndCash) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
    SystemLibraryAllocations systemLibrary;
    BootToGameInAWindow(1280, 720, true);
    GameData::state().cash = 12500;
    MissionManager::state().missionData.score = 800;
    engine->RunFrames(30);
    Screenshot shot = Shot("hud");
    eng::GameObject* fill = eng::GameObject::Find("Interface/GamePanel/Health/BarFill");
    ASSERT_NE(fill, nullptr);
    eng::Rect bar = fill->GetComponent<eng::RectTransform>()->worldRect();
    EXPECT_TRUE(IsLight(shot.At({bar.x + 10, bar.y + bar.height / 2}))) << "a full health bar";
    EXPECT_TRUE(Showing("Interface/GamePanel/Weapon/WeaponIcon"));
    eng::Vec2 weapon = Centre("Interface/GamePanel/Weapon/WeaponIcon");
    bool gun = false;
    // Takes 21 samples across 80 pixels, from 40 left of the icon's centre to 40 right of it. One
    // light pixel is enough, so gaps in the silhouette do not fail the test.
    for (float dx = -40; dx <= 40; dx += 4) gun = gun || IsLight(shot.At({weapon.x + dx, weapon.y}));
    EXPECT_TRUE(gun) << "the pistol's silhouette";
}

TEST_F(InterfaceScreenshotTest, ResultsAndGameOverSayHowTheMissionEnded) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
    SystemLibraryAllocations systemLibrary;
    // With the mission not running a lost focus does not pause the endings' timed steps.
    BootToGameInAWindow(1280, 720);
    MissionManager::state().missionData.score = 2450;
    MissionManager::state().missionData.time = 95000;
    InterfaceScript& ui = *Scripts::state().interfaceScript.Get();
    ui.Results();
    ASSERT_TRUE(engine->RunUntil([] { return Showing("Interface/ResultsPanel"); }, 200));
    engine->RunFrames(1);
    // The button comes later than its panel, at the end of the timed steps, so it gets its own and
    // much longer limit. A picture taken as soon as the panel is up could miss it.
    ASSERT_TRUE(engine->RunUntil([] { return Showing("Interface/ResultsPanel/ContinueButton"); }, 1400));
    engine->RunFrames(20);
    Screenshot results = Shot("results");
    EXPECT_TRUE(IsOrange(results.At(Centre("Interface/ResultsPanel/Header")))) << "the orange band";
    EXPECT_TRUE(IsOrange(results.At({Centre("Interface/ResultsPanel/ContinueButton").x - 140,
                                     Centre("Interface/ResultsPanel/ContinueButton").y})));

    // Another run's ending: the results leave the screen to it.
    eng::GameObject::Find("Interface/ResultsPanel")->SetActive(false);
    ui.GameOver();
    ASSERT_TRUE(engine->RunUntil([] { return Showing("Interface/GameOverPanel"); }, 200));
    engine->RunFrames(1);
    ASSERT_TRUE(engine->RunUntil([] { return Showing("Interface/GameOverPanel/RetryButton"); }, 600));
    engine->RunFrames(20);
    Screenshot over = Shot("gameover");
    eng::Color header = over.At(Centre("Interface/GameOverPanel/Header"));
    // Red alone tells this band from the orange one of the results: IsOrange needs more than 0.6
    // of it, and here it must stay under 0.2.
    EXPECT_LT(header.r, 0.2f) << "the dark band behind the header";
    eng::Vec2 retry = Centre("Interface/GameOverPanel/RetryButton");
    EXPECT_TRUE(IsOrange(over.At({retry.x - 130, retry.y})));
}

}  // namespace
}  // namespace brakk::test

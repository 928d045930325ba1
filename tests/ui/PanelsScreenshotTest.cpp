// The settings screen and the shop as the player sees them (under xvfb-run): the chosen button of
// a group on its orange pill, the others plain; the shop's tiles with their pictures and the price
// on the buy button. BRAKK_TEST_SHOTS=folder keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "engine/ui/RectTransform.h"
#include "flow/StartUpFixture.h"
#include "support/Screenshot.h"
#include "support/SystemLibraryAllocations.h"

namespace brakk::test {
namespace {

bool IsOrange(const eng::Color& c) { return c.r > 0.8f && c.g > 0.45f && c.g < 0.75f && c.b < 0.3f; }

class PanelsScreenshotTest : public StartUpTest {
protected:
    eng::GameObject& Panel(const char* name) {
        return eng::GameObject::Find("Interface")->transform().Find(name)->gameObject();
    }
    eng::Vec2 CentreOf(eng::GameObject& root, const std::string& path) {
        return root.transform().Find(path)->gameObject().GetComponent<eng::RectTransform>()->worldRect().Center();
    }
};

TEST_F(PanelsScreenshotTest, TheSettingsShowTheChosenButtonsAndTheShopItsItems) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
    SystemLibraryAllocations systemLibrary;
    BootToGameInAWindow(1280, 720);
    Data::state().music = true;
    eng::GameObject& settings = Panel("SettingsPanel");
    settings.SetActive(true);
    RunUnpaused(3);
    Screenshot shot = Screenshot::Keep(*engine, "settings");
    ASSERT_EQ(shot.width, 1280);
    EXPECT_TRUE(IsOrange(shot.At(CentreOf(settings, "AudioSettings/Music/MusicOnButton") + eng::Vec2{-30, 0})));
    EXPECT_FALSE(IsOrange(shot.At(CentreOf(settings, "AudioSettings/Music/MusicOffButton") + eng::Vec2{-30, 0})));
    settings.SetActive(false);

    GameData::state().cash = 123456;
    eng::GameObject& shop = Panel("ShopPanel");
    shop.SetActive(true);
    RunUnpaused(40);
    Screenshot::Keep(*engine, "shop");
}

}  // namespace
}  // namespace brakk::test

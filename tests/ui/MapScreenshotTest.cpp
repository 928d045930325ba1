// The map on the screen (under xvfb-run): the minimap in the top right corner with the city seen
// from above, the player's arrow at its centre and a nearby thing's icon where it stands; the map
// button opens the whole city in its place. BRAKK_TEST_SHOTS=folder keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "characters/Brakk.h"
#include "core/data/Data.h"
#include "core/data/Notices.h"
#include "engine/ui/RectTransform.h"
#include "flow/StartUpFixture.h"
#include "support/Screenshot.h"
#include "support/SystemLibraryAllocations.h"
#include "ui/Map.h"
#include "ui/MapScreen.h"
#include "world/MapNotices.h"

namespace brakk::test {
namespace {

bool IsOrange(const eng::Color& c) { return c.r > 0.8f && c.g > 0.45f && c.g < 0.75f && c.b < 0.3f; }
bool IsCyan(const eng::Color& c) { return c.b > 0.7f && c.g > 0.7f && c.r < 0.4f; }
bool IsBlank(const eng::Color& c) { return c.r < 0.1f && c.g < 0.1f && c.b < 0.12f; }

class MapScreenshotTest : public StartUpTest {};

TEST_F(MapScreenshotTest, TheMinimapShowsTheCityThePlayerAndWhatIsNearAndTheMapButtonTheWholeCity) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
    SystemLibraryAllocations systemLibrary;
    // The minimap goes with the HUD.
    BootToGameInAWindow(1280, 720, true);
    Brakk& player = *Scripts::state().brakk.Get();
    // Gold 30 m ahead of the player: on the minimap 30/70 of its half width above the centre.
    eng::GameObject* gold = eng::GameObject::Create("Gold");
    eng::Vec3 ahead{player.transform().forward().x, 0, player.transform().forward().z};
    gold->transform().SetPosition(player.transform().position() + ahead.Normalized() * 30);
    Notices<MapIconRequested>::Send({gold, "Gold"});
    RunUnpaused(3);
    MapScreen* screen = eng::GameObject::Find("MapInterface")->GetComponent<MapScreen>();
    ASSERT_TRUE(screen->minimap->activeInHierarchy());

    Screenshot mini = Screenshot::Keep(*engine, "minimap");
    ASSERT_EQ(mini.width, 1280);
    eng::GameObject* picture = &screen->minimap->transform().Find("Picture")->gameObject();
    eng::Rect rect = picture->GetComponent<eng::RectTransform>()->worldRect();
    eng::Vec2 centre = rect.Center();
    EXPECT_GT(centre.x, 1280 * 0.75f) << "in the right quarter";
    EXPECT_GT(centre.y, 720 * 0.6f) << "in the top part";
    EXPECT_TRUE(IsOrange(mini.At(centre))) << "the player's arrow";
    EXPECT_TRUE(IsCyan(mini.At({centre.x, centre.y + rect.height / 2 * 30 / 70}))) << "the gold";
    // Around them the city, not the empty background.
    int city = 0;
    for (float dx : {-60.0f, -30.0f, 30.0f, 60.0f})
        for (float dy : {-60.0f, -30.0f, 30.0f, 60.0f}) city += !IsBlank(mini.At({centre.x + dx, centre.y + dy}));
    EXPECT_GE(city, 14);

    screen->ShowFullMap(true);
    RunUnpaused(2);
    ASSERT_TRUE(screen->fullMap->activeInHierarchy());
    Screenshot full = Screenshot::Keep(*engine, "fullmap");
    EXPECT_FALSE(screen->minimap->activeSelf());
    eng::Rect map = screen->fullMapImage->GetComponent<eng::RectTransform>()->worldRect();
    // The whole city square: north up, 460 m across; the player where he stands in it.
    eng::Vec3 at = player.transform().position();
    eng::Vec2 player2d{map.Center().x + at.x / 460 * map.width, map.Center().y + at.z / 460 * map.height};
    bool arrow = false;
    for (float dx = -3; dx <= 3; ++dx)
        for (float dy = -3; dy <= 3; ++dy) arrow = arrow || IsOrange(full.At({player2d.x + dx, player2d.y + dy}));
    EXPECT_TRUE(arrow) << "the player's arrow at " << player2d.x << ", " << player2d.y;
    int cityPixels = 0;
    for (float u : {0.2f, 0.4f, 0.6f, 0.8f})
        for (float v : {0.2f, 0.4f, 0.6f, 0.8f})
            cityPixels += !IsBlank(full.At({map.x + u * map.width, map.y + v * map.height}));
    EXPECT_GE(cityPixels, 14);
}

}  // namespace
}  // namespace brakk::test

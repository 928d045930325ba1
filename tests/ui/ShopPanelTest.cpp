// The shop of the game's own "Game" scene: its fifteen tiles with their marks, buying with enough
// cash, with too little and with all of it, the item phones do not offer; and the medal overview
// lighting exactly the medals won.
#include <gtest/gtest.h>

#include <string>

#include "core/data/GameData.h"
#include "core/data/Scripts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/StartUpFixture.h"
#include "missions/MedalsBaseManager.h"
#include "missions/ShopItemManager.h"
#include "ui/AchievementsOverviewPanel.h"
#include "ui/ShopPanel.h"

namespace brakk::test {
namespace {

// Opens the shop or the medal overview in the booted game and checks tiles, buttons and money. The
// shop tests set the cash and the bought items before opening it, then work it in two steps
// through OnButton: a tile's name selects the item, and BuyButton acts on the selection. Tiles are
// looked up by number below the panel, and prices come from ShopItemManager, so a changed price
// needs no change to the amounts here.
class ShopPanelTest : public StartUpTest {
protected:
    eng::GameObject& PanelObject(const char* name) {
        eng::Transform* t = eng::GameObject::Find("Interface")->transform().Find(name);
        EXPECT_NE(t, nullptr) << name;
        return t->gameObject();
    }
    // Opened, and its reveal run to the end.
    ShopPanel& OpenShop() {
        eng::GameObject& panel = PanelObject("ShopPanel");
        panel.SetActive(true);
        engine->RunFrames(40);
        return *panel.GetComponent<ShopPanel>();
    }
    eng::GameObject* Tile(ShopPanel& shop, int n) {
        eng::Transform* t = shop.shopItems->transform().Find("ShopItem" + std::to_string(n));
        // Null for a number without a tile, which Mark reports as a failure.
        return t ? &t->gameObject() : nullptr;
    }
    bool Mark(ShopPanel& shop, int n, const char* mark) {
        eng::GameObject* tile = Tile(shop, n);
        EXPECT_NE(tile, nullptr) << n;
        // A missing tile answers false instead of being dereferenced. The mark itself must exist
        // below the tile, as its lookup is not checked. activeSelf is the mark's own switch,
        // whatever its parents' state.
        return tile && tile->transform().Find(mark)->gameObject().activeSelf();
    }
    std::string CashLabel(ShopPanel& shop) { return shop.Cashtext->text(); }
    int Price(int n) { return ShopItemManager::Price("ShopItem" + std::to_string(n)); }
};

TEST_F(ShopPanelTest, TheGridShowsEveryItemWithWhatIsBoughtAndWhatIsAffordable) {
    BootToGame();
    GameData::state().boughtShopItems = {"ShopItem2"};
    GameData::state().cash = Price(10);  // the cheapest
    ShopPanel& shop = OpenShop();
    ASSERT_EQ(shop.shopItems->transform().childCount(), 15);
    // Three rows of five, 128 apart.
    EXPECT_EQ(Tile(shop, 1)->transform().localPosition(), eng::Vec3(-256, 186, 0));
    // Second row, second column: x is -256 + 128 = -128. The rows lie at 186, 82 and -18, so their
    // steps are 104 and 100, not one even distance.
    EXPECT_EQ(Tile(shop, 7)->transform().localPosition(), eng::Vec3(-128, 82, 0));
    EXPECT_EQ(Tile(shop, 15)->transform().localPosition(), eng::Vec3(256, -18, 0));
    EXPECT_TRUE(Mark(shop, 2, "Check"));
    EXPECT_FALSE(Mark(shop, 2, "New"));
    // Cash equal to the price is enough for the New mark. Item 1 costs more than that and goes
    // without.
    EXPECT_TRUE(Mark(shop, 10, "New"));
    EXPECT_FALSE(Mark(shop, 1, "New"));
    // Nothing has been pressed yet, so item 1 is what the shop selects on opening.
    EXPECT_EQ(shop.informationShopItem, "ShopItem1");
    EXPECT_EQ(shop.informationHeader->GetComponent<eng::Text>()->text(), "Jet Pack");
    EXPECT_NE(shop.buyButtonText->GetComponent<eng::Text>()->text().find("Buy"), std::string::npos);
}

TEST_F(ShopPanelTest, BuyingWithEnoughCashWithTooLittleAndWithAllOfIt) {
    BootToGame();
    GameData::state().boughtShopItems = {};
    // Exactly the sum of two prices: item 6 leaves the price of item 10, item 1 is then too dear,
    // and item 10 brings the cash to 0.
    GameData::state().cash = Price(6) + Price(10);
    ShopPanel& shop = OpenShop();

    shop.OnButton("ShopItem6");
    EXPECT_TRUE(Mark(shop, 6, "Selector"));
    EXPECT_FALSE(Mark(shop, 1, "Selector"));
    shop.OnButton("BuyButton");
    EXPECT_TRUE(ShopItemManager::IsBought("ShopItem6"));
    EXPECT_EQ(GameData::state().cash, Price(10));
    EXPECT_TRUE(Mark(shop, 6, "Check"));
    EXPECT_TRUE(shop.owned->activeSelf());
    EXPECT_FALSE(shop.buyButton->activeSelf());
    // The cash itself has changed at once; the label is given a frame to follow.
    engine->RunFrames(1);
    // Puts the comma three digits from the end, so 2500 would read $2,500. This works for amounts
    // of four to six digits.
    EXPECT_EQ(CashLabel(shop), "$" + std::to_string(Price(10)).insert(std::to_string(Price(10)).size() - 3, ","));

    // Too little: only the warning, for a second.
    shop.OnButton("ShopItem1");
    shop.OnButton("BuyButton");
    EXPECT_FALSE(ShopItemManager::IsBought("ShopItem1"));
    EXPECT_EQ(GameData::state().cash, Price(10));
    EXPECT_TRUE(shop.notEnoughCash->activeSelf());
    // At 1/60 s a frame this is about 1.17 s, just past the second the warning stays.
    engine->RunFrames(70);
    EXPECT_FALSE(shop.notEnoughCash->activeSelf());

    // All of it.
    shop.OnButton("ShopItem10");
    shop.OnButton("BuyButton");
    EXPECT_EQ(GameData::state().cash, 0);
    engine->RunFrames(1);
    EXPECT_EQ(CashLabel(shop), "$0");
    EXPECT_FALSE(Mark(shop, 1, "New"));
}

TEST_F(ShopPanelTest, APhoneIsNotOfferedTheDigitKeys) {
    BootToGame({{"Preloader", "false"}, {"Platform", "Android"}});
    GameData::state().boughtShopItems = {};
    // More than enough, so a lack of cash cannot be what hides the buy button. Item 4 below is the
    // counter-check that shows it.
    GameData::state().cash = 1000000;
    ShopPanel& shop = OpenShop();
    shop.OnButton("ShopItem5");
    EXPECT_FALSE(shop.buyButton->activeSelf());
    EXPECT_FALSE(shop.owned->activeSelf());
    shop.OnButton("ShopItem4");
    EXPECT_TRUE(shop.buyButton->activeSelf());
    // Set while the shop is open; pressing the tile again makes the panel look at it anew. An item
    // bought already shows as owned even where it is not on offer.
    GameData::state().boughtShopItems = {"ShopItem5"};
    shop.OnButton("ShopItem5");
    EXPECT_TRUE(shop.owned->activeSelf());
}

TEST_F(ShopPanelTest, TheMedalOverviewLightsExactlyTheMedalsWon) {
    BootToGame();
    MedalsBaseManager& medals = *Scripts::state().medalsManager;
    // Reaching the target is what wins a medal, so 5 and 7 are won and the other eight are not.
    for (int n : {5, 7}) medals.UpdateMedal(n, medals.Target(n));
    eng::GameObject& panel = PanelObject("AchievementsPanel");
    panel.SetActive(true);
    engine->RunFrames(200);
    AchievementsOverviewPanel& overview = *panel.GetComponent<AchievementsOverviewPanel>();
    ASSERT_EQ(overview.achievementsOverview->transform().childCount(), 10);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        eng::GameObject& row = overview.achievementsOverview->transform().Find("Achievement" + std::to_string(n))->gameObject();
        EXPECT_EQ(row.transform().Find("Icon")->gameObject().GetComponent<eng::Image>()->enabled(), n == 5 || n == 7);
        std::string progress = row.transform().Find("Progress")->gameObject().GetComponent<eng::Text>()->text();
        // Compared with the manager's own wording, so the panel and the manager must agree for won
        // and unwon medals alike.
        EXPECT_EQ(progress, "Progress: " + medals.GetMedalProgression(n));
    }
    EXPECT_EQ(overview.achievementsOverview->transform().Find("Achievement6")->localPosition(), eng::Vec3(190, 150, 0));
}

}  // namespace
}  // namespace brakk::test

// The shop: prices, buying with the cash there is, and the items that take effect at mission start.
#include <gtest/gtest.h>

#include "characters/Brakk.h"
#include "characters/Jetpack.h"
#include "core/data/DataError.h"
#include "missions/MissionFixture.h"
#include "missions/ShopItemManager.h"
#include "vehicles/VehicleManager.h"
#include "world/Loader.h"
#include "world/MapNotices.h"

namespace brakk::test {
namespace {

// Checks the shop against the game's live state and against what mission start makes of the bought
// items. Purchases change cash and the bought list in GameData, which the test reads back directly
// and again after a restart. The effects are tested by putting item names in BoughtShopItems,
// running Setup(1), and looking at Brakk's components, his weapons or the signs in the scene.
// Where rows need a clean game, Restart comes before Boot and Boot before Setup.
class ShopItemManagerTest : public MissionTest {};

TEST_F(ShopItemManagerTest, BuyingTakesThePriceOnceAndIsSaved) {
    // The price comes from the data, so the rows below follow it. It must be above zero, or the
    // first row would start with negative cash.
    int price = ShopItemManager::Price("ShopItem9");
    ASSERT_GT(price, 0);
    // One short, exact, and three times the price: at a price of 500, 499 is refused and stays
    // 499, 500 leaves 0, and 1500 leaves 1000.
    struct Case {
        int cash;
        bool bought;
        int cashAfter;
    } cases[] = {{price - 1, false, price - 1}, {price, true, 0}, {price * 3, true, price * 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        // Without this the third row would find the item bought by the second, and Buy would
        // refuse it.
        GameData::state().boughtShopItems.clear();
        GameData::state().cash = c.cash;
        EXPECT_EQ(ShopItemManager::CanAfford("ShopItem9"), c.bought);
        EXPECT_EQ(ShopItemManager::Buy("ShopItem9"), c.bought);
        EXPECT_EQ(GameData::state().cash, c.cashAfter);
        EXPECT_EQ(ShopItemManager::IsBought("ShopItem9"), c.bought);
        EXPECT_EQ(GameData::IsBought("ShopItem9"), c.bought) << "the lower floors see the same";
    }
    // This runs on what the last row left, with cash for two more, so only owning the item can
    // cause the refusal.
    EXPECT_FALSE(ShopItemManager::Buy("ShopItem9")) << "bought already";
    EXPECT_EQ(GameData::state().cash, price * 2);

    // The engine is new but the preference store is kept, so the item and the cash must come back
    // from what was saved.
    Restart();
    Boot();
    EXPECT_TRUE(GameData::IsBought("ShopItem9"));
    EXPECT_EQ(GameData::state().cash, price * 2);
}

TEST_F(ShopItemManagerTest, PricesReadAsMoney) {
    // Seven digits make the text need two separators.
    Data::state().Shared->Get("ShopItems").d().Get("ShopItem1").d().Get("CashPrice").i(1250000);
    EXPECT_EQ(ShopItemManager::Price("ShopItem1"), 1250000);
    EXPECT_EQ(ShopItemManager::PriceAsString("ShopItem1"), "$1,250,000");
    // An unknown item throws; a price of 0 would make it look free.
    EXPECT_THROW(ShopItemManager::Price("ShopItem99"), DataError);
}

TEST_F(ShopItemManagerTest, SetUpEffectsComeOnlyWithTheirItems) {
    struct Case {
        const char* bought;
        bool jetpack;
        // ShopItem2 shows that owning just any item gives neither effect, and the last row that
        // two effects add up.
        bool godMode;
    } cases[] = {{"[]", false, false}, {"[ShopItem2]", false, false}, {"[ShopItem1]", true, false},
                 {"[ShopItem4, ShopItem1]", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bought);
        Restart();
        Boot({{"BoughtShopItems", c.bought}});
        Setup(1);
        Brakk* brakk = Scripts::state().brakk.Get();
        ASSERT_NE(brakk, nullptr);
        Jetpack* jetpack = brakk->GetComponent<Jetpack>();
        EXPECT_EQ(jetpack != nullptr, c.jetpack);
        // Rows without a jetpack end here. With one, its model must exist before the parent is
        // followed.
        if (jetpack) {
            EXPECT_EQ(jetpack->brakk.Get(), brakk);
            ASSERT_TRUE(jetpack->jetpack);
            EXPECT_EQ(&jetpack->jetpack->transform().parent()->gameObject(), brakk->spine.Get()) << "on his back";
        }
        EXPECT_EQ(brakk->characterData.godMode, c.godMode);
    }
}

TEST_F(ShopItemManagerTest, BoughtWeaponsAreGivenAtMissionStart) {
    using W = WeaponManager::WEAPONS;
    struct Case {
        const char* bought;
        // Magnum takes the place of DesertEagle in the last row, while the second row's weapons
        // come on top of it.
        std::vector<W> given;
    } cases[] = {{"[]", {W::DesertEagle}},
                 {"[ShopItem13, ShopItem15]", {W::DesertEagle, W::Remington, W::Rpg}},
                 {"[ShopItem12, ShopItem14]", {W::Magnum, W::AK47}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bought);
        Restart();
        Boot({{"BoughtShopItems", c.bought}});
        Setup(1);
        Brakk* brakk = Scripts::state().brakk.Get();
        ASSERT_NE(brakk, nullptr);
        std::vector<W> given;
        // The list can also hold weapons that were not given, which are told apart by initialized.
        // The comparison that follows is by order as well as content.
        for (const auto& weapon : brakk->weapons)
            if (weapon->initialized) given.push_back(*eng::EnumValue<W>(weapon->ClassName()));
        EXPECT_EQ(given, c.given);
    }
}

TEST_F(ShopItemManagerTest, TheSignsComeOutWithTheirItemsOnTheMap) {
    eng::GameObject* outfits = eng::GameObject::Create("OutfitSigns");
    eng::GameObject* outfit = eng::GameObject::Create("OutfitSign", &outfits->transform());
    eng::GameObject* parkings = eng::GameObject::Create("ParkingSigns");
    eng::GameObject* parking = eng::GameObject::Create("ParkingSign", &parkings->transform());
    eng::GameObject* taxi = Loader::LoadGameObject("Vehicles/TrafficTaxi_Prefab");
    ASSERT_NE(taxi, nullptr);
    taxi->transform().SetParent(&parking->transform());
    // Both signs start hidden, so an active one later was switched on by Setup.
    outfit->SetActive(false);
    parking->SetActive(false);
    std::vector<std::string> icons;
    eng::GameObject* listener = eng::GameObject::Create("Listener");
    Notices<MapIconRequested>::Listen(*listener, [&](const MapIconRequested& r) {
        // Icons asked for by other objects are left out, so the exact lists below hold.
        if (r.object == outfit || r.object == parking) icons.push_back(r.type);
    });

    GameData::state().boughtShopItems = {"ShopItem6"};
    Setup(1);
    EXPECT_TRUE(outfit->activeSelf());
    EXPECT_FALSE(parking->activeSelf());
    EXPECT_EQ(icons, std::vector<std::string>{"OutfitSign"});

    // The list is replaced and the scene kept, so the second Setup must add the parking icon
    // without asking for the outfit icon again.
    GameData::state().boughtShopItems = {"ShopItem7"};
    Setup(1);
    EXPECT_TRUE(parking->activeSelf());
    EXPECT_EQ(icons, (std::vector<std::string>{"OutfitSign", "ParkingSign"}));
    const auto& vehicles = VehicleManager::state().vehicles;
    EXPECT_NE(std::find(vehicles.begin(), vehicles.end(), eng::Ref<eng::GameObject>(taxi)), vehicles.end()) << "its car is adopted";
}

}  // namespace
}  // namespace brakk::test

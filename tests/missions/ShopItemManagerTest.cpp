// Bought items that take effect when a mission starts: the jet pack and invulnerability.
#include <gtest/gtest.h>

#include "characters/Brakk.h"
#include "characters/Jetpack.h"
#include "core/data/Data.h"
#include "core/data/GameData.h"
#include "core/data/Scripts.h"
#include "missions/MissionManager.h"
#include "support/GameFixture.h"

namespace brakk::test {
namespace {

class ShopItemManagerTest : public GameTest {};

TEST_F(ShopItemManagerTest, TheJetPackAndInvulnerabilityComeOnlyWithTheirItems) {
    struct Case {
        const char* bought;
        bool jetpack;
        bool godMode;
    } cases[] = {{"[]", false, false}, {"[ShopItem2]", false, false}, {"[ShopItem1]", true, false},
                 {"[ShopItem4, ShopItem1]", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bought);
        Restart();
        Data::Initialize(GlobalsWith({{"BoughtShopItems", c.bought}}), ReadContentFile("Data/Shared.txt"));
        GameData::CopyFromGlobalsToGameData();
        eng::GameObject::Create("BrakkSpawnDefault");
        MissionManager::SetupMission(1);
        Brakk* brakk = Scripts::state().brakk.Get();
        ASSERT_NE(brakk, nullptr);
        Jetpack* jetpack = brakk->GetComponent<Jetpack>();
        EXPECT_EQ(jetpack != nullptr, c.jetpack);
        if (jetpack) {
            EXPECT_EQ(jetpack->brakk.Get(), brakk);
            ASSERT_TRUE(jetpack->jetpack);
            EXPECT_EQ(&jetpack->jetpack->transform().parent()->gameObject(), brakk->spine.Get()) << "on his back";
        }
        EXPECT_EQ(brakk->characterData.godMode, c.godMode);
    }
}

}  // namespace
}  // namespace brakk::test

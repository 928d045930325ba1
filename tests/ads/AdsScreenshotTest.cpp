// The continue offer and the house service's promo card as a phone player sees them (under
// xvfb-run): the offer's box with its orange watch button over the mission; the card over all of
// it, its countdown and skip button, then its close button once the reward is earned, and the
// player back on his feet after it. BRAKK_TEST_SHOTS=folder keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ads/HouseAdPanel.h"
#include "ads/MobileAdsManager.h"
#include "characters/Brakk.h"
#include "core/data/Data.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "flow/StartUpFixture.h"
#include "support/Screenshot.h"
#include "support/SystemLibraryAllocations.h"
#include "ui/InterfaceScript.h"
#include "world/ProjectileData.h"

namespace brakk::test {
namespace {

bool IsOrange(const eng::Color& c) { return c.r > 0.8f && c.g > 0.45f && c.g < 0.75f && c.b < 0.3f; }
// The card's deep blue.
bool IsCard(const eng::Color& c) { return c.b > c.r + 0.06f && c.r < 0.25f && c.g < 0.3f; }

class AdsScreenshotTest : public StartUpTest {
protected:
    static eng::Vec2 CentreOf(const eng::GameObject& g) { return g.GetComponent<eng::RectTransform>()->worldRect().Center(); }
    static eng::Vec2 CentreOf(const eng::Ref<eng::GameObject>& g) { return CentreOf(*g); }
};

TEST_F(AdsScreenshotTest, TheContinueOfferThenThePromoCardThenBackOnHisFeet) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
    SystemLibraryAllocations systemLibrary;
    Start({{"Scene", "Level"}, {"SkipGetReady", "true"}, {"Platform", "Android"}}, "", {}, {}, WindowedConfig(640, 360));
    ASSERT_TRUE(engine->scenes().LoadScene("StartUp"));
    ASSERT_TRUE(engine->RunUntil([&] { return Level() && Level()->acceptUserInput; }, 900));
    MobileAdsManager* ads = MobileAdsManager::Get();
    ASSERT_NE(ads, nullptr) << "phones have the house service";
    ASSERT_TRUE(engine->RunUntil([&] { return ads->IsRewardedVideoReady(); }, 600));
    RunUnpaused(10);

    Brakk* brakk = Scripts::state().brakk.Get();
    ProjectileData shot;
    shot.damage = 100000;
    ASSERT_TRUE(brakk->Damage(shot, HitData{}));
    InterfaceScript& ui = *Scripts::state().interfaceScript.Get();
    RunUnpaused(20);  // the box's tween
    ASSERT_TRUE(ui.videoPanel->activeInHierarchy());
    eng::GameObject& yes = ui.videoPanel->transform().Find("Box/YesVideoButton")->gameObject();
    Screenshot offer = Screenshot::Keep(*engine, "continue_offer");
    EXPECT_TRUE(IsOrange(offer.At(CentreOf(yes) + eng::Vec2{-57, 0})));  // left of its label

    ui.OnButton("YesVideoButton");
    RunUnpaused(30);
    eng::GameObject* cardObject = eng::GameObject::Find("HouseAd_Prefab");
    ASSERT_NE(cardObject, nullptr);
    HouseAdPanel& card = *cardObject->GetComponent<HouseAdPanel>();
    Screenshot running = Screenshot::Keep(*engine, "promo_card");
    EXPECT_TRUE(IsCard(running.At(CentreOf(cardObject->transform().Find("Card")->gameObject()) + eng::Vec2{180, 10})));
    EXPECT_TRUE(card.skipButton->activeInHierarchy());
    EXPECT_FALSE(card.closeButton->activeInHierarchy());

    card.length = 1;  // a short card, to keep the test quick
    engine->RunFrames(65);
    ASSERT_TRUE(card.closeButton->activeInHierarchy());
    Screenshot rewarded = Screenshot::Keep(*engine, "promo_card_rewarded");
    EXPECT_TRUE(IsOrange(rewarded.At(CentreOf(card.closeButton) + eng::Vec2{-45, 0})));
    card.closeButton->GetComponent<eng::Button>()->onClick.Invoke(*card.closeButton);
    RunUnpaused(30);
    EXPECT_EQ(eng::GameObject::Find("HouseAd_Prefab"), nullptr);
    ASSERT_EQ(Scripts::state().brakk.Get(), brakk);
    EXPECT_FLOAT_EQ(brakk->characterData.health, brakk->characterData.maxHealth);
    EXPECT_FALSE(ui.videoPanel->activeInHierarchy());
    Screenshot::Keep(*engine, "back_in_play");
}

}  // namespace
}  // namespace brakk::test

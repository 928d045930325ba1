/*
 * Runs the shop screen: opening it hides all children and plays Reveal, which shows the parts one
 * after another and fills each as it appears. Item names such as ShopItem3 are the common key for
 * tiles, sprites, texts, prices and purchases. Choosing a tile stores its name in
 * informationShopItem, and the buy button acts on that name. Tiles are rebuilt from scratch after
 * a purchase, while the cash text follows the game's cash through Update.
 */
#include "ui/ShopPanel.h"

#include <vector>

#include "audio/AudioManager.h"
#include "core/GenericFunctionsScript.h"
#include "core/data/GameData.h"
#include "core/data/Scripts.h"
#include "core/localization/Localization.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/time/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "missions/ShopItemManager.h"
#include "ui/AtlasManager.h"
#include "ui/InterfaceScript.h"
#include "world/Loader.h"

namespace brakk {

BRAKK_COMPONENT(ShopPanel, eng::Component);
// Invoke refers to this method by a string, so a rename has to be made here and in OnButton too.
BRAKK_METHOD(ShopPanel, DeactivateCashWarning);

namespace {

constexpr float kRevealStep = 0.1f;
constexpr float kWarningTime = 1.0f;

void Show(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* o = object.Get()) o->SetActive(shown);
}

void Show(eng::GameObject* parent, const char* child, bool shown) {
    if (eng::Transform* t = parent ? parent->transform().Find(child) : nullptr) t->gameObject().SetActive(shown);
}

void SetText(const eng::Ref<eng::GameObject>& object, const std::string& text) {
    if (eng::Text* t = object ? object->GetComponent<eng::Text>() : nullptr) t->SetText(text);
}

void Play(const char* sound) {
    if (AudioManager* audio = Scripts::state().audioManager) audio->PlaySFX(sound);
}

std::string ItemName(int n) { return "ShopItem" + std::to_string(n); }

// UpdateInformation puts the first item in the box, so informationShopItem names an item before
// the buy button's box has been used. The back button comes last, after four steps of 0.1 seconds.
eng::Sequence Reveal(ShopPanel& shop) {
    Show(shop.background, true);
    co_await eng::WaitSeconds(kRevealStep);
    Show(shop.shopItems, true);
    shop.BuildShopItems();
    co_await eng::WaitSeconds(kRevealStep);
    Show(shop.information, true);
    shop.UpdateInformation(ItemName(1));
    co_await eng::WaitSeconds(kRevealStep);
    Show(shop.cash, true);
    shop.UpdateCash();
    co_await eng::WaitSeconds(kRevealStep);
    Show(shop.shopBackButton, true);
}

}  // namespace

// Runs at every opening, so the tiles and their marks are made anew from the current purchases and
// cash.
void ShopPanel::OnEnable() {
    for (eng::Transform* child : transform().children()) child->gameObject().SetActive(false);
    StartSequence(Reveal(*this));
}

void ShopPanel::BuildShopItems() {
    eng::GameObject* parent = shopItems.Get();
    if (!parent) return;
    // Out of the grid at once, so the new tiles are the ones found by name.
    std::vector<eng::Transform*> old = parent->transform().children();
    // The loop walks its own copy of the list, since taking a child out changes the parent's
    // children.
    for (eng::Transform* child : old) {
        child->SetParent(nullptr);
        eng::Destroy(&child->gameObject());
    }
    for (int n = 1; n <= kItems; ++n) {
        int i = n - 1;
        eng::GameObject* tile = Loader::LoadGameObject(shopItemPrefab);
        // A prefab that fails to load ends the building, leaving the grid with the tiles made so
        // far.
        if (!tile) return;
        tile->transform().SetPositionAndRotation(transform().position(), transform().rotation());
        tile->transform().SetParent(&parent->transform());
        tile->transform().SetLocalScale({1, 1, 1});
        // Five columns 128 apart run from -256 to 256, and the rows lie at 186, 82 and -18. Item 8
        // has i = 7, so it gets column 2 at x = 0 in the middle row at y = 82.
        PosVec = {-256.0f + 128.0f * float(i % 5), i < 5 ? 186.0f : i < 10 ? 82.0f : -18.0f, 0};
        tile->transform().SetLocalPosition(PosVec);
        std::string item = ItemName(n);
        // OnButton finds the tile by this name and uses the same name as the item, so the two must
        // stay equal.
        tile->SetName(item);
        if (eng::Image* image = tile->GetComponent<eng::Image>()) image->SetSprite(AtlasManager::brakk2ShopItemsAtlas.Shown(item));
        bool bought = ShopItemManager::IsBought(item);
        Show(tile, "Check", bought);
        // A bought item shows only its check, even when the cash would cover it again.
        Show(tile, "New", !bought && ShopItemManager::CanAfford(item));
        // A rebuilt grid has no selection; whoever rebuilds it has to mark the chosen tile again.
        Show(tile, "Selector", false);
        // Tiles made after the interface bound its buttons report their clicks themselves.
        if (eng::Button* button = tile->GetComponent<eng::Button>())
            button->onClick.AddListener([](eng::GameObject& clicked) {
                if (InterfaceScript* ui = Scripts::state().interfaceScript.Get()) ui->OnButton(clicked);
            });
    }
}

void ShopPanel::UpdateInformation(const std::string& shopItem) {
    // Remembered because the buy button's own name does not say which item it buys.
    informationShopItem = shopItem;
    SetText(informationHeader, Localization::Get(shopItem + "HeaderText"));
    SetText(informationDescription, Localization::Get(shopItem + "DescriptionText"));
    SetText(buyButtonText, Localization::Get("BuyText") + " " + ShopItemManager::PriceAsString(shopItem));
    bool bought = ShopItemManager::IsBought(shopItem);
    // The buy button and the owned sign exclude each other. The phone rule at the end can only
    // hide the button, so it must stay after this line.
    Show(buyButton, !bought);
    Show(owned, bought);
    // A warning left over from another item must not stand beside the new one.
    Show(notEnoughCash, false);
    // Digit keys build vehicles: nothing a phone has.
    if (GameData::state().mobile && shopItem == "ShopItem5") Show(buyButton, false);
}

void ShopPanel::UpdateCash() {
    // Remembers the amount drawn, so that Update redraws the text only when the cash differs from
    // it.
    cashSet = GameData::state().cash;
    if (eng::Text* text = Cashtext.Get()) text->SetText("$" + GenericFunctionsScript::AddSeparatorInInt(cashSet, ","));
}

void ShopPanel::DeactivateCashWarning() { Show(notEnoughCash, false); }

void ShopPanel::OnButton(const std::string& buttonName) {
    if (buttonName == "BuyButton") {
        if (ShopItemManager::Buy(informationShopItem)) {
            Play("Interface/Buy");
            // All tiles are rebuilt, not just the bought one, because a change in cash can alter
            // which others are affordable. This drops the selection, so the selector is put back
            // on the bought item below.
            BuildShopItems();
            UpdateInformation(informationShopItem);
            if (eng::Transform* tile = shopItems ? shopItems->transform().Find(informationShopItem) : nullptr)
                Show(&tile->gameObject(), "Selector", true);
        } else {
            Play("Interface/Unavailable");
            Show(notEnoughCash, true);
            Invoke("DeactivateCashWarning", kWarningTime);
        }
        return;
    }
    eng::GameObject* parent = shopItems.Get();
    eng::Transform* chosen = parent ? parent->transform().Find(buttonName) : nullptr;
    // Names without a tile in the grid are ignored, so presses of unrelated buttons do no harm to
    // the selection.
    if (!chosen) return;
    for (eng::Transform* tile : parent->transform().children()) Show(&tile->gameObject(), "Selector", false);
    Show(&chosen->gameObject(), "Selector", true);
    // The mark goes away once the item has been looked at, but only until the next rebuild, which
    // sets it again if the item is still affordable and not bought.
    Show(&chosen->gameObject(), "New", false);
    UpdateInformation(buttonName);
    Play("Interface/Equip");
}

void ShopPanel::Update() {
    // Until Reveal has shown the cash there is nothing to refresh; Reveal makes the first update
    // itself.
    if (GameData::state().cash != cashSet && cash && cash->activeSelf()) UpdateCash();
    if (eng::Input::GetKeyUp(eng::Key::Escape))
        if (InterfaceScript* ui = Scripts::state().interfaceScript.Get(); ui && shopBackButton)
            ui->OnButton(*shopBackButton.Get());
}

}  // namespace brakk

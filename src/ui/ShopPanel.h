#pragma once
// The shop: the fifteen items in a grid of three rows, a box with the chosen item's name,
// description and price, and the buy button; bought items carry a check, affordable ones a mark.
#include <string>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "ui/PanelButtons.h"

namespace brakk {

class ShopPanel : public eng::Component, public PanelButtons {
public:
    static constexpr int kItems = 15;

    eng::Ref<eng::GameObject> background, header;
    // One tile: an image, and children "Check" (bought), "New" (affordable) and "Selector".
    std::string shopItemPrefab = "Interface/ShopItem_Prefab";
    eng::Ref<eng::GameObject> shopItems;
    eng::Ref<eng::GameObject> shopBackButton;
    eng::Ref<eng::GameObject> information;
    eng::Ref<eng::GameObject> informationHeader, informationDescription;
    std::string informationShopItem;
    eng::Ref<eng::GameObject> buyButton, buyButtonText;
    // Shown instead of the buy button for a bought item.
    eng::Ref<eng::GameObject> owned;
    // Shown for a second when a purchase fails.
    eng::Ref<eng::GameObject> notEnoughCash;
    eng::Ref<eng::GameObject> cash;
    eng::Ref<eng::Text> Cashtext;
    int cashSet = 0;
    eng::Vec3 PosVec;

    void OnButton(const std::string& buttonName) override;
    void BuildShopItems();
    void UpdateInformation(const std::string& shopItem);
    void UpdateCash();
    void DeactivateCashWarning();

    void OnEnable() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("background", background);
        v("header", header);
        v("shopItemPrefab", shopItemPrefab);
        v("shopItems", shopItems);
        v("shopBackButton", shopBackButton);
        v("information", information);
        v("informationHeader", informationHeader);
        v("informationDescription", informationDescription);
        v("buyButton", buyButton);
        v("buyButtonText", buyButtonText);
        v("owned", owned);
        v("notEnoughCash", notEnoughCash);
        v("cash", cash);
        v("Cashtext", Cashtext);
    }
};

}  // namespace brakk

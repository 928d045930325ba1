#pragma once
// The shop's bought items that take effect once, when a mission starts: the jet pack on the
// avatar's back and its invulnerability.
namespace brakk {

class ShopItemManager {
public:
    ShopItemManager() = delete;

    // For every bought item in the order bought, its set-up effect on the avatar.
    static void InitializeShopItems();
    static void CreateJetpack();
};

}  // namespace brakk

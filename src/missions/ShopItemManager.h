#pragma once
// The shop's items: prices from Shared "ShopItems", buying with cash, and, when a mission starts,
// the items whose effect is set up once: the jet pack, invulnerability, the outfit sign, the
// parking place and the starting weapons. The others are tested where they take effect.
#include <string>

#include "core/data/SharedRecords.h"

namespace brakk {

struct ShopItemData {
    int CashPrice = 0;

    template <class V>
    void Reflect(V& v) {
        v("CashPrice", CashPrice);
    }
};

extern const SharedSection<ShopItemData> ShopItemRecords;

class ShopItemManager {
public:
    ShopItemManager() = delete;

    // For every bought item in the order bought, its set-up effect.
    static void InitializeShopItems();
    // False, changing nothing, for an item already bought or dearer than the cash; otherwise
    // bought, paid and saved.
    static bool Buy(const std::string& shopItem);
    static bool IsBought(const std::string& shopItem);
    // An item without a price fails with a DataError; a price of 0 is logged.
    static int Price(const std::string& shopItem);
    // "$25,000".
    static std::string PriceAsString(const std::string& shopItem);
    static bool CanAfford(const std::string& shopItem);
    static void CreateJetpack();
    static void CreateOutfitSign();
    static void CreateParkingSign();
};

}  // namespace brakk

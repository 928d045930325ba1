/*
 * Sells shop items for cash and applies the effects of those already bought. Buy records the item,
 * takes the price and saves; it does not apply the effect, which waits for InitializeShopItems to
 * walk the bought list. That walk needs the scene's signs and the avatar to be there already,
 * because an effect whose target is missing is skipped.
 */
#include "missions/ShopItemManager.h"

#include "characters/Brakk.h"
#include "characters/Jetpack.h"
#include "core/GenericFunctionsScript.h"
#include "core/data/DataError.h"
#include "core/data/GameData.h"
#include "core/data/Scripts.h"
#include "core/save/UserData.h"
#include "core/data/Notices.h"
#include "engine/log/Log.h"
#include "vehicles/VehicleManager.h"
#include "world/MapNotices.h"

namespace brakk {

const SharedSection<ShopItemData> ShopItemRecords{"ShopItems"};

void ShopItemManager::InitializeShopItems() {
    // A copy: an item's effect must not change the list it is read from.
    std::vector<std::string> bought = GameData::state().boughtShopItems;
    Brakk* brakk = Scripts::state().brakk.Get();
    for (const std::string& item : bought) {
        // CreateJetpack and the sign methods look up what they need themselves, so they are called
        // even without an avatar.
        if (item == "ShopItem1") CreateJetpack();
        if (item == "ShopItem4" && brakk) brakk->characterData.godMode = true;
        if (item == "ShopItem6") CreateOutfitSign();
        if (item == "ShopItem7") CreateParkingSign();
        // The items below all hand a weapon to the avatar.
        if (!brakk) continue;
        if (item == "ShopItem12") brakk->AddWeapon(WeaponManager::WEAPONS::Magnum);
        if (item == "ShopItem13") brakk->AddWeapon(WeaponManager::WEAPONS::Remington);
        if (item == "ShopItem14") brakk->AddWeapon(WeaponManager::WEAPONS::AK47);
        if (item == "ShopItem15") brakk->AddWeapon(WeaponManager::WEAPONS::Rpg);
    }
}

bool ShopItemManager::Buy(const std::string& shopItem) {
    // Ownership is tested first, so a bought item needs no price lookup. An unknown item throws
    // from CanAfford before anything has changed.
    if (IsBought(shopItem) || !CanAfford(shopItem)) return false;
    GameData::State& game = GameData::state();
    game.boughtShopItems.push_back(shopItem);
    game.cash -= Price(shopItem);
    // Saving comes last so that the item and the reduced cash are stored together.
    UserData::Save();
    return true;
}

bool ShopItemManager::IsBought(const std::string& shopItem) { return GameData::IsBought(shopItem); }

int ShopItemManager::Price(const std::string& shopItem) {
    ShopItemData data;
    if (!ShopItemRecords.Bind(shopItem, data)) throw DataError("Data/Shared.txt: ShopItems has no " + shopItem);
    // A price of 0 is only logged; the item can still be bought, for nothing.
    if (data.CashPrice == 0) eng::Log::Warning("[ShopItems] Price for: " + shopItem + " returned 0!");
    return data.CashPrice;
}

std::string ShopItemManager::PriceAsString(const std::string& shopItem) {
    return "$" + GenericFunctionsScript::AddSeparatorInInt(Price(shopItem), ",");
}

// Cash exactly equal to the price is enough.
bool ShopItemManager::CanAfford(const std::string& shopItem) { return Price(shopItem) <= GameData::state().cash; }

void ShopItemManager::CreateJetpack() {
    Brakk* brakk = Scripts::state().brakk.Get();
    // An avatar that already has a jet pack keeps it, so repeated calls add no second one.
    if (!brakk || brakk->GetComponent<Jetpack>()) return;
    brakk->gameObject().AddComponent<Jetpack>()->Initialize();
}

void ShopItemManager::CreateOutfitSign() {
    eng::GameObject* signs = eng::GameObject::Find("OutfitSigns");
    eng::GameObject* sign = signs ? GenericFunctionsScript::FindChildSimple(signs, "OutfitSign") : nullptr;
    // A scene without the sign gets no map icon either.
    if (!sign) return;
    sign->SetActive(true);
    Notices<MapIconRequested>::Send({sign, "OutfitSign"});
}

void ShopItemManager::CreateParkingSign() {
    eng::GameObject* signs = eng::GameObject::Find("ParkingSigns");
    eng::GameObject* sign = signs ? GenericFunctionsScript::FindChildSimple(signs, "ParkingSign") : nullptr;
    if (!sign) return;
    sign->SetActive(true);
    // The vehicles are taken from the sign's own children, with the Empty controller.
    VehicleManager::AddVehiclesFromChildren(*sign, VehicleManager::CONTROLLER::Empty);
    Notices<MapIconRequested>::Send({sign, "ParkingSign"});
}

}  // namespace brakk

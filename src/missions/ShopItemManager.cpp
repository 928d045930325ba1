#include "missions/ShopItemManager.h"

#include "characters/Brakk.h"
#include "characters/Jetpack.h"
#include "core/data/GameData.h"
#include "core/data/Scripts.h"

namespace brakk {

void ShopItemManager::InitializeShopItems() {
    for (const std::string& item : GameData::state().boughtShopItems) {
        if (item == "ShopItem1") CreateJetpack();
        if (item == "ShopItem4")
            if (Brakk* brakk = Scripts::state().brakk.Get()) brakk->characterData.godMode = true;
    }
}

void ShopItemManager::CreateJetpack() {
    Brakk* brakk = Scripts::state().brakk.Get();
    if (!brakk || brakk->GetComponent<Jetpack>()) return;
    brakk->gameObject().AddComponent<Jetpack>()->Initialize();
}

}  // namespace brakk

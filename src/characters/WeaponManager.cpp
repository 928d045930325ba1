/*
 * Rebuilds the shared weapon list and resets rapid fire when a mission is set up; clearing the
 * list first keeps a second run from doubling the slots.
 */
#include "characters/WeaponManager.h"

#include "core/data/GameData.h"
#include "core/data/ManagerTable.h"

namespace brakk {

BRAKK_MANAGER(WeaponManager, {.setup = SetupStep::Weapons, .initialize = &WeaponManager::Initialize});

void WeaponManager::Initialize() {
    State& s = state();
    s.rapidFire = false;
    std::string left = GameData::IsBought("ShopItem12") ? "DesertEagle" : "Magnum";
    s.availableWeapons.clear();
    for (const std::string& name : EnumInfoOf(WEAPONS{}).names())
        if (name != left) s.availableWeapons.push_back(name);
}

}  // namespace brakk

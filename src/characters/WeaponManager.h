#pragma once
// The weapon kinds the avatar can carry, one slot each, and the rapid-fire switch.
#include <string>
#include <vector>

#include "core/data/GameState.h"
#include "engine/reflect/EnumInfo.h"

namespace brakk {

class WeaponManager {
public:
    WeaponManager() = delete;

    enum class WEAPONS { DesertEagle, Magnum, Remington, AK47, Rpg };

    struct State {
        std::vector<std::string> availableWeapons;
        bool rapidFire = false;  // player weapons cool down four times as fast
    };
    static State& state() { return GameState::Of<State>(); }

    // At each mission's set-up: every kind in order, less the Desert Eagle when the Magnum is
    // bought, else less the Magnum.
    static void Initialize();
};

BRAKK_ENUM(WeaponManager::WEAPONS, DesertEagle, Magnum, Remington, AK47, Rpg)

}  // namespace brakk

#pragma once
// The gadgets a "Gadget" pick-up grants, in the order they are drawn from, and whether the
// avatar owns one.
#include <string>

#include "engine/reflect/EnumInfo.h"

namespace brakk {

class GadgetManager {
public:
    GadgetManager() = delete;

    enum class GADGETS { TimeFreeze, Pigeon, Magnet, CashForKills, RapidFire };

    // Any gadget in the avatar's list has that type.
    static bool GadgetOwned(const std::string& gadgetName);
};

BRAKK_ENUM(GadgetManager::GADGETS, TimeFreeze, Pigeon, Magnet, CashForKills, RapidFire)

}  // namespace brakk

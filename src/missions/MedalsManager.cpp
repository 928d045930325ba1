/*
 * Registers the game's medal manager, publishes it through Scripts, and replaces the adding rule
 * for one medal with a highest-value rule.
 */
#include "missions/MedalsManager.h"

#include <algorithm>

#include "core/data/DicEntry.h"
#include "core/data/ManagerTable.h"
#include "core/data/Scripts.h"
#include "engine/reflect/ClassRegistry.h"

namespace brakk {

BRAKK_CLASS(MedalsManager, eng::Object);
BRAKK_MANAGER(MedalsManager, {.plainObject = true});

MedalsManager::MedalsManager() { Scripts::state().medalsManager = this; }

std::optional<bool> MedalsManager::UpdateMedalSpecific(int medal, int value, const std::optional<std::string>&) {
    if (medal != int(Medal::MONEYMAN)) return std::nullopt;
    DicEntry& counter = CounterEntry(medal);
    // With a target of 1000, a counter at 500 stays there for 300 and stops at 1000 for 1200.
    counter.i(std::min(std::max(counter.i(), value), Target(medal)));
    return true;
}

}  // namespace brakk

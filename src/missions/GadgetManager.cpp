/*
 * Tells whether the avatar holds a gadget by comparing type names in its list; without an avatar
 * the answer is no.
 */
#include "missions/GadgetManager.h"

#include <algorithm>

#include "characters/Brakk.h"
#include "core/data/Scripts.h"

namespace brakk {

bool GadgetManager::GadgetOwned(const std::string& gadgetName) {
    Brakk* brakk = Scripts::state().brakk.Get();
    return brakk && std::any_of(brakk->gadgets.begin(), brakk->gadgets.end(),
                                [&](const auto& g) { return g->type == gadgetName; });
}

}  // namespace brakk

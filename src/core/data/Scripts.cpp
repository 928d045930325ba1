/*
 * Creates the plain-object managers by class name and keeps them in the running game's state.
 * Initialize follows ManagerTable's order; an unregistered class costs a warning and a null
 * result, and the rest are still made.
 */
#include "core/data/Scripts.h"

#include <string>

#include "core/data/GameState.h"
#include "core/data/ManagerTable.h"
#include "engine/log/Log.h"
#include "engine/reflect/ClassRegistry.h"

namespace brakk {

Scripts::State& Scripts::state() { return GameState::Of<State>(); }

void Scripts::Initialize() {
    for (const ManagerEntry* manager : ManagerTable::PlainObjects()) CreateManager(manager->name);
}

eng::Object* Scripts::CreateManager(std::string_view className) {
    std::unique_ptr<eng::Object> manager = eng::ClassRegistry::Create<eng::Object>(className);
    if (!manager) {
        eng::Log::Warning("[Scripts] No class " + std::string(className) + " is registered; its manager is not created.");
        return nullptr;
    }
    auto& owned = state().owned;
    owned.push_back(std::move(manager));
    // The state keeps ownership; callers must not delete this pointer.
    return owned.back().get();
}

}  // namespace brakk

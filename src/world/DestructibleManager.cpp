/*
 * Picks a record and a component class for a scene object, attaches the component, hands it the
 * filled record and then asks for a map icon. The walk over a parent's subtree ends in the same
 * per-object step, so both ways in obey the createDestructibles switch and the same naming rules.
 * Layer numbers and the debris holder are kept in the game state and reached through state().
 */
#include "world/DestructibleManager.h"

#include "core/GenericFunctionsScript.h"
#include "core/data/GameData.h"
#include "core/data/ManagerTable.h"
#include "core/data/Notices.h"
#include "engine/log/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "world/Destructible.h"
#include "world/MapNotices.h"

namespace brakk {

const SharedSection<DestructibleData> DestructibleRecords{"Destructibles"};

BRAKK_MANAGER(DestructibleManager, {.setup = SetupStep::Destructibles, .initialize = &DestructibleManager::Initialize});

// The layer numbers are looked up whenever destructibleLayer is still negative, as it is in a
// fresh State. Code that needs them must come through here, since GameState alone would hand out
// the -1 values.
DestructibleManager::State& DestructibleManager::state() {
    State& s = GameState::Of<State>();
    if (s.destructibleLayer < 0) {
        s.destructibleLayer = eng::Layers::NameToLayer("Destructibles");
        s.buildingLayer = eng::Layers::NameToLayer("Buildings");
    }
    return s;
}

void DestructibleManager::Initialize() {
    State& s = state();
    s.debrisHolder = eng::GameObject::Find("Debris");
    if (!s.debrisHolder) s.debrisHolder = eng::GameObject::Create("Debris");
}

void DestructibleManager::AddDestructiblesFromChildren(eng::GameObject& parent, const std::string& type,
                                                       const std::string& excludeWildCard, const std::string& component,
                                                       bool reparent) {
    if (!GameData::state().createDestructibles) return;
    // Listed first: registering re-parents some of them, which would upset a walk in progress.
    std::vector<eng::Ref<eng::GameObject>> found;
    parent.VisitSubtree(false, [&](eng::GameObject& g) {
        if (&g != &parent && g.GetComponent<eng::MeshRenderer>()) found.emplace_back(&g);
        return true;
    });
    for (auto& g : found)
        if (g) AddDestructible(*g, type, excludeWildCard, component, reparent);
}

void DestructibleManager::AddDestructible(eng::GameObject& object, const std::string& type,
                                          const std::string& excludeWildCard, const std::string& component,
                                          bool reparent) {
    if (!GameData::state().createDestructibles) return;
    const std::string& name = object.name();
    // Without a "_" find gives npos and substr keeps the whole name, so "Crate" stays "Crate".
    std::string prefix = name.substr(0, name.find('_'));
    std::string className = component;
    // This overrides the component asked for: under "Building" a "Fence_2" becomes a plain
    // Destructible. The whole name is searched, not just the prefix.
    if (type == "Building" && name.find("Building") == std::string::npos) className = "Destructible";
    std::string key = "Default";
    if (DestructibleRecords.Contains(prefix))
        key = prefix;
    else if (type != "Dynamic" && DestructibleRecords.Contains(type))
        key = type;
    // An object with a record of its own is kept even when its name matches. An empty
    // excludeWildCard is found in every name, so it leaves out each object that fell back to
    // "Default".
    if (key == "Default" && name.find(excludeWildCard) != std::string::npos) return;
    // Tested before the component is added, so an object turned down here is left as it was.
    if (className == "DestructibleBuilding") {
        auto* filter = object.GetComponent<eng::MeshFilter>();
        if (!filter || !filter->hasMesh()) {
            eng::Log::Warning("[DestructibleManager] " + name + " has no mesh to measure: it stays whole");
            return;
        }
    }
    DestructibleData data;
    DestructibleRecords.Bind(key, data);
    // Reflect does not cover type and reParent, so they are set by hand, and before Initialize
    // receives the record.
    data.type = key;
    data.reParent = reparent;
    const eng::ClassInfo* info = GenericFunctionsScript::GetType(className);
    // Null stands both for an unknown class name and for a class not derived from Destructible.
    auto* destructible = dynamic_cast<Destructible*>(info ? object.AddComponent(className) : nullptr);
    if (!destructible) {
        eng::Log::Warning("[DestructibleManager] No destructible class " + className);
        return;
    }
    destructible->Initialize(data);
    // The icon goes by the name's prefix, not by the record used: "Hut_3" on the "Building" record
    // still asks for "Hut".
    Notices<MapIconRequested>::Send({&object, prefix});
}

}  // namespace brakk

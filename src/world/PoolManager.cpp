/*
 * Keeps the registry of named pools and passes requests for copies to the right one. Initialize
 * ties the registry to the scene's root object, CreatePool adds or replaces a pool under it, and
 * the get and return calls look pools up by name. The map owns the pools while the visualizer
 * holds bare pointers to them, so a pool must leave the visualizer's list before it is freed.
 */
#include "world/PoolManager.h"

#include <algorithm>

#include "core/data/ManagerTable.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace brakk {

BRAKK_COMPONENT(PoolVisualizer, eng::Component);
BRAKK_MANAGER(PoolManager, {.setup = SetupStep::Pools, .initialize = &PoolManager::Initialize});

void PoolManager::Initialize() {
    eng::GameObject* root = eng::GameObject::Find("Pools");
    if (!root) root = eng::GameObject::Create("Pools");
    auto* visualizer = root->GetComponent<PoolVisualizer>();
    if (!visualizer) visualizer = root->AddComponent<PoolVisualizer>();
    visualizer->allPoolData.clear();
    // The previous scene's pools went with their objects.
    State& s = state();
    s.availablePools.clear();
    s.order.clear();
    s.poolHolder = root;
    s.poolVisualizer = visualizer;
}

PoolData* PoolManager::CreatePool(const std::string& path, const std::string& prefab, int amount) {
    State& s = state();
    // Covers a call made while there is no root; it also empties the registry.
    if (!s.poolHolder) Initialize();
    auto pool = std::make_unique<PoolData>();
    // The new pool is filled before the old one is touched, so a missing template leaves an
    // existing pool of that name working.
    if (!pool->Initialize(path, prefab, amount, *s.poolHolder)) {
        eng::Log::Warning("[PoolManager] CreatePool. No template " + path + prefab + "_Prefab");
        return nullptr;
    }
    PoolData* raw = pool.get();
    if (auto old = s.availablePools.find(prefab); old != s.availablePools.end()) {
        PoolData& previous = *old->second;
        // Their users still hold them.
        for (auto& copy : previous.inUseObjects)
            if (copy && !copy->destroyPending()) raw->inUseObjects.push_back(copy);
        // Emptied before Destroy, which would otherwise pull these copies back from their users
        // and destroy them with the old holder.
        previous.inUseObjects.clear();
        previous.Destroy();
        if (s.poolVisualizer) std::erase(s.poolVisualizer->allPoolData, &previous);
        // A replaced name moves to the end of the order, so Reset takes it as the newest.
        std::erase(s.order, prefab);
    }
    s.availablePools[prefab] = std::move(pool);
    s.order.push_back(prefab);
    if (s.poolVisualizer) s.poolVisualizer->allPoolData.push_back(raw);
    return raw;
}

bool PoolManager::DoesPoolExist(const std::string& poolName) { return state().availablePools.count(poolName) > 0; }

// Gives null both for an unknown name and for a pool that has nothing left to hand out.
eng::GameObject* PoolManager::GetObjectFromPool(const std::string& poolName) {
    State& s = state();
    auto it = s.availablePools.find(poolName);
    if (it == s.availablePools.end()) {
        if (s.debug)
            eng::Log::Info(
                "[PoolManager] GetObjectFromPool. This is a last resort fallback! There is no pool with this name: " +
                poolName);
        return nullptr;
    }
    return it->second->GetObject();
}

void PoolManager::ReturnObjectToPool(const std::string& poolName, eng::GameObject& object) {
    State& s = state();
    auto it = s.availablePools.find(poolName);
    if (it == s.availablePools.end()) {
        if (s.debug)
            eng::Log::Info(
                "[PoolManager] ReturnObjectToPool. This is a last resort fallback! There is no pool with this name: " +
                poolName + ". This object will be destroyed instead.");
        eng::Destroy(&object);
        return;
    }
    // The named pool is the fallback, for an object that no pool lists as its own.
    PoolData* pool = it->second.get();
    for (auto& entry : s.availablePools)
        if (entry.second->Holds(object)) pool = entry.second.get();
    pool->ReturnObject(object);
}

void PoolManager::Reset() {
    State& s = state();
    for (auto it = s.order.rbegin(); it != s.order.rend(); ++it)
        if (auto p = s.availablePools.find(*it); p != s.availablePools.end()) p->second->Destroy();
    // The bare pointers are dropped before the map frees the pools they point to.
    if (s.poolVisualizer) s.poolVisualizer->allPoolData.clear();
    s.availablePools.clear();
    s.order.clear();
}

}  // namespace brakk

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
    poolHolder = root;
    auto* visualizer = root->GetComponent<PoolVisualizer>();
    if (!visualizer) visualizer = root->AddComponent<PoolVisualizer>();
    visualizer->allPoolData.clear();
    poolVisualizer = visualizer;
    // The previous scene's pools went with their objects.
    availablePools.clear();
    pOrder.clear();
}

PoolData* PoolManager::CreatePool(const std::string& aPath, const std::string& aPrefab, int anAmount) {
    if (!poolHolder) Initialize();
    auto pool = std::make_unique<PoolData>();
    if (!pool->Initialize(aPath, aPrefab, anAmount, *poolHolder)) {
        eng::Log::Warning("[PoolManager] CreatePool. No template " + aPath + aPrefab + "_Prefab");
        return nullptr;
    }
    PoolData* raw = pool.get();
    if (auto old = availablePools.find(aPrefab); old != availablePools.end()) {
        old->second->Destroy();
        if (poolVisualizer) std::erase(poolVisualizer->allPoolData, old->second.get());
        std::erase(pOrder, aPrefab);
    }
    availablePools[aPrefab] = std::move(pool);
    pOrder.push_back(aPrefab);
    if (poolVisualizer) poolVisualizer->allPoolData.push_back(raw);
    return raw;
}

bool PoolManager::DoesPoolExist(const std::string& aPoolName) { return availablePools.count(aPoolName) > 0; }

eng::GameObject* PoolManager::GetObjectFromPool(const std::string& aPoolName) {
    auto it = availablePools.find(aPoolName);
    if (it == availablePools.end()) {
        if (debug)
            eng::Log::Info(
                "[PoolManager] GetObjectFromPool. This is a last resort fallback! There is no pool with this name: " +
                aPoolName);
        return nullptr;
    }
    return it->second->GetObject();
}

void PoolManager::ReturnObjectToPool(const std::string& aPoolName, eng::GameObject& anObject) {
    auto it = availablePools.find(aPoolName);
    if (it == availablePools.end()) {
        if (debug)
            eng::Log::Info(
                "[PoolManager] ReturnObjectToPool. This is a last resort fallback! There is no pool with this name: " +
                aPoolName + ". This object will be destroyed instead.");
        eng::Destroy(&anObject);
        return;
    }
    it->second->ReturnObject(anObject);
}

void PoolManager::Reset() {
    for (auto it = pOrder.rbegin(); it != pOrder.rend(); ++it)
        if (auto p = availablePools.find(*it); p != availablePools.end()) p->second->Destroy();
    if (poolVisualizer) poolVisualizer->allPoolData.clear();
    availablePools.clear();
    pOrder.clear();
}

}  // namespace brakk

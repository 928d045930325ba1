#pragma once
// Named pools of ready-made copies for things that appear in great numbers (bullets, effects).
#include <map>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "world/PoolData.h"
#include "world/PoolVisualizer.h"

namespace brakk {

class PoolManager {
public:
    static inline eng::Ref<eng::GameObject> poolHolder;
    static inline std::map<std::string, std::unique_ptr<PoolData>> availablePools;
    static inline eng::Ref<PoolVisualizer> poolVisualizer;
    static inline bool debug = false;

    // Finds or creates the root object "Pools" and starts an empty registry (at every mission set-up).
    static void Initialize();
    // Creates and fills a pool, replacing one of the same name; none when its template is missing.
    static PoolData* CreatePool(const std::string& aPath, const std::string& aPrefab, int anAmount);
    static bool DoesPoolExist(const std::string& aPoolName);
    static eng::GameObject* GetObjectFromPool(const std::string& aPoolName);
    static void ReturnObjectToPool(const std::string& aPoolName, eng::GameObject& anObject);
    static void Reset();

private:
    // Registration order, for Reset (last first).
    static inline std::vector<std::string> pOrder;
};

}  // namespace brakk

#pragma once
// Named pools of ready-made copies for things that appear in great numbers (bullets, effects).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/data/GameState.h"
#include "engine/scene/GameObject.h"
#include "world/PoolData.h"
#include "world/PoolVisualizer.h"

namespace brakk {

class PoolManager {
public:
    struct State {
        eng::Ref<eng::GameObject> poolHolder;
        std::map<std::string, std::unique_ptr<PoolData>> availablePools;
        eng::Ref<PoolVisualizer> poolVisualizer;
        bool debug = false;
        // Registration order, for Reset (last first).
        std::vector<std::string> order;
    };
    static State& state() { return GameState::Of<State>(); }

    // Finds or creates the root object "Pools" and starts an empty registry (at every mission set-up).
    static void Initialize();
    // Creates and fills a pool, replacing one of the same name (whose copies in use carry on and
    // come back to the new one); none when its template is missing.
    static PoolData* CreatePool(const std::string& path, const std::string& prefab, int amount);
    static bool DoesPoolExist(const std::string& poolName);
    static eng::GameObject* GetObjectFromPool(const std::string& poolName);
    // A copy of another pool goes back to its own pool, whatever name it is returned under.
    static void ReturnObjectToPool(const std::string& poolName, eng::GameObject& object);
    // Destroys every pool, last registered first.
    static void Reset();
};

}  // namespace brakk

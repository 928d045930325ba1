#pragma once
// One pool of ready-made inactive copies of a template.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace brakk {

class PoolData {
public:
    std::string prefab;
    eng::Ref<eng::GameObject> holder;
    std::vector<eng::Ref<eng::GameObject>> freeObjects;
    std::vector<eng::Ref<eng::GameObject>> inUseObjects;
    bool allowNew = false;
    bool forceReturn = true;
    eng::Ref<eng::GameObject> source;
    eng::Ref<eng::GameObject> lastClone;
    std::vector<std::string> ignoreComponents{"Transform", "MeshFilter", "MeshRenderer", "ParticleSystem"};

    // Fills the pool with amount copies of path + prefabName + "_Prefab" under poolRoot; false when
    // the template is missing.
    bool Initialize(const std::string& path, const std::string& prefabName, int amount, eng::GameObject& poolRoot);
    eng::GameObject* CreateObject(eng::GameObject& sourceObject);
    // Never one that is being destroyed: it would vanish at the end of the frame in the taker's hands.
    eng::GameObject* GetObject();
    void ReturnObject(eng::GameObject& object);
    void Destroy();
    // The object is one of this pool's copies, free or in use.
    bool Holds(const eng::GameObject& object) const;

    template <class V>
    void Reflect(V& v) {
        v("prefab", prefab);
        v("holder", holder);
        v("allowNew", allowNew);
        v("forceReturn", forceReturn);
        v("source", source);
        v("ignoreComponents", ignoreComponents);
    }
};

}  // namespace brakk

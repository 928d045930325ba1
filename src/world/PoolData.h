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

    // Fills the pool with anAmount copies of aPath + aPrefab + "_Prefab" under poolRoot; false when
    // the template is missing.
    bool Initialize(const std::string& aPath, const std::string& aPrefab, int anAmount, eng::GameObject& poolRoot);
    eng::GameObject* CreateObject(eng::GameObject& aSourceObject);
    eng::GameObject* GetObject();
    void ReturnObject(eng::GameObject& anObject);
    void Destroy();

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

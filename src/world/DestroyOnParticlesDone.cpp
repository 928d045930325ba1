/*
 * Initialize must run first: it gathers the systems that Update polls each frame and ends their
 * looping, since a looping system would never finish.
 */
#include "world/DestroyOnParticlesDone.h"

#include "world/PoolManager.h"

namespace brakk {

BRAKK_COMPONENT(DestroyOnParticlesDone, eng::Component);

void DestroyOnParticlesDone::Initialize(const std::string& poolName) {
    prefab = poolName;
    systems.clear();
    for (eng::ParticleSystem* p : gameObject().GetComponentsInChildren<eng::ParticleSystem>(true)) {
        p->looping = false;
        systems.emplace_back(p);
    }
}

void DestroyOnParticlesDone::Update() {
    // Systems that no longer exist count as finished, and an empty list sends the object back on
    // the first Update.
    for (const auto& system : systems)
        if (system && system->IsAlive(false)) return;
    PoolManager::ReturnObjectToPool(prefab, gameObject());
}

}  // namespace brakk

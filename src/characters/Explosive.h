#pragma once
// The avatar's throwable, a plain object made by the class "Explosive" + its kind and driven once
// a frame with the throw input; each kind throws its own projectile.
#include "engine/reflect/EnumInfo.h"
#include "engine/scene/GameObject.h"
#include "world/HitData.h"

namespace brakk {

class ExplosiveManager {
public:
    ExplosiveManager() = delete;
    enum class EXPLOSIVES { Grenade };
};

BRAKK_ENUM(ExplosiveManager::EXPLOSIVES, Grenade)

class Explosive : public eng::Object {
public:
    eng::Ref<eng::GameObject> parent;  // the thrower

    void Initialize(eng::GameObject& thrower) {
        parent = &thrower;
        InitializeSpecific();
    }
    virtual void InitializeSpecific() {}
    virtual void Update(bool /*fire*/, const HitData& /*hit*/) {}
};

}  // namespace brakk

#pragma once
// The avatar's throwable, a plain object made by the class "Explosive" + its kind and driven once
// a frame with the throw input: it throws its kind's projectile at a fixed pace while it has
// ammunition. The grenade's flight and blast are the Grenade projectile's.
#include <string>

#include "core/data/SharedRecords.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/scene/GameObject.h"
#include "world/HitData.h"

namespace brakk {

struct ExplosiveData {
    std::string type = "Default";  // the kind, also the projectile thrown (set after binding)
    float rof = 0.1f;              // time left until the next throw
    float sourceRof = 0.1f;        // seconds between throws (set from rof after binding)
    int ammo = 30;
    bool unlimitedAmmo = false;
    std::string sound = "Default";  // Audio/SFX/Weapons/<sound>_SFX

    template <class V>
    void Reflect(V& v) {
        v("type", type);
        v("rof", rof);
        v("sourceRof", sourceRof);
        v("ammo", ammo);
        v("unlimitedAmmo", unlimitedAmmo);
        v("sound", sound);
    }
};

extern const SharedSection<ExplosiveData> ExplosiveRecords;

class ExplosiveManager {
public:
    ExplosiveManager() = delete;
    enum class EXPLOSIVES { Grenade };
    static void Initialize() {}
};

BRAKK_ENUM(ExplosiveManager::EXPLOSIVES, Grenade)

class Explosive : public eng::Object {
public:
    eng::Ref<eng::GameObject> parent;  // the thrower
    eng::Ref<eng::GameObject> camera;  // the active camera when set up
    ExplosiveData explosiveData;

    // The kind is the class name less "Explosive"; its record comes from Shared "Explosives".
    void Initialize(eng::GameObject& thrower);
    virtual void InitializeSpecific() {}
    virtual void UpdateEffects() {}
    // Throws one along the thrower's facing, at the aim result.
    virtual void UseExplosive(const HitData& hit);
    // True when one was thrown this frame.
    bool Update(bool fire, const HitData& hit);
    void Destroy() {}
};

class ExplosiveGrenade : public Explosive {};
class ExplosiveNone : public Explosive {};

// Throws nothing, whatever it is asked.
class NoneExplosive : public Explosive {
public:
    void InitializeSpecific() override {}
    void UpdateEffects() override {}
    void UseExplosive(const HitData&) override {}
};

}  // namespace brakk

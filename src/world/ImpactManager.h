#pragma once
// The small effects of direct hits (blood, ricochet sparks, a vehicle's scrape), shown by name from
// Shared "Impacts", and the throw a killed body gets.
#include <string>

#include "core/data/GameState.h"
#include "core/data/SharedRecords.h"
#include "engine/math/Vec.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "world/HitData.h"

namespace brakk {

struct ImpactData {
    std::string prefab = "None";  // effect template below Prefabs/Effects and pool name
    std::string sound = "None";   // below Audio/SFX/Effects; "Base_N" plays one of Base1..Base(N-1)

    template <class V>
    void Reflect(V& v) {
        v("prefab", prefab);
        v("sound", sound);
    }
};

extern const SharedSection<ImpactData> ImpactRecords;

class ImpactManager {
public:
    ImpactManager() = delete;

    struct State {
        int impactCounter = 0;
        eng::Ref<eng::GameObject> impactHolder;  // "Effects"
    };
    static State& state() { return GameState::Of<State>(); }

    // At mission set-up: the holder and the pools of the frequent impacts.
    static void Initialize();
    // The effect at the hit, or none; with del the effect goes back to its pool when its particles end.
    static eng::GameObject* AddImpact(const std::string& impact, const HitData& hit, bool del = true);
    // Throws a body along direction and a little up, with a spin about a sideways axis.
    static void ImpactForce(eng::Rigidbody& body, const eng::Vec3& direction, float strength);
    static void Reset();
    // "Effects" below the scene root, made when missing.
    static eng::GameObject& EffectsHolder();
    // Plays an effect's sound at it through the level's audio.
    static void PlayEffectSound(const std::string& sound, eng::GameObject& at);
    // A live, playing copy from the pool prefab, else of Effects/<prefab>_Prefab; none when neither exists.
    static eng::GameObject* TakeEffect(const std::string& prefab);
};

}  // namespace brakk

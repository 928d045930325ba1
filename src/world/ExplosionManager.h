#pragma once
// The look and sound of explosions, by name from Shared "Explosions", with a camera shake that
// fades out with distance. The damage is the area damage's.
#include <string>

#include "core/data/GameState.h"
#include "core/data/SharedRecords.h"
#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"

namespace brakk {

struct ExplosionData {
    std::string prefab = "None";  // effect template below Prefabs/Effects and pool name; "None" shows nothing
    std::string sound = "None";   // below Audio/SFX/Effects; "Base_N" plays one of Base1..Base(N-1)
    float range = 0;              // the camera shake is gone at this distance
    float shake = 0;              // camera shake at the centre

    template <class V>
    void Reflect(V& v) {
        v("prefab", prefab);
        v("sound", sound);
        v("range", range);
        v("shake", shake);
    }
};

extern const SharedSection<ExplosionData> ExplosionRecords;

class ExplosionManager {
public:
    ExplosionManager() = delete;

    struct State {
        int explosionCounter = 0;
        eng::Ref<eng::GameObject> explosionHolder;  // "Effects"
    };
    static State& state() { return GameState::Of<State>(); }

    // At mission set-up: the holder and the pools (the richest not on phones).
    static void Initialize();
    // The effect at position, or none; with del the effect goes back to its pool when its particles end.
    static eng::GameObject* AddExplosion(const std::string& explosion, const eng::Vec3& position, bool del = true);
    static void Reset();
};

}  // namespace brakk

#pragma once
// A breakable building. The frame after its lethal hit it breaks everything standing on it, then
// sinks into the ground at 7.5 m a second, trembling less as it goes, with dust over its
// footprint and small explosions round its base every fifth frame; sunk by its full height it is
// gone and counts toward the mission.
#include "engine/math/Geometry.h"
#include "engine/reflect/EnumInfo.h"
#include "world/Destructible.h"

namespace brakk {

class DestructibleBuilding : public Destructible {
public:
    enum class State { INACTIVE = 0, ACTIVE = 1, HIT_SHAKE = 2, SHAKE = 3, HIT_DESTROY = 4, DESTROY = 5, DEAD = 6 };
    static constexpr float kSinkSpeed = 7.5f;

    State state = State::INACTIVE;
    eng::Vec3 sourcePosition;
    float shakeIntensity = 0;
    eng::Vec3 shakeVector;
    float height = 0;
    eng::Bounds bounds;  // in the building's own space, scaled to its size
    eng::Ref<eng::GameObject> destructionEmitter;

    bool Damage(const ProjectileData& projectileData, const HitData& hit) override;
    using Destructible::Kill;
    void Kill() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        Destructible::Reflect(v);
    }

protected:
    void InitializeSpecific() override;

private:
    void KillChildren();
    void BeginCollapse();
    void Sink();
};

}  // namespace brakk

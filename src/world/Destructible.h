#pragma once
// A breakable prop. At zero health it turns into debris in place: a loose body thrown up spinning
// with the debris look, an explosion and a small blast where it stood, its drops and spawners, a
// report to the mission, and gone after its record's lifetime.
#include <string>

#include "engine/scene/Component.h"
#include "world/DamageReceiver.h"
#include "world/DestructibleData.h"

namespace brakk {

class Destructible : public eng::Component, public DamageReceiver {
public:
    std::string destructible;  // the record key
    DestructibleData destructibleData;

    void Initialize(const DestructibleData& data);

    bool Damage(const ProjectileData& projectileData, const HitData& hit) override;
    std::string GetImpactType(float damage) const override;
    virtual void Kill();
    virtual void Kill(const ProjectileData& projectileData, const HitData& hit);

    template <class V>
    void Reflect(V& v) {
        eng::Component::Reflect(v);
        v("destructible", destructible);
    }

protected:
    virtual void InitializeSpecific() {}
    // Moving things must not stay merged into the static scenery around them.
    static void TakeOutOfStaticBatches(eng::GameObject& object);
};

}  // namespace brakk

#pragma once
// A stand-in for anything that can be hurt (a soldier, a vehicle, a crate): it counts the hits it
// takes and what they carried, and names the impact a hit on it shows.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "world/DamageReceiver.h"

namespace brakk::test {

class DamageProbe : public eng::Component, public DamageReceiver {
public:
    struct Hit {
        float damage = 0;
        eng::Ref<eng::GameObject> sender;
        eng::Vec3 direction;
    };
    std::vector<Hit> hits;
    std::string impact = "RicochetConcrete";

    bool Damage(const ProjectileData& projectileData, const HitData& /*hit*/) override {
        hits.push_back({projectileData.damage, projectileData.sender, projectileData.direction});
        return false;
    }
    std::string GetImpactType(float /*damage*/) const override { return impact; }
    float total() const {
        float sum = 0;
        for (const Hit& h : hits) sum += h.damage;
        return sum;
    }
};

// Components are known to the scene by their class name.
BRAKK_COMPONENT(DamageProbe, eng::Component);

}  // namespace brakk::test

#pragma once
// One area-damage sphere's record, bound from Shared "AreaDamage": how hard it hits and pushes,
// how it grows and how long it lasts.
#include "core/data/SharedRecords.h"
#include "engine/math/Vec.h"

namespace brakk {

struct AreaDamageData {
    eng::Vec3 position;       // set by the manager
    float damage = 10;        // per touched object, now
    float sourceDamage = 10;  // at the start (set by the manager)
    float strength = 5;       // push
    float start = 3;          // radius at the start
    float end = 15;           // radius at the end
    float radius = 3;         // now (set by the manager)
    float size = 0;           // end - start (set by the manager)
    float lifeTime = 0.3f;
    float sourceLifeTime = 0.3f;  // set by the manager
    float lifePercentage = 1;

    template <class V>
    void Reflect(V& v) {
        v("position", position);
        v("damage", damage);
        v("sourceDamage", sourceDamage);
        v("strength", strength);
        v("start", start);
        v("end", end);
        v("radius", radius);
        v("size", size);
        v("lifeTime", lifeTime);
        v("sourceLifeTime", sourceLifeTime);
        v("lifePercentage", lifePercentage);
    }
};

extern const SharedSection<AreaDamageData> AreaDamageRecords;

}  // namespace brakk

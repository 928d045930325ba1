#pragma once
// A growing sphere of damage: each frame it reaches further and hurts less, pushes every body it
// touches away and up, and hands each touched object to the area-damage dispatch once.
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "world/AreaDamageData.h"
#include "world/HitData.h"
#include "world/ProjectileData.h"

namespace brakk {

class AreaDamage : public eng::Component {
public:
    AreaDamageData areaDamageData;
    std::vector<eng::Ref<eng::GameObject>> damagedList;
    ProjectileData projectileData;  // what the receivers are handed, from Shared "Projectiles" "AreaDamage"
    HitData hitData;
    eng::LayerMask layerMask = kProjectileLayerMask;

    void Initialize(const AreaDamageData& data, eng::GameObject* sender);
    void Update() override;

private:
    bool Damaged(const eng::GameObject& object) const;
    std::vector<eng::Collider*> overlaps_;
};

}  // namespace brakk
